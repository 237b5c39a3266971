/*
 * Converts between UTF-8 and CP932 Strings through the platform code-page routines.
 */
#include "engine/util/sjis.h"

#include "engine/platform/codepage.h"

namespace utility {

String FromUtf8(std::string_view utf8) { return String::FromBytes(platform::Utf8ToCp932(utf8)); }

std::string ToUtf8(const String& s) { return platform::Cp932ToUtf8(s.View()); }

}  // namespace utility
