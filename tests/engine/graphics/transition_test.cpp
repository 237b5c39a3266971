// The screen transition: its mask table, the wipe arithmetic, pixels of the
// start picture and of the screen (software renderer), the wipe's timeline,
// the capture of the back buffer and the failures that must not stop a wipe.
#include "engine/graphics/transition.h"

#include <set>

#include "engine/graphics/transition_masks.h"
#include "engine/graphics/wipe.h"
#include "engine/platform/log.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/platform/resource_pack.h"
#include "engine/util/random.h"
#include "tests/engine/graphics/fake_device.h"
#include "tests/support/test_support.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

namespace graphics {
namespace {

using testsupport::Sjis;

// A mask whose grey level is x mod 256, as a loose picture "./img/<name>".
void WriteGradientMask(const testsupport::TempDir& dir, const std::string& name) {
  // The grey level is the column mod 256, so columns 0, 256 and 512 all start at 0; for example x
  // = 357 has grey 101.
  std::vector<uint8_t> grey(640 * 480);
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>((i % 640) % 256);
  dir.Write("img/" + name, fixture::EncodePngGrey(640, 480, grey));
}

// The pixel at screen (x, y) of the start picture.
uint32_t BackPixel(const Transition& t, int x, int y) {
  // Finds the tile covering (x, y) and reads it through Lock; pitch is in bytes, so a row holds
  // pitch / 4 pixels.
  for (const TextureTile& tile : t.GetBackTexture().tiles) {
    if (x < tile.x || y < tile.y || x >= tile.x + tile.width || y >= tile.y + tile.height) continue;
    int pitch = 0;
    uint32_t* px = tile.texture->Lock(pitch);
    uint32_t v = px[static_cast<size_t>(y - tile.y) * static_cast<size_t>(pitch / 4) + static_cast<size_t>(x - tile.x)];
    tile.texture->Unlock();
    return v;
  }
  // Reached only when no tile covers the point.
  ADD_FAILURE() << "no tile at " << x << ", " << y;
  return 0;
}

// Steps a started wipe with `frameMs` frames until it is idle; the number of steps.
int RunToEnd(Transition& t, platform::SpriteBatch& sprite, int frameMs, int limit = 1000) {
  int steps = 0;
  // The limit stops a wipe that never reaches kIdle, so the test sees 1000 steps instead of
  // hanging.
  while (t.GetState() != Transition::State::kIdle && steps < limit) {
    t.Draw(sprite, frameMs);
    ++steps;
  }
  return steps;
}

TEST(TransitionMaskTable, FiftyNineMasksInOrderWithTheirEdges) {
  const auto& table = TransitionMaskTable();
  // Entries 0 to 26 are the numbered masks and 27 to 58 are tr01 to tr32, so tr<n> sits at index
  // 26 + n.
  ASSERT_EQ(table.size(), 59u);
  EXPECT_STREQ(table[0].name, "1-1.png");
  EXPECT_STREQ(table[6].name, "2-1.png");
  EXPECT_STREQ(table[24].name, "7-1.png");
  EXPECT_STREQ(table[26].name, "8-2.png");
  EXPECT_STREQ(table[27].name, "tr01.png");
  EXPECT_STREQ(table[58].name, "tr32.png");
  std::set<std::string> names, hard;
  for (const auto& e : table) {
    names.insert(e.name);
    // Every mask is either hard (softness 0) or softened by 64; the 21 hard ones are listed below.
    if (e.softness == 0.0f) hard.insert(e.name);
    else EXPECT_EQ(e.softness, 64.0f) << e.name;
  }
  EXPECT_EQ(names.size(), 59u);
  EXPECT_EQ(hard, (std::set<std::string>{"3-1.png",  "3-2.png",  "7-1.png",  "tr03.png", "tr04.png", "tr05.png",
                                         "tr06.png", "tr07.png", "tr08.png", "tr09.png", "tr10.png", "tr13.png",
                                         "tr14.png", "tr15.png", "tr16.png", "tr17.png", "tr19.png", "tr20.png",
                                         "tr21.png", "tr23.png", "tr25.png"}));
}

TEST(Wipe, LevelAndAlphaFollowTheMask) {
  struct Level {
    int elapsed, duration, level;
  };
  // The level is elapsed x 255 / duration, truncated: 200 x 255 / 400 = 127.5 gives 127, and 502
  // gives 320, past 255 because a soft mask at 255 only reaches alpha 0 at level 319; 258 x 255 =
  // 65790 is clamped to 65535.
  const Level levels[] = {{0, 400, 0},     {200, 400, 127}, {400, 400, 255}, {502, 400, 320},
                          {0, 0, 65535},   {5, -3, 65535},  // no positive duration: at the top at once
                          {258, 1, 65535}, {100000, 1, 65535}};  // clamped, never wrapped back into the wipe
  for (const Level& l : levels) EXPECT_EQ(WipeLevel(l.elapsed, l.duration), l.level) << l.elapsed << "/" << l.duration;

  struct Alpha {
    int mask, level;
    float softness;
    int alpha;
  };
  // With softness 0 alpha is 255 only where the mask exceeds the level; with softness s it is
  // (mask - level + s) x 255 / s clamped to 0..255, so mask 37 at level 100 gives 1 x 255 / 64 =
  // 3, and 90 at 100 with softness 20 gives 10 x 255 / 20 = 127.
  const Alpha alphas[] = {
      {0, 0, 0.0f, 0},     {1, 0, 0.0f, 255},    {100, 100, 0.0f, 0},  {101, 100, 0.0f, 255},
      {255, 255, 0.0f, 0}, {101, 100, 64.0f, 255}, {100, 100, 64.0f, 255}, {80, 100, 64.0f, 175},
      {37, 100, 64.0f, 3}, {36, 100, 64.0f, 0},  {35, 100, 64.0f, 0},  {0, 0, 64.0f, 255},
      {200, 400, 64.0f, 0}, {90, 100, 20.0f, 127},
  };
  for (const Alpha& a : alphas) {
    uint32_t pixel = 0x12345678u;
    const uint8_t mask = static_cast<uint8_t>(a.mask);
    ApplyWipeRow(&pixel, &mask, 1, a.level, a.softness);
    EXPECT_EQ(pixel >> 24, static_cast<uint32_t>(a.alpha)) << a.mask << " at " << a.level << " soft " << a.softness;
    EXPECT_EQ(pixel & 0xFFFFFFu, 0x345678u);  // the colour stays
  }
}

class TransitionPixels : public testsupport::HeadlessTest, public ::testing::WithParamInterface<float> {};

TEST_P(TransitionPixels, StartPictureAlphaAndScreenFollowTheFormula) {
  const float softness = GetParam();
  std::string error;
  // The offscreen software renderer lets ReadBackBuffer return the real composite of the start
  // picture over the cleared screen.
  auto device = platform::CreateOffscreenRenderDevice(error);
  ASSERT_TRUE(device) << error;
  ASSERT_EQ(device->RendererName(), "software");
  platform::SetRenderDevice(device.get());
  testsupport::TempDir dir;
  WriteGradientMask(dir, "grad.png");

  {
    Transition t;
    ASSERT_TRUE(t.Initialize());
    // 0x80 makes the start picture grey 0x808080, which BackPixel checks below under the computed
    // alpha.
    ASSERT_EQ(t.Fill(0x80), 0);
    ASSERT_EQ(t.LoadMask("grad.png"), 0);
    t.SetSoftness(softness);
    t.Start(false, 255);  // 1 ms per level
    platform::SpriteBatch& sprite = device->Sprite();
    sprite.Begin();
    t.Draw(sprite, 16);  // starts: level 0
    t.Draw(sprite, 16);  // held at level 0
    sprite.End();
    EXPECT_EQ(t.GetElapsed(), 0);
    device->Clear(0xFF0000FFu);  // the new scene: blue
    sprite.Begin();
    // Level 100 after 100 ms at 1 ms per level, since the two held frames added no time.
    t.Draw(sprite, 100);  // level 100
    sprite.End();
    ASSERT_EQ(t.GetState(), Transition::State::kRunning);

    const int s = WipeSoftness(softness);
    const float k = s > 0 ? 255.0f / softness : 0.0f;
    const std::vector<uint32_t> screen = device->ReadBackBuffer();
    // Columns on both sides of each edge: grey 36, 37 and 80 lie in the soft band below 100, 100
    // and 101 straddle the hard edge, and 256 + 101 repeats that in the second gradient period.
    for (int x : {0, 1, 35, 36, 37, 60, 80, 99, 100, 101, 102, 200, 254, 256 + 101, 256 + 110, 639}) {
      const int m = x % 256;
      const uint32_t alpha = WipeAlpha(m, 100, s, k);
      EXPECT_EQ(BackPixel(t, x, 240), alpha << 24 | 0x808080u) << "x " << x;
      // Over the screen: opaque grey where the start picture still holds, blue where it has gone.
      if (alpha == 255) {
        EXPECT_EQ(screen[240 * 640 + static_cast<size_t>(x)], 0xFF808080u) << "x " << x;
      } else if (alpha == 0) {
        EXPECT_EQ(screen[240 * 640 + static_cast<size_t>(x)], 0xFF0000FFu) << "x " << x;
      }
    }
    if (softness == 0.0f) {
      // The mask depends only on the column, so row 0 gives the same alphas as row 240.
      EXPECT_EQ(BackPixel(t, 100, 0) >> 24, 0u);
      EXPECT_EQ(BackPixel(t, 101, 0) >> 24, 255u);
    } else {
      EXPECT_EQ(BackPixel(t, 80, 0) >> 24, 175u);  // (80 - 100 + 64) x 255 / 64
    }
  }
  // The inner block has already destroyed t, so its textures were released while the device was
  // still registered.
  platform::SetRenderDevice(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Softness, TransitionPixels, ::testing::Values(0.0f, 64.0f));

class TransitionTimeline : public testsupport::HeadlessTest {
protected:
  // skip is static so the captureless Skip can be handed to SetSkipModeQuery; it is reset because
  // its value outlives each test.
  void SetUp() override { skip = false; }
  static bool Skip() { return skip; }
  static inline bool skip = false;
  testsupport::TempDir dir;
  testsupport::FakeDevice device;
};

TEST_F(TransitionTimeline, WipeEndsAfterItsLengthPlusTwoHeldFrames) {
  WriteGradientMask(dir, "tr27.png");
  struct Case {
    const char* what;
    int start;          // duration given to Start
    int defaultMs;      // default duration
    bool skipMode;
    int frameMs;
    int expectedSteps;  // the two held frames included
  };
  // tr27 is not a hard mask, so softness 64 applies; the 502 ms is where WipeLevel(elapsed, 400)
  // first reaches 320, since 501 gives 319.
  const Case cases[] = {
      {"400 ms, softness 64: about 502 ms", 400, 400, false, 16, 2 + 32},  // 32 x 16 = 512 >= 502
      {"skip mode: four times as fast", 400, 400, true, 16, 2 + 8},      // 8 x 64 = 512
      {"no duration: the default", 0, 400, false, 16, 2 + 32},
      {"default of 0 still ends", 0, 0, false, 16, 1},
      {"negative default still ends", -5, -20, false, 16, 1},
      {"one long frame past the end", 1, 400, false, 258, 3},
  };
  for (const Case& c : cases) {
    Transition t;
    t.SetSkipModeQuery(Skip);
    skip = c.skipMode;
    ASSERT_TRUE(t.Initialize());
    ASSERT_EQ(t.LoadMask("tr27.png"), 0);
    t.SetDefaultDuration(c.defaultMs);
    // A Start duration of 0 or below falls back to the default; when that is also 0 or below,
    // WipeLevel is 65535 at once and a single step ends the wipe.
    t.Start(false, c.start);
    EXPECT_EQ(t.GetState(), Transition::State::kStartRequested);
    // In the last case two held frames pass, and the one 258 ms frame carries the 1 ms wipe past
    // its end, giving 3 steps.
    EXPECT_EQ(RunToEnd(t, device.sprite, c.frameMs), c.expectedSteps) << c.what;
    EXPECT_EQ(t.GetState(), Transition::State::kIdle) << c.what;
    // Elapsed is back at 0 once the wipe ends.
    EXPECT_EQ(t.GetElapsed(), 0) << c.what;
  }
  // The step before the end is still running at 496 ms.
  Transition t;
  t.Initialize();
  t.LoadMask("tr27.png");
  t.Start(false, 400);
  // Two held frames, then 31 timed ones: 31 x 16 = 496 ms, still short of 502.
  for (int i = 0; i < 2 + 31; ++i) t.Draw(device.sprite, 16);
  EXPECT_EQ(t.GetState(), Transition::State::kRunning);
  EXPECT_EQ(t.GetElapsed(), 496);
}

TEST_F(TransitionTimeline, MissingMaskRunsItsTimeWithoutDrawing) {
  Transition t;
  ASSERT_TRUE(t.Initialize());
  // A missing mask returns 1 but keeps the name, and the wipe still runs.
  EXPECT_EQ(t.LoadMask("nothing.png"), 1);
  EXPECT_FALSE(t.HasMask());
  EXPECT_EQ(t.GetMaskName(), "nothing.png");
  t.Start(false, 400);
  EXPECT_EQ(t.Update(device.sprite, 16), 1);
  // Update took one step, so with RunToEnd's 33 the wipe lasts 34 steps, as many as with a mask,
  // while drawing nothing.
  EXPECT_EQ(RunToEnd(t, device.sprite, 16), 1 + 32);
  EXPECT_TRUE(device.sprite.draws.empty());

  // A corrupt picture fails the same way.
  dir.Write("img/bad.png", "\x89PNG\r\n\x1a\n truncated");
  EXPECT_EQ(t.LoadMask("bad.png"), 1);
}

TEST_F(TransitionTimeline, MasksFromThePicturePack) {
  std::vector<uint8_t> grey(640 * 480, 7);
  std::vector<uint8_t> small(320 * 2, 9);
  const auto mask = [](const char* name, int w, int h, uint8_t pixelSize, std::string bytes) {
    fixture::PackPicture p;
    p.name = name;
    p.info.width = static_cast<int16_t>(w);
    p.info.height = static_cast<int16_t>(h);
    p.info.pixelSize = pixelSize;
    p.bytes = std::move(bytes);
    return p;
  };
  const std::string full = fixture::EncodePngGrey(640, 480, grey);
  dir.Write("img.dat", fixture::MakePicturePackV1({
                           mask("full.png", 640, 480, 1, full),
                           mask("small.png", 320, 2, 1, fixture::EncodePngGrey(320, 2, small)),
                           mask("colour.png", 640, 480, 1, fixture::EncodePngRgb(640, 480, std::vector<uint32_t>(640 * 480))),
                           mask("wide.png", 700, 480, 1, fixture::EncodePngGrey(700, 480, std::vector<uint8_t>(700 * 480))),
                           mask("cut.png", 640, 480, 1, full.substr(0, full.size() / 2)),
                       }));
  platform::PackSet packs;
  ASSERT_TRUE(platform::OpenImagePack("img.dat", packs.img));
  packs.img.fileName = "img.dat";
  platform::SetPacks(&packs);
  struct Case {
    const char* name;
    int result;
  };
  // Grey masks up to 640 x 480 load, including the smaller 320 x 2; an RGB picture, one wider than
  // 640, a cut file and an absent name return 1 and leave no mask.
  for (const Case& c : {Case{"full.png", 0}, Case{"small.png", 0}, Case{"colour.png", 1}, Case{"wide.png", 1},
                        Case{"cut.png", 1}, Case{"absent.png", 1}}) {
    Transition t;
    EXPECT_EQ(t.LoadMask(c.name), c.result) << c.name;
    EXPECT_EQ(t.HasMask(), c.result == 0) << c.name;
  }
  // A loose file of the same name is not looked at while a pack is configured.
  WriteGradientMask(dir, "loose.png");
  Transition t;
  // While a pack is set only the pack is searched, so the loose gradient is found only after
  // SetPacks(nullptr).
  EXPECT_EQ(t.LoadMask("loose.png"), 1);
  platform::SetPacks(nullptr);
  EXPECT_EQ(t.LoadMask("loose.png"), 0);
}

TEST_F(TransitionTimeline, CaptureHoldsTheLastFrameAndRetriesOnFailure) {
  platform::OpenLog("system.log");
  Transition t;
  ASSERT_TRUE(t.Initialize());
  // Each pixel holds its own index, which fits in the low 24 bits (640 x 480 = 307200), so every
  // captured position can be checked exactly.
  for (size_t i = 0; i < device.sprite.backBuffer.size(); ++i) device.sprite.backBuffer[i] = 0xFF000000u | uint32_t(i);

  // Only a requested capture copies.
  EXPECT_EQ(t.CaptureBackBuffer(), 0);
  // Without a request the back texture still reads 0.
  EXPECT_EQ(BackPixel(t, 10, 10), 0u);

  // A tile that cannot be locked: still waiting, tried again next frame.
  auto tile = std::static_pointer_cast<testsupport::FakeTexture>(t.GetBackTexture().tiles[0].texture);
  tile->failLock = true;
  t.RequestCapture();
  // A failed lock returns 1 and keeps the request pending, so the next frame's call retries it.
  EXPECT_EQ(t.CaptureBackBuffer(), 1);
  EXPECT_EQ(t.GetState(), Transition::State::kCaptureRequested);
  tile->failLock = false;

  EXPECT_EQ(t.CaptureBackBuffer(), 0);
  EXPECT_EQ(t.GetState(), Transition::State::kCaptured);
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {123, 456}, {639, 479}}) {
    EXPECT_EQ(BackPixel(t, x, y), 0xFF000000u | uint32_t(y * 640 + x)) << x << ", " << y;
  }
  // Later frames do not change the held picture.
  device.Clear(0xFFFFFFFFu);
  // Once captured, a later call leaves the held picture as it was.
  t.CaptureBackBuffer();
  EXPECT_EQ(BackPixel(t, 123, 456), 0xFF000000u | uint32_t(456 * 640 + 123));
  // Draw does nothing until a start.
  t.Draw(device.sprite, 16);
  EXPECT_TRUE(device.sprite.draws.empty());

  // Fill(0): a black, transparent start picture.
  EXPECT_EQ(t.Fill(0), 0);
  EXPECT_EQ(BackPixel(t, 123, 456), 0u);
  platform::CloseLog();
  // The failed lock left no message about the back buffer in the log.
  EXPECT_EQ(dir.Read("system.log").find(Sjis("バックバッファ")), std::string::npos);
}

TEST_F(TransitionTimeline, NoBackTextureIsLoggedAndRandomStartTakesATableMask) {
  platform::OpenLog("system.log");
  // With no texture creatable Initialize fails and writes its message to the log.
  device.failTexturesAfter = 0;
  Transition t;
  EXPECT_FALSE(t.Initialize());
  platform::CloseLog();
  EXPECT_NE(dir.Read("system.log").find(Sjis("バックテクスチャの作成に失敗しました")), std::string::npos);

  utility::RandomGenerator random(1);  // first draw 41: the table's entry 41
  t.SetRandomSource(&random);
  t.Start(true, 100);
  t.Draw(device.sprite, 16);
  // Index 41 is tr15.png (index 27 is tr01), one of the hard masks, so softness becomes 0.
  EXPECT_EQ(t.GetMaskName(), "tr15.png");
  EXPECT_EQ(t.GetSoftness(), 0.0f);
  // The random start still runs although the back texture was never made.
  EXPECT_EQ(t.GetState(), Transition::State::kRunning);
}

}  // namespace
}  // namespace graphics
