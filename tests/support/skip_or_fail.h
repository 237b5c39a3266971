#pragma once
// A test that cannot run on this machine (no X server, a renderer SDL cannot
// make here) skips itself on a developer's machine. With REQUIRE_EVERY_TEST=1,
// as CI runs the suite, it fails instead, naming what is missing: a skip
// there would pass a guard that never ran.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

inline bool EveryTestRequired() {
  const char* required = std::getenv("REQUIRE_EVERY_TEST");
  return required && std::strcmp(required, "1") == 0;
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
