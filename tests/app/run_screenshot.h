#pragma once
// Headless runs can leave a picture of the screen for a person to look at:
// with the named environment variable set, the back buffer goes to that PNG.
#include <cstdlib>
#include <fstream>

#include "engine/platform/dx_graphics.h"
#include "tools/fixture/image_writer.h"

namespace app {

inline void SaveScreenshot(const char* variable) {
  const char* path = std::getenv(variable);
  if (!path) return;
  std::ofstream(path, std::ios::binary) << fixture::EncodePngRgba(640, 480, platform::GetD3DDevice()->ReadBackBuffer());
}

}  // namespace app
