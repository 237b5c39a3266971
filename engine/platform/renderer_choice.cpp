#include "engine/platform/renderer_choice.h"

#include "engine/platform/gl_renderer.h"
#include "engine/platform/log.h"
#include "engine/platform/x_error_trap.h"

namespace platform {
namespace {

std::vector<std::string> RenderDriverNames() {
  std::vector<std::string> names;
  for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && info.name) names.emplace_back(info.name);
  }
  return names;
}

}  // namespace

bool DriverWritesWindowPixels(std::string_view videoDriver) { return videoDriver == "x11"; }

RendererRequest ReadRendererRequest(const char* hint, const std::vector<std::string>& driverNames) {
  if (!hint || !*hint) return RendererRequest::None;
  for (const std::string& name : driverNames) {
    if (SDL_strcasecmp(hint, name.c_str()) == 0) return RendererRequest::Named;
  }
  return RendererRequest::Unknown;
}

sdl::OwnedRenderer ChooseRenderer(const RendererMakers& make, std::string_view videoDriver, std::string& error) {
  std::string firstError;
  sdl::OwnedRenderer renderer = make.first(firstError);
  if (renderer && !make.passOver(renderer.get())) return renderer;
  // A software GL rasteriser only adds work to showing a finished picture.
  const bool passedOverGl = renderer != nullptr;
  renderer.reset();  // a window takes one renderer at a time
  std::string softwareError;
  renderer = make.software(softwareError);
  if (renderer) return renderer;
  std::string againError;
  if (passedOverGl) {
    renderer = make.first(againError);
    if (renderer) return renderer;
  }
  const std::string attempts =
      passedOverGl ? "OpenGL on a software rasteriser passed over; the software renderer: " + softwareError +
                         "; then OpenGL again: " + againError
                   : firstError + "; then the software renderer: " + softwareError;
  error = "no renderer can be made on SDL's \"" + std::string(videoDriver) + "\" video driver (" + attempts + ")";
  return nullptr;
}

sdl::OwnedRenderer MakeFailingOnXErrors(SDL_Window* window, const RendererMaker& make, std::string& error) {
  sdl::OwnedRenderer renderer;
  std::string why;
  const std::string xError = CatchXErrors(window, [&] { renderer = make(why); });
  if (xError.empty()) {
    if (!renderer) error = why;
    return renderer;
  }
  error = renderer ? xError : xError + " (" + why + ")";
  return nullptr;
}

sdl::OwnedRenderer MakeWindowRenderer(SDL_Window* window, std::string& error) {
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  // Where SDL's software renderer shows the picture, it writes the window's
  // own pixels if the driver has them: no GL under it. The user's own
  // setting of the hint still wins (SDL reads it when it first makes a
  // window's surface).
  if (DriverWritesWindowPixels(driver)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const RendererRequest request = ReadRendererRequest(hint, RenderDriverNames());
  if (request == RendererRequest::Unknown) {
    SayAndLog(std::string("SDL_RENDER_DRIVER names no renderer SDL has (\"") + hint + "\"): the default choice is made");
  }
  const bool asked = request == RendererRequest::Named;
  // Each attempt fails alone on an X protocol error (a broken GL driver),
  // and the last failure is told when a later attempt makes the renderer.
  std::string failed;
  const auto attempt = [window, &failed](RendererMaker make) {
    return [window, make = std::move(make), &failed](std::string& why) {
      sdl::OwnedRenderer renderer = MakeFailingOnXErrors(window, make, why);
      if (!renderer) failed = why;
      return renderer;
    };
  };
  RendererMakers make{
      attempt([window](std::string& why) { return sdl::MakeRenderer(window, 0, why); }),
      attempt([window](std::string& why) { return sdl::MakeRendererNamed(window, "software", why); }),
      [asked](SDL_Renderer* renderer) { return !asked && OpenGlInSoftware(renderer); },
  };
  sdl::OwnedRenderer renderer = ChooseRenderer(make, driver, error);
  SDL_RendererInfo info;
  if (renderer && !failed.empty() && SDL_GetRendererInfo(renderer.get(), &info) == 0) {
    SayAndLog("A renderer could not be made (" + failed + "): the window uses SDL's \"" + info.name + "\" renderer");
  }
  return renderer;
}

}  // namespace platform
