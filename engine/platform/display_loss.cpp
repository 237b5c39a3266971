#include "engine/platform/display_loss.h"

#include <unistd.h>

#include "engine/platform/abrupt_end.h"
#include "engine/platform/log.h"

namespace platform {
namespace {

// Set and run on the main thread; the watch ends for a lost display only
// during start-up, before the hook is set.
std::function<void()> hook;

[[noreturn]] void EndWithoutDisplay(const char* line, bool duringExit) {
  // A loss noticed again from inside the hook only ends the process; one
  // noticed on another thread meanwhile waits for this end.
  ClaimAbruptEnd(kDisplayLostExitCode);
  if (duringExit) {
    SayOnStandardError(line);
  } else {
    if (hook) {
      try {
        hook();
      } catch (...) {
        // Ending regardless: what could not be written stays as it was.
      }
    }
    SayAbruptly(line);
  }
  // No atexit handlers, no static destructors: they would release display
  // resources over the dead connection.
  EndProcessNow(kDisplayLostExitCode);
}

}  // namespace

void SetDisplayLostHook(std::function<void()> newHook) { hook = std::move(newHook); }

void EndForLostDisplay(bool duringExit) { EndWithoutDisplay(kDisplayLostLine, duringExit); }

void EndForDestroyedWindow() { EndWithoutDisplay(kWindowDestroyedLine, false); }

}  // namespace platform
