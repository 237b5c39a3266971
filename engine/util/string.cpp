/*
 * Implements String over a std::string of bytes, plus formatting and number reading. Building from
 * zero-terminated or raw bytes cuts at the first zero, so no text holds one. Number reading goes
 * through a classic-locale istringstream: Extract reports success and whether all text was
 * consumed, the 32-bit readers go through long long and reject values outside int32, and the Or0
 * forms turn any failure into 0.
 */
#include "engine/util/string.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>

#include "engine/platform/codepage.h"

namespace utility {
namespace {

// Cuts at the first zero byte; with none, find gives npos and substr keeps the whole view.
std::string UpToZero(std::string_view bytes) {
  size_t zero = bytes.find('\0');
  return std::string(bytes.substr(0, zero));
}

// Extracts one value of T with the classic locale; `complete` is true when
// the extraction succeeded and consumed the whole text.
template <typename T>
bool Extract(const std::string& text, T& value, bool& complete) {
  std::istringstream in(text);
  // The classic locale fixes '.' as the decimal point whatever the process locale is.
  in.imbue(std::locale::classic());
  in >> value;
  if (in.fail()) {
    complete = false;
    return false;
  }
  // eof is set only when the read ran into the text's end, so "12abc" extracts 12 with complete
  // false, and so does "12 ".
  complete = in.eof();
  return true;
}

// int and long are 32-bit here, as they were for the data files' writer.
bool Extract32(const std::string& text, int32_t& value, bool& complete) {
  long long wide = 0;
  if (!Extract(text, wide, complete)) return false;
  // Reading into long long first lets "3000000000" extract cleanly and then be rejected here as
  // outside int32, which counts as a failure.
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
    complete = false;
    return false;
  }
  value = static_cast<int32_t>(wide);
  return true;
}

template <typename T>
T ReadOr0(const std::string& text) {
  T value{};
  bool complete;
  // A failed standard stream read still stores 0 or the clamped extreme, so failure is mapped to
  // T{} here.
  if (!Extract(text, value, complete)) return T{};
  return value;
}

// What the extraction stores even when it fails: the nearer end of T past
// its range, 0 with no number.
template <typename T>
T ReadSaturated(const std::string& text) {
  T value{};
  bool complete;
  // The result of Extract is ignored: on overflow the stream has already stored the nearest limit,
  // so "1e999" as a double gives the largest finite value.
  Extract(text, value, complete);
  return value;
}

template <typename T>
bool ReadsWhole(const std::string& text) {
  T value{};
  bool complete;
  return Extract(text, value, complete) && complete;
}

int32_t Read32Or0(const std::string& text) {
  int32_t value = 0;
  bool complete;
  return Extract32(text, value, complete) ? value : 0;
}

bool Reads32Whole(const std::string& text) {
  int32_t value = 0;
  bool complete;
  return Extract32(text, value, complete) && complete;
}

}  // namespace

String::String(const char* text) : text_(text ? text : "") {}

String::String(char c) {
  if (c != '\0') text_.assign(1, c);
}

String String::FromBytes(std::string_view bytes) {
  String s;
  s.text_ = UpToZero(bytes);
  return s;
}

char String::At(int i) const {
  if (i < 0) throw std::out_of_range("utility::String::At");
  return text_.at(static_cast<size_t>(i));
}

String& String::Append(const String& other) {
  text_ += other.text_;
  return *this;
}

String& String::Append(const char* other) {
  if (other) text_ += other;
  return *this;
}

String String::operator+(const String& other) const {
  String s = *this;
  s.Append(other);
  return s;
}

String String::operator+(const char* other) const {
  String s = *this;
  s.Append(other);
  return s;
}

String String::Substr(int begin, int end) const {
  int length = GetLength();
  // Both ends are clamped; e.g. on "abcd", Substr(-3, 99) gives "abcd" and Substr(3, 2) gives the
  // empty text.
  if (begin < 0) begin = 0;
  if (end > length) end = length;
  if (begin >= end) return String();
  return FromBytes(std::string_view(text_).substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

String String::Substr(int begin) const { return Substr(begin, GetLength()); }

int String::Find(const String& what, int from) const {
  // An empty text gives -1 even for an empty `what`, which std::string::find would place at 0.
  if (text_.empty() || from < 0) return -1;
  size_t pos = text_.find(what.text_, static_cast<size_t>(from));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void String::Trim() {
  if (text_.empty()) return;
  size_t first = 0;
  size_t last = text_.size() - 1;
  size_t f = text_.find_first_not_of(' ');
  if (f == std::string::npos) return;  // only spaces: left unchanged
  first = f;
  // first and last both index non-space bytes, so e.g. "  ab " keeps bytes 2..3, "ab".
  last = text_.find_last_not_of(' ');
  text_ = text_.substr(first, last - first + 1);
}

const wchar_t* String::ToWide() const {
  thread_local std::wstring wide;
  wide = platform::Cp932ToWide(text_);
  return wide.c_str();
}

double String::ToDouble() const { return StringToDouble(*this); }
float String::ToFloat() const { return StringToFloat(*this); }
int String::ToInt() const { return StringToInt(*this); }
long String::ToLong() const { return StringToLong(*this); }
bool String::IsDouble() const { return ReadsWhole<double>(text_); }
bool String::IsFloat() const { return ReadsWhole<float>(text_); }
// IsInt and IsLong share the 32-bit check, matching the 32-bit range of ToInt and ToLong.
bool String::IsInt() const { return Reads32Whole(text_); }
bool String::IsLong() const { return Reads32Whole(text_); }
int64_t String::ToInt64Saturated() const { return ReadSaturated<long long>(text_); }
double String::ToDoubleSaturated() const { return ReadSaturated<double>(text_); }

String FormatStringV(const char* format, va_list args) {
  char buffer[1024];
  // vsnprintf writes at most 1023 bytes plus a zero; n is the full length it wanted, so a cut
  // output is not reported.
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return String();
  return String(buffer);
}

String FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  String s = FormatStringV(format, args);
  va_end(args);
  return s;
}

String ConcatText(const char* text, const String& s) {
  String out(text);
  out.Append(s);
  return out;
}

double StringToDouble(const String& s) { return ReadOr0<double>(s.Bytes()); }
float StringToFloat(const String& s) { return ReadOr0<float>(s.Bytes()); }
int StringToInt(const String& s) { return Read32Or0(s.Bytes()); }
long StringToLong(const String& s) { return Read32Or0(s.Bytes()); }

}  // namespace utility
