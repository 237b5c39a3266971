#pragma once
// The SDL-backed drawing device. The game's device belongs to its main
// window (main_window.h); this header offers an off-screen device on SDL's
// software renderer for tests and tools that read pixels without a window.
#include <memory>
#include <string>

#include "engine/platform/render_device.h"

namespace platform {

// A device drawing with SDL's software renderer into memory; nullptr with
// `error` set when SDL cannot make one. Call from the main thread.
std::unique_ptr<RenderDevice> CreateOffscreenRenderDevice(std::string& error);

}  // namespace platform
