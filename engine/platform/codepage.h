#pragma once
// Conversions between the game's Shift-JIS text (code page 932) and the
// encodings the host speaks. Never fails: a byte sequence that does not
// decode becomes U+FFFD (towards Unicode) or '?' (towards CP932).
#include <string>
#include <string_view>

namespace platform {

std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
// UTF-32 code points; on Linux wchar_t is 32 bits wide.
std::wstring Cp932ToWide(std::string_view cp932);

}  // namespace platform
