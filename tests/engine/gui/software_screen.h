#pragma once
// Pixel tests of sprite drawing: SDL's software renderer as the device, the
// picture drawing installed, pictures written as PNG files under "./img/"
// of a fresh folder, and the screen read back after one sprite batch.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/picture_drawing.h"
#include "engine/gui/picture_hooks.h"
#include "engine/gui/sprite_render.h"
#include "engine/platform/sdl_render_device.h"
#include "tests/support/test_support.h"
#include "engine/platform/dx_graphics.h"
#include "tools/fixture/image_writer.h"

namespace gui::testing {

class SoftwareScreenTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    std::string error;
    device = platform::CreateOffscreenRenderDevice(error);
    ASSERT_TRUE(device) << error;
    ASSERT_EQ(device->RendererName(), "software");
    platform::SetRenderDevice(device.get());
    InstallPictureDrawing();
    platform::SetFrameTime(0);
  }
  void TearDown() override {
    SetSpritePieceSink(nullptr);
    SetPictureHooks({});
    platform::SetRenderDevice(nullptr);
    HeadlessTest::TearDown();
  }

  // "./img/<name>": a w x h picture whose left half is `left` and right half `right`.
  void WritePicture(const std::string& name, int w, int h, uint32_t left, uint32_t right) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<int>(i % w) < w / 2 ? left : right;
    dir.Write("img/" + name, fixture::EncodePngRgba(w, h, pixels));
  }

  // Clears the screen to opaque black, runs `draw` inside one sprite batch and reads the screen.
  template <typename Draw>
  std::vector<uint32_t> Frame(Draw draw) {
    device->Clear(0xFF000000u);
    device->Sprite().Begin();
    draw();
    device->Sprite().End();
    return device->ReadBackBuffer();
  }

  testsupport::TempDir dir;
  std::unique_ptr<platform::RenderDevice> device;
};

// A screen pixel and the colour expected there.
struct Probe {
  int x, y;
  uint32_t argb;
};

// Each channel within `tolerance`: blending rounds differently between the
// renderer's copy and geometry paths.
inline void ExpectPixels(const std::vector<uint32_t>& screen, const std::vector<Probe>& probes, int tolerance = 2) {
  for (const Probe& p : probes) {
    const uint32_t got = screen[static_cast<size_t>(p.y) * platform::kScreenWidth + p.x];
    bool near = true;
    for (int shift = 0; shift < 32; shift += 8) {
      near = near && std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((p.argb >> shift) & 0xFF)) <= tolerance;
    }
    EXPECT_TRUE(near) << "pixel (" << p.x << ", " << p.y << ") is " << std::hex << got << ", expected " << p.argb;
  }
}

}  // namespace gui::testing
