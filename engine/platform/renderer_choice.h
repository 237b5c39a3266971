#pragma once
// Which SDL renderer shows the main window's picture (internal to
// engine/platform). The picture is composed in memory; the renderer only
// shows it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/sdl_ptrs.h"

namespace platform {

// Whether SDL's video driver `videoDriver` writes a window's pixels itself
// (x11), so that SDL's software renderer can draw straight into the window
// with no GL texture under it. Wayland and KMSDRM have no framebuffer of
// their own: there SDL's software renderer needs its GL texture path, and
// asking for no acceleration would leave it no way to show anything.
bool DriverWritesWindowPixels(std::string_view videoDriver);

// What SDL_RENDER_DRIVER (`hint`, null when unset) asks of the choice.
// SDL compares it with its render drivers' names (`driverNames`) ignoring
// case, and takes its own first choice when it is empty or names none of
// them: such a value asks for nothing.
enum class RendererRequest { None, Named, Unknown };
RendererRequest ReadRendererRequest(const char* hint, const std::vector<std::string>& driverNames);

// Makes `window`'s renderer: the one asked for by SDL_RENDER_DRIVER, else
// SDL's first choice, except that OpenGL on a software rasteriser gives way
// to SDL's software renderer where that can be made. A value naming no
// render driver of SDL's is said on standard error and in the log, and the
// choice is made as if none were asked for. An attempt during which an X
// protocol error came fails (MakeFailingOnXErrors) and the next one follows.
// When an attempt failed and a later one makes the renderer, standard error
// and the log say why it failed and which renderer the window uses. Null
// with `error` naming the video driver and what each attempt said when none
// can be made.
sdl::OwnedRenderer MakeWindowRenderer(SDL_Window* window, std::string& error);

// Makes one renderer; null with its error.
using RendererMaker = std::function<sdl::OwnedRenderer(std::string& error)>;

// Runs `make` with the X protocol errors on `window`'s connection caught
// (CatchXErrors): when one came, the renderer made, if any, is destroyed
// and `error` names the X error (then, in brackets, `make`'s own error).
sdl::OwnedRenderer MakeFailingOnXErrors(SDL_Window* window, const RendererMaker& make, std::string& error);

// The steps of MakeWindowRenderer over the calls that make each renderer (a
// window takes one renderer at a time: each is called with none alive).
struct RendererMakers {
  // The renderer asked for, else SDL's first choice.
  RendererMaker first;
  // SDL's software renderer.
  RendererMaker software;
  // Whether a first renderer is OpenGL on a software rasteriser, to pass over.
  std::function<bool(SDL_Renderer*)> passOver;
};
sdl::OwnedRenderer ChooseRenderer(const RendererMakers& make, std::string_view videoDriver, std::string& error);

}  // namespace platform
