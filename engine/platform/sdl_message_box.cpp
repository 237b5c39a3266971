#include "engine/platform/sdl_message_box.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>
#include <string>

#include "engine/platform/child_processes.h"
#include "engine/platform/codepage.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/run_watch.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/termination.h"

namespace platform {
namespace {

// A signal does not reach SDL's box: look at the termination request this often.
constexpr auto kWatch = std::chrono::milliseconds(50);
// The thread that shows SDL's box, and so the child process it shows it in on X11.
constexpr const char* kBoxThread = "sdl message box";

struct Shown {
  int pressed = -1;   // the button's id; -1 for none
  std::string error;  // SDL could not show the box
};

// SDL's box runs a loop of its own, on X11 in a child process, which no
// signal of ours reaches. It is shown from a helper thread while this one
// waits for it or for a termination request, which ends the box's process.
// Nothing when the game ends.
std::optional<Shown> ShowUntilTerminated(const SDL_MessageBoxData& data) {
  auto shown = std::async(std::launch::async, [&data] {
    NameCurrentThread(kBoxThread);
    Shown out;
    if (SDL_ShowMessageBox(&data, &out.pressed) != 0) out.error = SDL_GetError();  // the thread's own error
    return out;
  });
  bool ending = false;
  while (shown.wait_for(kWatch) != std::future_status::ready) {
    // Nothing reads the display meanwhile: a lost one is noticed here.
    if (DisplayLost()) EndForLostDisplay();
    // Where the box is no process of its own, it can only be answered.
    if (!ending && HasTerminationRequest()) ending = KillChildProcessesNamed(kBoxThread) > 0;
  }
  Shown out = shown.get();
  // The box's own process may notice first: it fails as the display goes.
  if (DisplayLost()) EndForLostDisplay();
  if (ending) {
    // In start-up the request ends the game as the run watch would, not as
    // the failed start-up that follows the box.
    EndStartUpOnTermination();
    return std::nullopt;
  }
  return out;
}

}  // namespace

bool VideoDriverShowsWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  return std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "evdev") != 0;
}

MessageBoxResult SdlMessageBox::Show(const MessageBoxRequest& request) {
  HeadlessMessageBox headless;
  if (!VideoDriverShowsWindows()) return headless.Show(request);

  std::string title = Cp932ToUtf8(request.title);
  std::string text = Cp932ToUtf8(request.text);
  // Buttons are listed right to left on some hosts; ids carry the answer.
  SDL_MessageBoxButtonData buttons[2]{};
  int count = 0;
  switch (request.buttons) {
    case MessageBoxButtons::Ok:
      buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                          static_cast<int>(MessageBoxResult::Ok), "OK"};
      break;
    case MessageBoxButtons::OkCancel:
      buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxResult::Ok), "OK"};
      buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxResult::Cancel),
                          "キャンセル"};
      break;
    case MessageBoxButtons::YesNo:
      buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(MessageBoxResult::Yes),
                          "はい"};
      buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(MessageBoxResult::No), "いいえ"};
      break;
  }
  SDL_MessageBoxData data{};
  data.flags = request.buttons == MessageBoxButtons::Ok ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  data.window = MainSdlWindow();
  data.title = title.c_str();
  data.message = text.c_str();
  data.numbuttons = count;
  data.buttons = buttons;
  const std::optional<Shown> shown = ShowUntilTerminated(data);
  if (!shown) return DefaultAnswer(request.buttons);  // the game ends: nobody there to answer
  if (!shown->error.empty()) {
    std::fprintf(stderr, "SDL_ShowMessageBox: %s\n", shown->error.c_str());
    return headless.Show(request);
  }
  if (shown->pressed < 0) {  // closed without a button: the Escape answer, or OK
    return request.buttons == MessageBoxButtons::Ok       ? MessageBoxResult::Ok
           : request.buttons == MessageBoxButtons::YesNo ? MessageBoxResult::No
                                                          : MessageBoxResult::Cancel;
  }
  return static_cast<MessageBoxResult>(shown->pressed);
}

}  // namespace platform
