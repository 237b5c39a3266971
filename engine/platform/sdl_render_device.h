#pragma once
// The SDL-backed drawing device. The game's device belongs to its main
// window (main_window.h); this header offers an off-screen device on SDL's
// software renderer for tests and tools that read pixels without a window.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/render_device.h"

namespace platform {

// A device drawing with SDL's software renderer into memory; nullptr with
// `error` set when SDL cannot make one. Call from the main thread.
std::unique_ptr<RenderDevice> CreateOffscreenRenderDevice(std::string& error);

// For benchmarks: the floor a sprite is measured against, the whole
// `texture` copied with its top left at (x, y) by SDL alone (no transform,
// no modulation, no sprite batch). Nothing on a device not made by SDL.
void DrawPlainCopy(RenderDevice& device, Texture& texture, int x, int y);
// Returns once everything drawn so far is in the back buffer.
void FinishDrawing(RenderDevice& device);
// For tests: the device's picture as it is (nothing queued is drawn) into
// `picture`, and the frame in it composed afresh and whole into `whole`
// (640 x 480 ARGB words each). The picture is composed again only where
// frames differ; the two must be equal. False when there is nothing to
// compare: no whole frame in the picture, a frame composed whole, a texture
// changed since it was drawn, or a device not made by SDL.
bool ReadPictureAndWholeFrame(RenderDevice& device, std::vector<uint32_t>& picture, std::vector<uint32_t>& whole);
// How often the device's picture changed so far (0 on a device not made by SDL).
uint64_t PictureChanges(RenderDevice& device);
// What shows the device's picture: the SDL renderer's name and, on OpenGL,
// the GL renderer string ("opengl: llvmpipe (LLVM 15.0.6, 256 bits)").
std::string PresentingAdapter(RenderDevice& device);

}  // namespace platform
