// The SDL drawing device, read back through the software renderer, and the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/platform/gl_renderer.h"
#include "engine/platform/recording_render_device.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/platform/sdl_render_device_impl.h"

namespace platform {
namespace {

std::unique_ptr<RenderDevice> MakeDevice() {
  std::string error;
  auto device = CreateOffscreenRenderDevice(error);
  EXPECT_TRUE(device) << error;
  if (device) {
    EXPECT_EQ(device->RendererName(), "software");
  }
  return device;
}

std::shared_ptr<Texture> Filled(RenderDevice& device, int w, int h, uint32_t argb) {
  auto texture = device.CreateTexture(w, h);
  int pitch = 0;
  uint32_t* px = texture->Lock(pitch);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * pitch / 4 + x] = argb;
  texture->Unlock();
  return texture;
}

uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[static_cast<size_t>(y) * kScreenWidth + x]; }

TEST(SdlRenderDevice, ClearAndDrawPlaceTextureUnderTransform) {
  auto device = MakeDevice();
  ASSERT_TRUE(device);
  device->Clear(0xFF102030u);
  EXPECT_EQ(At(device->ReadBackBuffer(), 5, 5), 0xFF102030u);

  auto red = Filled(*device, 4, 4, 0xFFFF0000u);
  SpriteBatch& sprite = device->Sprite();
  sprite.Begin();
  PointF position{10, 20};
  PointF centre{2, 2};
  sprite.Draw(*red, nullptr, &centre, &position, 0xFFFFFFFFu);  // covers 8..11 x 18..21
  sprite.SetTransform(Matrix2D::Translation(100, 0));
  RectEdges half{0, 0, 2, 4};
  sprite.Draw(*red, &half, nullptr, &position, 0xFFFFFFFFu);  // covers 110..111 x 20..23
  sprite.SetTransform(Matrix2D::Identity());
  sprite.End();

  auto pixels = device->ReadBackBuffer();
  EXPECT_EQ(At(pixels, 8, 18), 0xFFFF0000u);
  EXPECT_EQ(At(pixels, 11, 21), 0xFFFF0000u);
  EXPECT_EQ(At(pixels, 12, 21), 0xFF102030u);
  EXPECT_EQ(At(pixels, 7, 18), 0xFF102030u);
  EXPECT_EQ(At(pixels, 110, 20), 0xFFFF0000u);
  EXPECT_EQ(At(pixels, 111, 23), 0xFFFF0000u);
  EXPECT_EQ(At(pixels, 112, 20), 0xFF102030u);
}

TEST(SdlRenderDevice, ModulatesAndBlends) {
  auto device = MakeDevice();
  ASSERT_TRUE(device);
  device->Clear(0xFF000000u);
  auto white = Filled(*device, 2, 2, 0xFFFFFFFFu);
  PointF a{0, 0}, b{10, 0};
  device->Sprite().Draw(*white, nullptr, nullptr, &a, 0xFF00FF00u);  // modulated to green
  device->Sprite().Draw(*white, nullptr, nullptr, &b, 0x80FFFFFFu);  // half over black
  auto pixels = device->ReadBackBuffer();
  EXPECT_EQ(At(pixels, 0, 0), 0xFF00FF00u);
  uint32_t blended = At(pixels, 10, 0);
  EXPECT_NEAR(static_cast<int>(blended & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 128, 2);
}

// A quarter turn lands axis-aligned on screen; the texture must turn with it.
TEST(SdlRenderDevice, QuarterTurnsTurnTheTexture) {
  auto device = MakeDevice();
  ASSERT_TRUE(device);
  auto card = Filled(*device, 20, 10, 0xFFFF0000u);  // red, with a white right half
  int pitch = 0;
  uint32_t* px = card->Lock(pitch);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) px[y * pitch / 4 + x] = 0xFFFFFFFFu;
  card->Unlock();
  // 90 degrees hangs the picture left of and below (100, 100), red on top; 270 right of and above it, red below.
  struct Case {
    float degrees;
    int x, redY, whiteY;
  };
  for (const Case& c : {Case{90, 95, 103, 117}, Case{270, 105, 97, 83}}) {
    device->Clear(0xFF000000u);
    device->Sprite().SetTransform(Matrix2D::RotationZ(c.degrees * 3.14159265f / 180) * Matrix2D::Translation(100, 100));
    device->Sprite().Draw(*card, nullptr, nullptr, nullptr, 0xFFFFFFFFu);
    device->Sprite().SetTransform(Matrix2D::Identity());
    auto pixels = device->ReadBackBuffer();
    EXPECT_EQ(At(pixels, c.x, c.redY), 0xFFFF0000u) << c.degrees;
    EXPECT_EQ(At(pixels, c.x, c.whiteY), 0xFFFFFFFFu) << c.degrees;
  }
}

TEST(SdlRenderDevice, RelockedTextureUploadsNewPixels) {
  auto device = MakeDevice();
  ASSERT_TRUE(device);
  auto texture = Filled(*device, 1, 1, 0xFF0000FFu);
  PointF p{3, 3};
  device->Sprite().Draw(*texture, nullptr, nullptr, &p, 0xFFFFFFFFu);
  EXPECT_EQ(At(device->ReadBackBuffer(), 3, 3), 0xFF0000FFu);
  int pitch = 0;
  texture->Lock(pitch)[0] = 0xFFFFFF00u;
  texture->Unlock();
  device->Sprite().Draw(*texture, nullptr, nullptr, &p, 0xFFFFFFFFu);
  EXPECT_EQ(At(device->ReadBackBuffer(), 3, 3), 0xFFFFFF00u);
}

// Pieces of one sheet drawn in several tints, repeated across frames and
// after the sheet changes, look exactly as the same draws from a sheet that
// has never been drawn.
TEST(SdlRenderDevice, TintedPiecesOfASheetMatchFreshDraws) {
  auto device = MakeDevice();
  ASSERT_TRUE(device);
  constexpr int kW = 48, kH = 2;
  const auto paint = [&](Texture& sheet, uint32_t seed) {
    int pitch = 0;
    uint32_t* px = sheet.Lock(pitch);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        px[y * pitch / 4 + x] = (x * 5 + 15) << 24 | (x * 5 + seed) % 256 << 16 | (y * 100 + seed) % 256 << 8 | 77;
    sheet.Unlock();
  };
  struct Piece {
    RectEdges source;
    uint32_t argb;
  };
  std::vector<Piece> pieces = {{{0, 0, 2, 2}, 0x80FFFFFFu},  {{2, 0, 5, 1}, 0xFFC8C8C8u},
                               {{0, 0, 2, 2}, 0xFFFFFFFFu},  {{0, 0, 1, 1}, 0x80FFFFFFu},
                               {{44, 0, 52, 2}, 0x40FF8040u}, {{0, 0, 2, 2}, 0x81FFFFFFu}};
  for (int x = 0; x < 40; ++x) pieces.push_back({{x, 0, x + 1, 2}, 0xC0FFFFFFu - static_cast<uint32_t>(x % 3)});
  const auto drawAll = [&](const std::function<Texture&()>& sheetFor) {
    device->Clear(0xFF204060u);
    for (size_t i = 0; i < pieces.size(); ++i) {
      const PointF at{static_cast<float>(i % 20) * 12, static_cast<float>(i / 20) * 4};
      device->Sprite().Draw(sheetFor(), &pieces[i].source, nullptr, &at, pieces[i].argb);
    }
    return device->ReadBackBuffer();
  };
  const auto fresh = [&](uint32_t seed) {
    return drawAll([&, keep = std::shared_ptr<Texture>()]() mutable -> Texture& {
      keep = device->CreateTexture(kW, kH);
      paint(*keep, seed);
      return *keep;
    });
  };
  auto sheet = device->CreateTexture(kW, kH);
  paint(*sheet, 0);
  const auto cached = [&] { return drawAll([&]() -> Texture& { return *sheet; }); };
  const auto first = cached();
  EXPECT_NE(At(first, 0, 0), 0xFF204060u);
  EXPECT_EQ(first, fresh(0));
  EXPECT_EQ(cached(), fresh(0));
  paint(*sheet, 90);
  EXPECT_EQ(cached(), fresh(90));
}

// The software picture keeps a frame queued exactly like the one it holds,
// and draws every frame that differs in any way.
TEST(SdlRenderDevice, KeepsAnUnchangedFrameAndDrawsEveryChange) {
  auto device = MakeDevice();
  ASSERT_TRUE(device);
  auto* sdlDevice = dynamic_cast<sdl::SdlRenderDevice*>(device.get());
  ASSERT_TRUE(sdlDevice);
  auto& batch = static_cast<sdl::SdlSpriteBatch&>(device->Sprite());
  auto sheet = Filled(*device, 4, 4, 0xFFFF0000u);
  const PointF at{10, 10};
  const auto frame = [&](uint32_t argb) {
    device->Clear(0xFF000000u);
    device->Sprite().Begin();
    device->Sprite().Draw(*sheet, nullptr, nullptr, &at, argb);
    device->Sprite().End();
    return At(device->ReadBackBuffer(), 10, 10);
  };
  EXPECT_EQ(frame(0xFFFFFFFFu), 0xFFFF0000u);
  uint64_t changes = batch.PictureChanges();
  EXPECT_EQ(frame(0xFFFFFFFFu), 0xFFFF0000u);
  EXPECT_EQ(batch.PictureChanges(), changes);

  int pitch = 0;
  std::fill_n(sheet->Lock(pitch), 16, 0xFF0000FFu);
  sheet->Unlock();
  EXPECT_EQ(frame(0xFFFFFFFFu), 0xFF0000FFu);
  EXPECT_EQ(frame(0xFF00FFFFu), 0xFF0000FFu);
  EXPECT_EQ(frame(0xFF00FF00u), 0xFF000000u);
  EXPECT_EQ(batch.PictureChanges(), changes + 3);

  // Drawn past the sprite batch: the same frame is drawn again over it.
  frame(0xFFFFFFFFu);
  auto green = Filled(*device, 4, 4, 0xFF00FF00u);
  DrawPlainCopy(*device, *green, 10, 10);
  EXPECT_EQ(frame(0xFFFFFFFFu), 0xFF0000FFu);

  // A texture changed after it was drawn in the frame, and one dropped before the frame lands.
  device->Clear(0xFF000000u);
  device->Sprite().Draw(*sheet, nullptr, nullptr, &at, 0xFFFFFFFFu);
  std::fill_n(sheet->Lock(pitch), 16, 0xFFFFFFFFu);
  sheet->Unlock();
  const PointF right{30, 10}, further{50, 10};
  device->Sprite().Draw(*sheet, nullptr, nullptr, &right, 0xFFFFFFFFu);
  device->Sprite().Draw(*Filled(*device, 4, 4, 0xFF00FF00u), nullptr, nullptr, &further, 0xFFFFFFFFu);
  const auto pixels = device->ReadBackBuffer();
  EXPECT_EQ(At(pixels, 10, 10), 0xFF0000FFu);
  EXPECT_EQ(At(pixels, 30, 10), 0xFFFFFFFFu);
  EXPECT_EQ(At(pixels, 50, 10), 0xFF00FF00u);
}

// A frame that differs from the one in the picture in a few sprites is
// composed again only where they were and are; the picture then holds
// what composing the frame whole gives, also when a texture changes in the
// middle of a frame and the rest of the frame lands over the picture.
TEST(SdlRenderDevice, ComposesAgainOnlyWhereSpritesChanged) {
  auto device = MakeDevice();
  ASSERT_TRUE(device);
  auto& batch = static_cast<sdl::SdlSpriteBatch&>(device->Sprite());
  auto back = Filled(*device, 640, 480, 0xFF203040u);
  auto entry = Filled(*device, 100, 40, 0xC0A08060u);
  auto glyphs = Filled(*device, 50, 20, 0xFFFFFFFFu);
  struct Look {
    uint32_t cursorArgb = 0xFFFFFFFFu;
    PointF cursor{20, 100};
    bool arrow = false;
    bool redrawGlyphs = false;  // the glyph texture rewritten between its two draws
  };
  const auto frame = [&](const Look& look) {
    device->Clear(0xFF000000u);
    device->Sprite().Begin();
    device->Sprite().Draw(*back, nullptr, nullptr, nullptr, 0xFFFFFFFFu);
    for (int i = 0; i < 5; ++i) {
      const PointF at{20, 50.f + 50.f * static_cast<float>(i)};
      device->Sprite().Draw(*entry, nullptr, nullptr, &at, 0xFFFFFFFFu);
    }
    const PointF text{300, 300}, more{300, 330};
    device->Sprite().Draw(*glyphs, nullptr, nullptr, &text, 0xFFFFFFFFu);
    if (look.redrawGlyphs) {
      int pitch = 0;
      std::fill_n(glyphs->Lock(pitch), 1000, 0xFF00FF00u);
      glyphs->Unlock();
    }
    device->Sprite().Draw(*glyphs, nullptr, nullptr, &more, 0xFFFFFFFFu);
    device->Sprite().Draw(*entry, nullptr, nullptr, &look.cursor, look.cursorArgb);
    if (look.arrow) {
      const PointF at{200, 200};
      device->Sprite().SetTransform(Matrix2D::RotationZ(0.5f) * Matrix2D::Scaling(1.5f, 1.5f));
      device->Sprite().Draw(*entry, nullptr, nullptr, &at, 0x80FFFFFFu);
      device->Sprite().SetTransform(Matrix2D::Identity());
    }
    device->Sprite().End();
    return batch.TakeDamage();
  };
  const auto holdsWholeFrame = [&] {
    std::vector<uint32_t> picture, whole;
    return ReadPictureAndWholeFrame(*device, picture, whole) && picture == whole;
  };
  EXPECT_TRUE(frame({}).Whole());
  EXPECT_TRUE(frame({}).Empty());
  std::vector<uint32_t> picture, whole;
  EXPECT_FALSE(ReadPictureAndWholeFrame(*device, picture, whole)) << "composed whole: nothing to compare";

  // The cursor fades: its own place only.
  FrameDamage damage = frame({.cursorArgb = 0x80FFFFFFu});
  EXPECT_EQ(damage.Rects(), std::vector<RectEdges>({{20, 100, 120, 140}}));
  EXPECT_TRUE(holdsWholeFrame());
  // It moves down an entry: where it was and where it is.
  damage = frame({.cursorArgb = 0x80FFFFFFu, .cursor = {20, 150}});
  EXPECT_EQ(damage.Rects(), std::vector<RectEdges>({{20, 100, 120, 140}, {20, 150, 120, 190}}));
  EXPECT_TRUE(holdsWholeFrame());
  // The cursor lights up as a turned sprite appears far from it, and goes again.
  EXPECT_EQ(frame({.cursor = {20, 150}, .arrow = true}).Rects().size(), 2u);
  EXPECT_TRUE(holdsWholeFrame());
  EXPECT_FALSE(frame({.cursor = {20, 150}}).Empty());
  EXPECT_TRUE(holdsWholeFrame());
  // A texture rewritten in the middle of the frame: the picture is right,
  // and the frames after it are composed from it as from any other.
  frame({.cursor = {20, 150}, .redrawGlyphs = true});
  picture = device->ReadBackBuffer();
  EXPECT_EQ(At(picture, 300, 300), 0xFFFFFFFFu);
  EXPECT_EQ(At(picture, 300, 330), 0xFF00FF00u);
  EXPECT_TRUE(frame({.cursorArgb = 0x40FFFFFFu, .cursor = {20, 150}}).Rects().size() <= 2u);
  EXPECT_TRUE(holdsWholeFrame());
  picture = device->ReadBackBuffer();
  EXPECT_EQ(At(picture, 300, 300), 0xFF00FF00u);
}

TEST(SdlRenderDevice, LimitsAndTextureLifetimes) {
  std::shared_ptr<Texture> survivor;
  {
    auto device = MakeDevice();
    ASSERT_TRUE(device);
    EXPECT_GE(device->Limits().maxTextureWidth, 0);
    device->OverrideLimits({256, 128, false});
    EXPECT_EQ(device->CreateTexture(257, 8), nullptr);
    EXPECT_EQ(device->CreateTexture(8, 129), nullptr);
    EXPECT_EQ(device->CreateTexture(0, 8), nullptr);
    survivor = device->CreateTexture(256, 128);
    ASSERT_TRUE(survivor);
    PointF p{0, 0};
    device->Sprite().Draw(*survivor, nullptr, nullptr, &p, 0xFFFFFFFFu);
    // A texture made and dropped on another thread is freed by the device later.
    std::thread([&] { auto t = device->CreateTexture(4, 4); }).join();
  }
  int pitch = 0;
  EXPECT_NE(survivor->Lock(pitch), nullptr);  // the CPU copy outlives the device
  survivor->Unlock();
}

// A window passes over OpenGL on these: the GL renderer strings of Mesa's
// software rasterisers, and of GPUs that must keep it (one names LLVM too).
TEST(GlRenderer, KnowsSoftwareRasterisersByName) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                        Case{"Software Rasterizer", true}, Case{"LLVMPIPE", true},
                        Case{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
                        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                        Case{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false}, Case{"", false}}) {
    EXPECT_EQ(IsSoftwareGlRenderer(c.glRenderer), c.software) << c.glRenderer;
  }
}

TEST(RecordingRenderDevice, RecordsDrawsAndClear) {
  RecordingRenderDevice device;
  auto texture = device.CreateTexture(8, 4);
  device.Clear(0xFF123456u);
  device.Sprite().Begin();
  device.Sprite().SetTransform(Matrix2D::Scaling(2, 2));
  PointF p{1, 2};
  device.Sprite().Draw(*texture, nullptr, nullptr, &p, 0x80FFFFFFu);
  EXPECT_TRUE(device.InBatch());
  device.Sprite().End();
  ASSERT_EQ(device.Draws().size(), 1u);
  EXPECT_EQ(device.Draws()[0].source, (RectEdges{0, 0, 8, 4}));
  EXPECT_EQ(device.Draws()[0].position, p);
  EXPECT_EQ(device.Draws()[0].transform.m11, 2.f);
  EXPECT_EQ(device.ReadBackBuffer()[0], 0xFF123456u);
}

}  // namespace
}  // namespace platform
