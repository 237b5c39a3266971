#pragma once
// What an OpenGL renderer draws on (internal to engine/platform).
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace platform {

// The GL renderer string of the current OpenGL context ("llvmpipe (LLVM
// 15.0.6, 256 bits)"); empty when no context is current.
std::string CurrentGlRenderer();
// Whether a GL renderer string names a software rasteriser (Mesa's
// llvmpipe, softpipe or its older "Software Rasterizer"), case aside.
bool IsSoftwareGlRenderer(std::string_view glRenderer);
// Whether `renderer` is SDL's OpenGL renderer on a software rasteriser.
bool OpenGlInSoftware(SDL_Renderer* renderer);

}  // namespace platform
