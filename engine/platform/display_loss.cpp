#include "engine/platform/display_loss.h"

#include <unistd.h>

#include <string>

#include "engine/platform/abrupt_end.h"
#include "engine/platform/log.h"

namespace platform {
namespace {

std::function<void()>& Hook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetDisplayLostHook(std::function<void()> hook) { Hook() = std::move(hook); }

void EndForLostDisplay(bool duringExit) {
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
    WriteLog(kDisplayLostLine);
  }
  // Straight to the descriptor: stdio's buffers belong to the normal exit.
  const std::string line = std::string(kDisplayLostLine) + "\n";
  for (size_t done = 0; done < line.size();) {
    const ssize_t wrote = write(STDERR_FILENO, line.data() + done, line.size() - done);
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  // No atexit handlers, no static destructors: they would release display
  // resources over the dead connection.
  _exit(kDisplayLostExitCode);
}

}  // namespace platform
