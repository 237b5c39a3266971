// A library whose constructor does not return while a test needs it held:
// loading it holds the calling thread inside the dynamic loader, with the
// loader's lock, as a library that waits for a device or a server at load
// does. Once it holds, it says so (held_for_a_minute.h); after a minute it
// ends the process with code 91.
#include "tests/support/held_for_a_minute.h"

namespace {

[[gnu::constructor]] void HoldTheLoader() {
  testsupport::NoteHeld();
  testsupport::HoldForAMinute("the library's constructor");
}

}  // namespace
