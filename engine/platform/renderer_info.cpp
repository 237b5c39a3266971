// The display half of the survey: what the SDL renderer reports.
#include <SDL.h>

#include <cctype>
#include <cstring>

#include "engine/platform/codepage.h"
#include "engine/platform/gl_renderer.h"
#include "engine/platform/system_survey.h"

namespace platform {
namespace {

// Entry i here matches entry i of DisplayInfo::renderTargetFormats.
constexpr Uint32 kSurveyFormats[kTextureFormatCount] = {
    SDL_PIXELFORMAT_RGB888,   SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB555,
    SDL_PIXELFORMAT_ARGB1555, SDL_PIXELFORMAT_RGB565,   SDL_PIXELFORMAT_ARGB4444,
};

// True when any of SDL's render drivers reports the software flag, whatever renderer is actually
// in use.
bool SoftwareRendererAvailable() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) return true;
  }
  return false;
}

// A prefix test, so any render driver name that starts with "opengl" counts.
bool IsOpenGl(const char* rendererName) { return rendererName && std::strncmp(rendererName, "opengl", 6) == 0; }

}  // namespace

std::string CurrentGlRenderer() {
  // Empty when no GL context is current or glGetString cannot be found; the returned name is cut
  // at 255 bytes.
  if (!SDL_GL_GetCurrentContext()) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const unsigned char* text = getString(kGlRenderer);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), strnlen(reinterpret_cast<const char*>(text), 255));
}

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The search ignores case, so "LLVMpipe" matches just as "llvmpipe" does.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view name : {"llvmpipe", "softpipe", "software rasterizer"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

bool OpenGlInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // False for a null renderer or for one that is not OpenGL.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !IsOpenGl(info.name)) return false;
  return IsSoftwareGlRenderer(CurrentGlRenderer());
}

DisplayInfo ReadDisplayInfo(SDL_Renderer* renderer, const DeviceLimits& limits) {
  DisplayInfo display;
  display.limits = limits;
  // Set even when there is no renderer; in that case every other field keeps its default.
  display.software = SoftwareRendererAvailable();
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return display;
  std::string name = info.name ? info.name : "";
  std::string adapter = IsOpenGl(info.name) ? CurrentGlRenderer() : std::string();
  // Without a GL renderer string, the renderer's own name stands for the adapter.
  if (adapter.empty()) adapter = name;
  if (!adapter.empty()) display.adapter = Utf8ToCp932(adapter);
  display.hardware = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  bool targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  for (int i = 0; i < kTextureFormatCount; ++i) {
    // A format counts only when the renderer lists it, and then it takes whether the renderer
    // supports target textures; formats that are not listed keep their default. SDL_RendererInfo
    // holds at most 16 formats.
    for (Uint32 f = 0; f < info.num_texture_formats && f < 16; ++f) {
      if (info.texture_formats[f] == kSurveyFormats[i]) display.renderTargetFormats[static_cast<size_t>(i)] = targets;
    }
  }
  display.dynamicTextures = true;  // every SDL renderer offers streaming textures
  return display;
}

}  // namespace platform
