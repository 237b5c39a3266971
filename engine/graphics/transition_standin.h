#pragma once
// Stand-in for the screen transition until it is built: the calls the
// application and the frame make, doing nothing.
#include "engine/platform/render_device.h"

namespace graphics {

class Transition {
public:
  // Makes the 640 x 480 texture that holds the start picture.
  void Initialize() {}
  // Draws the running transition over the frame.
  void Draw(platform::SpriteBatch& sprite, int frameMs) {
    (void)sprite;
    (void)frameMs;
  }
  // Copies the back buffer when a transition waits for its start picture.
  void CaptureBackBuffer() {}
  void ReleaseTextures() {}
};

}  // namespace graphics
