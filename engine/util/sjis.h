#pragma once
// Japanese text in the sources is UTF-8; the game compares and shows CP932
// bytes. SJ("終了確認") yields the CP932 String of a literal, converted once
// per place of use and kept for the life of the process.
#include "engine/util/string.h"

namespace utility {

// Converts UTF-8 text to a CP932 String (each call converts anew).
String FromUtf8(std::string_view utf8);
// Converts a CP932 String to UTF-8, for the host (paths, SDL, test output).
std::string ToUtf8(const String& s);

}  // namespace utility

#define SJ(utf8_literal)                                                          \
  ([]() -> const ::utility::String& {                                             \
    static const ::utility::String converted = ::utility::FromUtf8(utf8_literal); \
    return converted;                                                             \
  }())
