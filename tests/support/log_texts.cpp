/*
 * Splits a log at each "\r\n" and cuts the first kLogStampSize bytes from every line. A line
 * shorter than that becomes an empty text. A final "\r\n" empties the view, so it adds no empty
 * entry.
 */
#include <algorithm>

#include "tests/support/test_support.h"

namespace testsupport {

std::vector<std::string> LogTexts(std::string_view log) {
  std::vector<std::string> texts;
  while (!log.empty()) {
    const size_t end = log.find("\r\n");
    const std::string_view line = log.substr(0, end);
    texts.emplace_back(line.substr(std::min(kLogStampSize, line.size())));
    if (end == std::string_view::npos) break;
    log.remove_prefix(end + 2);
  }
  return texts;
}

}  // namespace testsupport
