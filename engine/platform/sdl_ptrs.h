#pragma once
// Owner types for SDL objects (internal to engine/platform). One unique_ptr
// alias per kind with its deleter; the creators check for null and report
// the failing call with SDL_GetError.
#include <SDL.h>

#include <memory>
#include <string>

namespace platform::sdl {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using OwnedWindow = std::unique_ptr<SDL_Window, WindowDeleter>;
using OwnedRenderer = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using OwnedTexture = std::unique_ptr<SDL_Texture, TextureDeleter>;
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// "call: SDL_GetError()" for error reports.
inline std::string Failure(const char* call) { return std::string(call) + ": " + SDL_GetError(); }

// Each creator returns null and fills `error` when SDL fails.
OwnedWindow MakeWindow(const char* titleUtf8, int width, int height, Uint32 flags, std::string& error);
OwnedRenderer MakeRenderer(SDL_Window* window, Uint32 flags, std::string& error);
// The render driver SDL lists as `name`, asked for by its index: a failure
// keeps its own reason (asked for by flags, SDL puts "Couldn't find matching
// render driver" in its place).
OwnedRenderer MakeRendererNamed(SDL_Window* window, const char* name, std::string& error);
OwnedRenderer MakeSoftwareRenderer(SDL_Surface* target, std::string& error);
OwnedTexture MakeTexture(SDL_Renderer* renderer, Uint32 format, int access, int width, int height,
                         std::string& error);
OwnedSurface MakeSurface(int width, int height, Uint32 format, std::string& error);

// Starts an SDL subsystem once per process (reference-counted by SDL); false with `error` on failure.
bool InitSubsystem(Uint32 flags, std::string& error);

}  // namespace platform::sdl
