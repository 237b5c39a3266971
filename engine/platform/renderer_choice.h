#pragma once
// Which SDL renderer shows the main window's picture (internal to
// engine/platform). The picture is composed in memory; the renderer only
// shows it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/sdl_ptrs.h"

namespace platform {

// Whether SDL's video driver `videoDriver` writes a window's pixels itself
// (x11), so that SDL's software renderer can draw straight into the window
// with no GL texture under it. Wayland and KMSDRM have no framebuffer of
// their own: there SDL's software renderer needs its GL texture path, and
// asking for no acceleration would leave it no way to show anything.
bool DriverWritesWindowPixels(std::string_view videoDriver);

// Makes `window`'s renderer: the one asked for by SDL_RENDER_DRIVER, else
// SDL's first choice, except that OpenGL on a software rasteriser gives way
// to SDL's software renderer where that can be made. Null with `error`
// naming the video driver and what each attempt said when none can be made.
sdl::OwnedRenderer MakeWindowRenderer(SDL_Window* window, std::string& error);

// The steps of MakeWindowRenderer over the calls that make each renderer (a
// window takes one renderer at a time: each is called with none alive).
struct RendererMakers {
  // The renderer asked for, else SDL's first choice; null with its error.
  std::function<sdl::OwnedRenderer(std::string& error)> first;
  // SDL's software renderer; null with its error.
  std::function<sdl::OwnedRenderer(std::string& error)> software;
  // Whether a first renderer is OpenGL on a software rasteriser, to pass over.
  std::function<bool(SDL_Renderer*)> passOver;
};
sdl::OwnedRenderer ChooseRenderer(const RendererMakers& make, std::string_view videoDriver, std::string& error);

}  // namespace platform
