/*
 * Wraps SDL's creators so that each returns an owning pointer and, on failure, fills `error` with
 * the failing call's name and SDL_GetError's text. Failure is called right after the failing call,
 * so the message is that call's own.
 */
#include "engine/platform/sdl_ptrs.h"

namespace platform::sdl {

OwnedWindow MakeWindow(const char* titleUtf8, int width, int height, Uint32 flags, std::string& error) {
  OwnedWindow w(SDL_CreateWindow(titleUtf8, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags));
  if (!w) error = Failure("SDL_CreateWindow");
  return w;
}

OwnedRenderer MakeRenderer(SDL_Window* window, Uint32 flags, std::string& error) {
  OwnedRenderer r(SDL_CreateRenderer(window, -1, flags));
  if (!r) error = Failure("SDL_CreateRenderer");
  return r;
}

OwnedRenderer MakeRendererNamed(SDL_Window* window, const char* name, std::string& error) {
  // Drivers whose info cannot be read are skipped.
  for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(index, &info) != 0 || SDL_strcmp(info.name, name) != 0) continue;
    // The first driver whose name matches is the only one tried; if its creation fails, no other
    // index is attempted.
    OwnedRenderer r(SDL_CreateRenderer(window, index, 0));
    if (!r) error = Failure("SDL_CreateRenderer");
    return r;
  }
  // This message is reached only when no driver carries the name.
  error = std::string("SDL has no \"") + name + "\" render driver";
  return nullptr;
}

OwnedRenderer MakeSoftwareRenderer(SDL_Surface* target, std::string& error) {
  OwnedRenderer r(SDL_CreateSoftwareRenderer(target));
  if (!r) error = Failure("SDL_CreateSoftwareRenderer");
  return r;
}

OwnedTexture MakeTexture(SDL_Renderer* renderer, Uint32 format, int access, int width, int height,
                         std::string& error) {
  OwnedTexture t(SDL_CreateTexture(renderer, format, access, width, height));
  if (!t) error = Failure("SDL_CreateTexture");
  return t;
}

OwnedSurface MakeSurface(int width, int height, Uint32 format, std::string& error) {
  OwnedSurface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
  if (!s) error = Failure("SDL_CreateRGBSurfaceWithFormat");
  return s;
}

bool InitSubsystem(Uint32 flags, std::string& error) {
  if (SDL_InitSubSystem(flags) != 0) {
    error = Failure("SDL_InitSubSystem");
    return false;
  }
  return true;
}

}  // namespace platform::sdl
