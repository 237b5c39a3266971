#pragma once
// A test that cannot run on this machine (no X server, a renderer SDL cannot
// make here) skips itself on a developer's machine. With REQUIRE_EVERY_TEST=1,
// as CI runs the suite, it fails instead, naming what is missing: a skip
// there would pass a guard that never ran.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace testsupport {

inline bool EveryTestRequired() {
  const char* required = std::getenv("REQUIRE_EVERY_TEST");
  return required && std::strcmp(required, "1") == 0;
}

// Whether a program named `tool` is on PATH, where a test that runs it
// would find it.
inline bool OnPath(std::string_view tool) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (true) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    const std::string file = std::string(folder.empty() ? "." : folder) + "/" + std::string(tool);
    if (access(file.c_str(), X_OK) == 0) return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace testsupport

// SKIP_OR_FAIL(reason): skips or fails the test and returns from the
// function; `reason` is what GTEST_SKIP() would be given, `<<` chains allowed.
#define SKIP_OR_FAIL(reason)                                                   \
  do {                                                                         \
    if (::testsupport::EveryTestRequired()) {                                  \
      GTEST_FAIL() << "cannot run here: " << reason                            \
                   << " (REQUIRE_EVERY_TEST=1: a test that cannot run fails)"; \
    }                                                                          \
    GTEST_SKIP() << reason;                                                    \
  } while (false)
