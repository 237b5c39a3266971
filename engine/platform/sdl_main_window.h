#pragma once
// The SDL window behind the main window (internal to engine/platform), for
// services that need a parent window; null when there is none.
#include <SDL.h>

namespace platform {

SDL_Window* MainSdlWindow();
// The main window's renderer; null when there is none.
SDL_Renderer* MainSdlRenderer();
// False under the video drivers that show nothing (dummy, offscreen, evdev) or without video.
bool VideoDriverShowsWindows();

}  // namespace platform
