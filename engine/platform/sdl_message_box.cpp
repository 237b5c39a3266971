#include "engine/platform/sdl_message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/platform/codepage.h"
#include "engine/platform/sdl_main_window.h"

namespace platform {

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
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "SDL_ShowMessageBox: %s\n", SDL_GetError());
    return headless.Show(request);
  }
  if (pressed < 0) {  // closed without a button: the Escape answer, or OK
    return request.buttons == MessageBoxButtons::Ok       ? MessageBoxResult::Ok
           : request.buttons == MessageBoxButtons::YesNo ? MessageBoxResult::No
                                                          : MessageBoxResult::Cancel;
  }
  return static_cast<MessageBoxResult>(pressed);
}

}  // namespace platform
