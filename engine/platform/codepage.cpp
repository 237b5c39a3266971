/*
 * Converts between CP932 and UTF-8 or UTF-32 through iconv, with one thread-local descriptor per
 * direction so threads never share shift state. Run resets the descriptor, converts through a 1
 * KiB buffer, replaces each undecodable unit and flushes the final shift sequence.
 */
#include "engine/platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

// One iconv descriptor per direction and thread: descriptors carry shift state.
class Converter {
public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv_open failed: ") + from + " -> " + to);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; an undecodable input unit is skipped and `replacement` written in its place.
  std::string Run(std::string_view in, std::string_view replacement, size_t inputUnit) {
    // Starts from the initial shift state, whatever a previous call left behind.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buffer, dst - buffer);
      if (rc == static_cast<size_t>(-1)) {
        // E2BIG only means the buffer filled; what fit is already appended, so the loop converts
        // the rest.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated sequence at the end): replace one unit and go on.
        out.append(replacement);
        // Skips one input unit, never more than is left, then clears the state the bad sequence
        // may have left.
        size_t skip = inputUnit < srcLeft ? inputUnit : srcLeft;
        src += skip;
        srcLeft -= skip;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    // A null input asks iconv to write any closing shift sequence into the buffer.
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    return out;
  }

private:
  iconv_t cd_;
};

Converter& ToUtf8() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& FromUtf8() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}
Converter& ToUtf32() {
  thread_local Converter c("UTF-32LE", "CP932");
  return c;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  return ToUtf8().Run(cp932, "\xEF\xBF\xBD", 1);
}

std::string Utf8ToCp932(std::string_view utf8) {
  return FromUtf8().Run(utf8, "?", 1);
}

std::wstring Cp932ToWide(std::string_view cp932) {
  static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32 here");
  // The replacement is one four-byte unit, so the output stays a multiple of four and each four
  // bytes become one code point.
  const char replacement[4] = {'\xFD', '\xFF', 0, 0};
  std::string bytes = ToUtf32().Run(cp932, std::string_view(replacement, 4), 1);
  std::wstring out(bytes.size() / 4, L'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    uint32_t cp;
    std::memcpy(&cp, bytes.data() + i * 4, 4);  // little-endian host
    out[i] = static_cast<wchar_t>(cp);
  }
  return out;
}

}  // namespace platform
