#include "engine/platform/renderer_choice.h"

#include "engine/platform/gl_renderer.h"

namespace platform {

bool DriverWritesWindowPixels(std::string_view videoDriver) { return videoDriver == "x11"; }

sdl::OwnedRenderer MakeWindowRenderer(SDL_Window* window, std::string& error) {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  // Where SDL's software renderer shows the picture, it writes the window's
  // own pixels if the driver has them: no GL under it. The user's own
  // setting of the hint still wins (SDL reads it when it first makes a
  // window's surface).
  if (DriverWritesWindowPixels(driver)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  std::string firstError;
  sdl::OwnedRenderer renderer = sdl::MakeRenderer(window, 0, firstError);
  const bool asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (renderer && (asked || !OpenGlInSoftware(renderer.get()))) return renderer;
  // A software GL rasteriser only adds work to showing a finished picture.
  const bool passedOverGl = renderer != nullptr;
  renderer.reset();  // a window takes one renderer at a time
  std::string softwareError;
  renderer = sdl::MakeRenderer(window, SDL_RENDERER_SOFTWARE, softwareError);
  if (renderer) return renderer;
  if (passedOverGl) {
    renderer = sdl::MakeRenderer(window, 0, firstError);
    if (renderer) return renderer;
  }
  error = "no renderer can be made on SDL's \"" + driver + "\" video driver (" + firstError +
          (passedOverGl ? "" : "; then the software renderer: " + softwareError) + ")";
  return nullptr;
}

}  // namespace platform
