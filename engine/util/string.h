#pragma once
// utility::String: the engine's one text type. It holds Shift-JIS (CP932)
// bytes with value semantics; lengths count bytes. Texts hold no zero byte:
// building from a zero-terminated text stops at the first zero.
#include <cstdarg>
#include <cstdint>
#include <string>
#include <string_view>

namespace utility {

class String {
public:
  String() = default;
  String(const char* text);  // NOLINT: implicit, as string literals are used everywhere
  String(const String& other) = default;
  String(String&& other) noexcept = default;
  explicit String(char c);  // the one-byte text; the zero byte gives the empty text
  virtual ~String() = default;

  String& operator=(const String& other) = default;
  String& operator=(String&& other) noexcept = default;

  // Raw bytes (may be anything but zero); for code that builds text from buffers.
  static String FromBytes(std::string_view bytes);

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  const char* GetText() const { return text_.c_str(); }
  const std::string& Bytes() const { return text_; }
  std::string_view View() const { return text_; }

  // Byte i; throws std::out_of_range unless 0 <= i < length.
  char At(int i) const;
  // Byte i for 0 <= i <= length (i == length is the terminating zero).
  char& operator[](int i) { return text_[static_cast<size_t>(i)]; }
  const char& operator[](int i) const { return text_[static_cast<size_t>(i)]; }

  bool operator==(const String& other) const { return text_ == other.text_; }
  bool operator!=(const String& other) const { return text_ != other.text_; }
  bool operator<(const String& other) const { return text_ < other.text_; }

  String& Append(const String& other);
  String& Append(const char* other);
  String& operator+=(const String& other) { return Append(other); }
  String& operator+=(const char* other) { return Append(other); }
  String operator+(const String& other) const;
  String operator+(const char* other) const;

  String Copy() const { return *this; }
  // Bytes [begin, end); bounds are clamped to the text.
  String Substr(int begin, int end) const;
  String Substr(int begin) const;
  // First position of `what` at or after `from`; -1 when absent or when this text is empty.
  int Find(const String& what, int from = 0) const;
  // Removes leading and trailing space bytes (0x20 only); an all-space text stays.
  void Trim();

  // The text as UTF-32 wide characters. The pointer stays valid until the
  // next ToWide call on this thread; an undecodable text gives "".
  const wchar_t* ToWide() const;

  double ToDouble() const;
  float ToFloat() const;
  int ToInt() const;
  long ToLong() const;
  bool IsDouble() const;
  bool IsFloat() const;
  bool IsInt() const;
  bool IsLong() const;
  // The number the text starts with, read as ToInt and ToDouble read it, but
  // where they give 0 for one too large for their type these give the
  // nearer end of a wider one (64 bits; the largest finite double). No number: 0.
  int64_t ToInt64Saturated() const;
  double ToDoubleSaturated() const;

private:
  std::string text_;
};

// printf-style formatting into at most 1023 bytes (longer output is cut).
String FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
String FormatStringV(const char* format, va_list args);
// The zero-terminated text followed by the String ("./text/" + name).
String ConcatText(const char* text, const String& s);
inline String operator+(const char* text, const String& s) { return ConcatText(text, s); }

// Number reading: skips leading white space, takes an optional sign and the
// longest number prefix ("12abc" gives 12). Text with no number, or a value
// out of the type's range, gives 0. 32-bit int and long.
double StringToDouble(const String& s);
float StringToFloat(const String& s);
int StringToInt(const String& s);
long StringToLong(const String& s);

}  // namespace utility
