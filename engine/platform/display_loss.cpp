#include "engine/platform/display_loss.h"

#include <unistd.h>

#include "engine/platform/abrupt_end.h"
#include "engine/platform/log.h"

namespace platform {
namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

[[noreturn]] void EndWithoutDisplay(const char* line, bool duringExit) {
  // A loss noticed again from inside the hook only ends the process; one
  // noticed on another thread meanwhile waits for this end.
  ClaimAbruptEnd(kDisplayLostExitCode);
  if (!duringExit) {
    if (const std::function<void()>& hook = Hook()) {
      try {
        hook();
      } catch (...) {
        // Ending regardless: what could not be written stays as it was.
      }
    }
    WriteLog(line);
  }
  SayOnStandardError(line);
  // No atexit handlers, no static destructors: they would release display
  // resources over the dead connection.
  _exit(kDisplayLostExitCode);
}

}  // namespace

void SetDisplayLostHook(std::function<void()> hook) { Hook() = std::move(hook); }

void EndForLostDisplay(bool duringExit) { EndWithoutDisplay(kDisplayLostLine, duringExit); }

void EndForDestroyedWindow() { EndWithoutDisplay(kWindowDestroyedLine, false); }

}  // namespace platform
