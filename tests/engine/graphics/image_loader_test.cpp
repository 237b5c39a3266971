/*
 * Tests the image loader, which decodes movie frames and pictures and uploads them into tiled
 * textures. Movies are written as fixture files into a temporary directory or a pack. Each test
 * loads them into a TiledTexture and binds the texture to a loader. It then either calls RunTurn
 * itself on a loader that was never started, or lets the worker threads made by CreateImageLoaders
 * run. A ManualClock drives frame timing, so frame numbers move only with AdvanceMs. Results are
 * read back through UploadSequenceFrame or UploadImage, and through the pixels of the first and
 * last tile.
 */
#include "engine/graphics/image_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/graphics/tiled_texture.h"
#include "engine/platform/clock.h"
#include "engine/platform/resource_pack.h"
#include "tests/engine/graphics/fake_device.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"
#include "tools/fixture/tmi_writer.h"

namespace graphics {
namespace {

// Frames are 20 x 12, wider than the 16-pixel texture limit set in SetUp.
constexpr int kW = 20, kH = 12;

// Each frame gets its own opaque colour: red i * 20, green 0x33, blue 255 - i. Frame 9 is
// 0xFFB433F6.
uint32_t FrameColour(int i) { return 0xFF000000u | uint32_t(i * 20) << 16 | 0x3300u | uint32_t(255 - i); }
// Alpha for kind 12 frames: 5 for frame 0, 95 for frame 9.
uint8_t FrameAlpha(int i) { return uint8_t(i * 10 + 5); }

// Kind 12 movies carry a grey alpha plane for each frame; other kinds carry colour only. interval
// is the frame time in milliseconds.
fixture::TmiMovie Movie(int frames, int16_t kind, int16_t interval = 100) {
  fixture::TmiMovie movie;
  movie.interval = interval;
  movie.kind = kind;
  movie.width = kW;
  movie.height = kH;
  for (int i = 0; i < frames; ++i) {
    fixture::TmiFrame frame;
    frame.name = "frame" + std::to_string(i);
    frame.picture = fixture::EncodePngRgb(kW, kH, std::vector<uint32_t>(kW * kH, FrameColour(i)));
    if (kind == 12) frame.alpha = fixture::EncodePngGrey(kW, kH, std::vector<uint8_t>(kW * kH, FrameAlpha(i)));
    movie.frames.push_back(frame);
  }
  return movie;
}

// The colour of the texture's top-left and bottom-right pixels (they must agree).
uint32_t Shown(const TiledTexture& texture) {
  // Comparing the first tile's first pixel with the last tile's last pixel checks that the whole
  // frame was uploaded, across every tile.
  const TileGrid& grid = texture.GetGrid(0);
  auto& first = static_cast<testsupport::FakeTexture&>(*grid.tiles.front().texture);
  auto& last = static_cast<testsupport::FakeTexture&>(*grid.tiles.back().texture);
  const TextureTile& lastTile = grid.tiles.back();
  EXPECT_EQ(first.At(0, 0), last.At(lastTile.width - 1, lastTile.height - 1));
  return first.At(0, 0);
}

class ImageLoaderTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    device.limits = {16, 16, false};  // frames split into four tiles
    platform::SetClock(&clock);
  }
  void TearDown() override {
    // Loaders are destroyed before the clock and packs are unset, so no worker thread runs on past
    // them.
    DestroyImageLoaders();
    platform::SetClock(nullptr);
    platform::SetPacks(nullptr);
    testsupport::HeadlessTest::TearDown();
  }
  testsupport::TempDir dir;
  testsupport::FakeDevice device;
  platform::ManualClock clock;
};

TEST_F(ImageLoaderTest, MovieFramesFollowTheClock) {
  // A colour-only movie (kind 0) and one with alpha planes (kind 12) must play the same frames.
  for (int16_t kind : {int16_t(0), int16_t(12)}) {
    dir.Write("movie/run.tmi", fixture::EncodeTmi(Movie(10, kind)));
    TiledTexture texture;
    ASSERT_EQ(texture.LoadSequence("run.tmi", true), 0);
    EXPECT_EQ(texture.GetSequenceInfo().alphaFrames.size(), kind == 12 ? 10u : 0u);
    // At a 16-pixel limit, 20 columns need two tiles and 12 rows fit in one.
    EXPECT_EQ(texture.GetGrid(0).tileCount, 2);
    ImageLoader loader;  // never started: the test runs the worker's turns
    loader.SetSequence(texture);
    loader.Play();
    struct Step {
      uint32_t advanceMs;
      int frame;
      int state;
    };
    // advanceMs adds up. At 450 ms frame 4 shows (450 / 100, rounded down) and at 500 ms frame 5.
    // At 900 ms the last frame shows and the loader is idle; more time changes nothing.
    const Step steps[] = {{0, 0, ImageLoader::kPlaying}, {99, 0, ImageLoader::kPlaying},
                          {351, 4, ImageLoader::kPlaying}, {50, 5, ImageLoader::kPlaying},
                          {400, 9, ImageLoader::kIdle},  {1000, 9, ImageLoader::kIdle}};
    for (const auto& step : steps) {
      clock.AdvanceMs(step.advanceMs);
      loader.RunTurn();
      EXPECT_EQ(loader.GetCurrentFrame(), step.frame) << "kind " << kind << " +" << step.advanceMs;
      EXPECT_EQ(loader.GetRequestState(), step.state);
      // A decoded frame is ready to upload on every step, including after playback has ended.
      EXPECT_EQ(loader.UploadSequenceFrame(), 1);
      uint32_t want = FrameColour(step.frame);
      // For kind 12, the frame's alpha plane replaces the colour's opaque alpha byte.
      if (kind == 12) want = (want & 0x00FFFFFF) | uint32_t(FrameAlpha(step.frame)) << 24;
      EXPECT_EQ(Shown(texture), want) << "kind " << kind << " frame " << step.frame;
    }
    EXPECT_FALSE(loader.IsActive());
  }
}

TEST_F(ImageLoaderTest, OneFrameMovieEndsAtTheNextTurn) {
  dir.Write("movie/one.tmi", fixture::EncodeTmi(Movie(1, 0)));
  TiledTexture texture;
  ASSERT_EQ(texture.LoadSequence("one.tmi", true), 0);
  ImageLoader loader;
  loader.SetSequence(texture);
  loader.Play();
  loader.RunTurn();
  EXPECT_EQ(loader.GetCurrentFrame(), 0);
  EXPECT_TRUE(loader.IsReady());
  // The single frame shows after the first turn. The second turn returns the loader to idle, and
  // the frame can still be uploaded.
  loader.RunTurn();
  EXPECT_EQ(loader.GetRequestState(), ImageLoader::kIdle);
  EXPECT_EQ(loader.UploadSequenceFrame(), 1);
  EXPECT_EQ(Shown(texture), FrameColour(0));
}

TEST_F(ImageLoaderTest, FramesFromTheMoviePack) {
  fixture::TmiMovie movie = Movie(3, 12);
  fixture::PackPicture entry;
  entry.name = "snow_storm.tmi";
  entry.info = {movie.width, movie.height, 4, movie.kind, movie.interval, 3};
  // Offsets in a pack's frame index count from the entry's start; its index follows the 33-byte header.
  entry.bytes = fixture::EncodeTmiIndexAndData(movie, 33, 0);
  // A second entry with identical bytes but another name sits first in the pack, so finding the
  // right entry depends on the name alone.
  fixture::PackPicture other = entry;
  other.name = "other.tmi";
  dir.Write("movie.dat", fixture::MakePicturePackV2({other, entry}));
  platform::PackSet packs;
  ASSERT_TRUE(platform::OpenImagePack("movie.dat", packs.movie));
  packs.movie.fileName = "movie.dat";
  platform::SetPacks(&packs);

  TiledTexture texture;
  // Load, with no other call, finds the movie in the pack and names the texture after it.
  ASSERT_EQ(texture.Load("snow_storm.tmi"), 0);
  EXPECT_EQ(texture.GetName(), utility::String("snow_storm.tmi"));
  ImageLoader loader;
  loader.SetSequence(texture);
  loader.Play();
  // One millisecond and two turns are enough to decode frame 0 and have it ready to upload.
  clock.AdvanceMs(1);
  loader.RunTurn();
  loader.RunTurn();
  ASSERT_EQ(loader.UploadSequenceFrame(), 1);
  EXPECT_EQ(Shown(texture), (FrameColour(0) & 0x00FFFFFF) | uint32_t(FrameAlpha(0)) << 24);
  EXPECT_EQ(texture.Load("missing.tmi"), -1);
}

TEST_F(ImageLoaderTest, HostileMovieFilesFailCleanly) {
  std::string good = fixture::EncodeTmi(Movie(2, 12));
  // The frame index starts after the 33-byte header. Offset 29 holds the frame count.
  const size_t index = 33;
  // Overwrites bytes in a copy of the good file, keeping its length.
  auto with = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // The four bytes of v, in the machine's byte order.
  auto int32 = [](int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // Within the first index entry, 1 + 6 skips the name-length byte and the six-byte name frame0.
  // The cases then corrupt the size field there and the fields 8 and 16 bytes after it.
  const std::pair<const char*, std::string> cases[] = {
      {"wrong magic", with(0, "tmx ")},
      {"header cut short", good.substr(0, 20)},
      {"index cut short", good.substr(0, index + 10)},
      {"name length past the file", with(index, "\x7F") .substr(0, index + 60)},
      {"negative name length", with(index, "\x80")},
      {"frame count beyond the file", with(29, int32(1 << 28))},
      {"negative frame count", with(29, int32(-1))},
      {"frame data past the file", with(index + 1 + 6 + 8, int32(int32_t(good.size()) - 4))},
      {"negative frame size", with(index + 1 + 6, int32(-5))},
      {"alpha data past the file", with(index + 1 + 6 + 16, int32(0x7FFFFFF0))},
  };
  for (const auto& [what, bytes] : cases) {
    dir.Write("movie/bad.tmi", bytes);
    TiledTexture texture;
    // Each hostile file must fail the load and leave no sequence that could later play.
    EXPECT_EQ(texture.LoadSequence("bad.tmi", true), -1) << what;
    EXPECT_FALSE(texture.HasSequence()) << what;
    EXPECT_EQ(texture.PlaySequence(), -1) << what;
  }
  TiledTexture texture;
  EXPECT_EQ(texture.LoadSequence("missing.tmi", true), -1);
}

TEST_F(ImageLoaderTest, BrokenFramesKeepThePreviousFrame) {
  fixture::TmiMovie movie = Movie(3, 0);
  // Frame 1 is cut to 40 bytes so it cannot decode. Frame 2 is one column wider than the movie.
  movie.frames[1].picture = movie.frames[1].picture.substr(0, 40);
  movie.frames[2].picture = fixture::EncodePngRgb(kW + 1, kH, std::vector<uint32_t>((kW + 1) * kH, 0xFF0000FF));
  dir.Write("movie/broken.tmi", fixture::EncodeTmi(movie));
  TiledTexture texture;
  ASSERT_EQ(texture.LoadSequence("broken.tmi", true), 0);
  ImageLoader loader;
  loader.SetSequence(texture);
  loader.Play();
  // The clock passes the start times of frames 1 and 2, yet only frame 0 ever reaches the texture.
  for (uint32_t ms : {0u, 100u, 100u}) {
    clock.AdvanceMs(ms);
    loader.RunTurn();
    loader.UploadSequenceFrame();
    EXPECT_EQ(Shown(texture), FrameColour(0)) << "a frame that fails to decode (or has another size) is skipped";
  }
}

TEST_F(ImageLoaderTest, WorkerThreadsDecodeAndStop) {
  // In this test, loader 0 plays movies and loader 1 serves the asynchronous picture loads.
  CreateImageLoaders();
  ASSERT_NE(GetImageLoader(0), nullptr);
  ASSERT_NE(GetImageLoader(1), nullptr);
  EXPECT_TRUE(GetImageLoader(0)->Pause()) << "an idle loader needs no handshake";
  EXPECT_EQ(GetImageLoader(0)->GetRequestState(), ImageLoader::kIdle);
  dir.Write("img/roll.png", fixture::EncodePngRgb(40, 30, fixture::TestCard(40, 30)));
  dir.Write("movie/run.tmi", fixture::EncodeTmi(Movie(10, 12)));

  // A single picture, asynchronously, with its completion callback.
  int ended = 0;
  // The callback receives the data pointer given here. Each finished request, failed or not,
  // increments ended.
  GetImageLoader(1)->SetCompletionCallback(&ended, [](void* data) { ++*static_cast<int*>(data); });
  TiledTexture picture;
  EXPECT_EQ(picture.Load("roll.png", false, true, true), 0);
  // UploadImage returns 1 once the worker has finished a picture, so the test waits for that
  // rather than sleeping a fixed time.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return GetImageLoader(1)->UploadImage() == 1; }));
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(picture.HasPicture());
  EXPECT_EQ(picture.GetWidth(), 40);
  EXPECT_EQ(picture.GetName(), utility::String("")) << "an asynchronous load does not set the name";

  // A failed one still reports its end.
  EXPECT_EQ(picture.Load("missing.png", false, true, true), 0);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return GetImageLoader(1)->UploadImage() == 1; }));
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(picture.HasPicture());

  // A movie played to its end on the manual clock.
  TiledTexture movie;
  ASSERT_EQ(movie.Load("run.tmi"), 0);
  ASSERT_EQ(movie.PlaySequence(), 0);
  ImageLoader& loader0 = *GetImageLoader(0);
  // Frame times count from when playback began: 450 ms later the frame is 4.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return loader0.GetCurrentFrame() == 0; }));
  clock.AdvanceMs(450);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return loader0.GetCurrentFrame() == 4; }));
  // 1000 ms more passes the 900 ms end of ten 100 ms frames.
  clock.AdvanceMs(1000);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return loader0.GetRequestState() == ImageLoader::kIdle; }));
  loader0.UploadSequenceFrame();
  EXPECT_EQ(Shown(movie), (FrameColour(9) & 0x00FFFFFF) | uint32_t(FrameAlpha(9)) << 24);

  // Replayed, then reloaded and destroyed while playing: the loader lets go of it first.
  {
    TiledTexture other;
    ASSERT_EQ(other.Load("run.tmi"), 0);
    ASSERT_EQ(other.PlaySequence(), 0);
    // Playing twice in a row restarts the same movie.
    ASSERT_EQ(other.PlaySequence(), 0);
    // Twenty 30 ms steps let the worker move through frames while this thread keeps uploading.
    for (int i = 0; i < 20; ++i) {
      clock.AdvanceMs(30);
      loader0.UploadSequenceFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Loading a picture over a playing movie drops the sequence.
    ASSERT_EQ(other.Load("roll.png"), 0);
    EXPECT_FALSE(other.HasSequence());
    ASSERT_EQ(other.Load("run.tmi"), 0);
    ASSERT_EQ(other.PlaySequence(), 0);
    TiledTexture pending;
    // This request is still queued on loader 1 when the block ends and both textures are
    // destroyed.
    EXPECT_EQ(pending.Load("roll.png", false, true, true), 0);
  }
  // With both textures gone, loader 0 still has a frame to upload, while loader 1 has nothing.
  EXPECT_EQ(loader0.UploadSequenceFrame(), 1);
  EXPECT_EQ(GetImageLoader(1)->UploadImage(), 0) << "the destroyed texture's request was dropped";
  DestroyImageLoaders();
  EXPECT_EQ(GetImageLoader(0), nullptr);
  // A second DestroyImageLoaders, on loaders already destroyed, must do no harm; TearDown calls it
  // once more.
  DestroyImageLoaders();
}

}  // namespace
}  // namespace graphics
