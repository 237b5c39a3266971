/*
 * Keeps the start picture in a tile grid and a 640 x 480 byte mask, and on each wipe step rewrites
 * every start-picture pixel's alpha from the mask, then draws the grid over the frame.
 * RequestCapture and CaptureFromDevice move the state from kIdle to kCaptureRequested to
 * kCaptured. Start and Update move it from kStartRequested to kRunning and back to kIdle, and Draw
 * only forwards to Update in those two states. Masks come from loose files or from the img pack,
 * depending on whether the pack has a file name. The level that elapsed time maps to comes from
 * wipe.cpp.
 */
#include "engine/graphics/transition.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "engine/graphics/transition_masks.h"
#include "engine/graphics/wipe.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/image_decode.h"
#include "engine/platform/log.h"
#include "engine/platform/resource_pack.h"
#include "engine/util/random.h"
#include "engine/util/sjis.h"

namespace graphics {
namespace {

// Screen and mask size; Columns, Rows and the mask's row stride below all depend on these two.
constexpr int kWidth = platform::kMaskWidth;
constexpr int kHeight = platform::kMaskHeight;

void Log(const utility::String& text) { platform::WriteLog(text.View()); }

// Runs `f(tile, pixels, pitchWords)` on every locked tile; false at the first tile that cannot be locked.
template <typename F>
bool ForEachLockedTile(TileGrid& grid, F&& f) {
  for (TextureTile& tile : grid.tiles) {
    if (!tile.texture) return false;
    int pitch = 0;
    uint32_t* pixels = tile.texture->Lock(pitch);
    // A failed lock ends the walk; tiles already visited keep their changes and later tiles are
    // not touched.
    if (pixels == nullptr) return false;
    // Lock reports the pitch in bytes; dividing by 4 gives the row stride in 32-bit pixels, e.g. a
    // pitch of 1024 bytes gives 256 words per row.
    f(tile, pixels, static_cast<size_t>(pitch) / 4);
    // Each tile is unlocked before the next is locked, so at most one tile is locked at a time.
    tile.texture->Unlock();
  }
  return true;
}

// The part of a tile that lies on the 640 x 480 screen.
int Columns(const TextureTile& tile) { return std::clamp(std::min(tile.width, kWidth - tile.x), 0, kWidth); }
// E.g. a tile at y 448 with height 64 gives min(64, 32) = 32 rows; a tile starting at or past 480
// gives 0.
int Rows(const TextureTile& tile) { return std::clamp(std::min(tile.height, kHeight - tile.y), 0, kHeight); }

}  // namespace

// The generator of its own is seeded from std::time, cast to 32 bits.
Transition::Transition() : ownRandom_(static_cast<uint32_t>(std::time(nullptr))) {}

Transition::~Transition() { ReleaseTextures(); }

bool Transition::Initialize() { return CreateBackTexture(); }

bool Transition::CreateBackTexture() {
  // CreateTileGrid reports success as 0; any other value is logged and becomes false.
  if (CreateTileGrid(back_, kWidth, kHeight) != 0) {
    Log(SJ("バックテクスチャの作成に失敗しました"));
    return false;
  }
  return true;
}

int Transition::LoadMask(const utility::String& name) {
  // The name is recorded and the old mask freed before loading, so a failed load leaves HasMask
  // false and a wipe then runs its time with Update returning 1.
  maskName_ = name;
  mask_.clear();
  mask_.shrink_to_fit();
  // An img pack with no file name selects "./img/" files; otherwise the pack's index is searched.
  return platform::GetPacks().img.fileName.IsEmpty() ? LoadLooseMask(name) : LoadPackMask(name);
}

int Transition::LoadLooseMask(const utility::String& name) {
  const utility::String path = "./img/" + name;
  auto bytes = platform::ReadWholeFile(path.View());
  // A missing or unreadable file and a failed PNG decode both give 1.
  if (!bytes) return 1;
  return platform::DecodePng(bytes->data(), bytes->size(), mask_) ? 0 : 1;
}

int Transition::LoadPackMask(const utility::String& name) {
  const platform::ImagePack& pack = platform::GetPacks().img;
  auto found = pack.index.find(name.Bytes());
  // A missing entry, an entry with data offset 0 or a pack without an open file all count as not
  // found.
  if (found == pack.index.end() || found->second.dataOffset == 0 || !pack.file) return 1;
  const platform::PictureEntry& entry = found->second;
  const int width = entry.header.width;
  const int height = entry.header.height;
  // One byte per pixel, no larger than the screen.
  if (width <= 0 || height <= 0 || width > kWidth || height > kHeight) return 1;
  // One byte per pixel, e.g. a 320 x 240 picture needs 76800 bytes.
  std::vector<uint8_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height));
  try {
    if (!platform::ReadPackImage(*pack.file, entry.dataOffset, entry.storedSize, picture.data(), picture.size(), 1)) {
      return 1;
    }
  } catch (...) {
    return 1;
  }
  // A smaller picture keeps its rows at the screen's stride; the rest stays 0.
  mask_.assign(static_cast<size_t>(kWidth) * kHeight, 0);
  // E.g. a 320-wide picture puts row y at mask_[y * 640], filling columns 0..319; columns 320..639
  // and rows past its height stay 0.
  for (int y = 0; y < height; ++y) {
    std::memcpy(&mask_[static_cast<size_t>(y) * kWidth], &picture[static_cast<size_t>(y) * width],
                static_cast<size_t>(width));
  }
  return 0;
}

int Transition::Fill(uint8_t value) {
  const bool ok = ForEachLockedTile(back_, [&](const TextureTile& tile, uint32_t* pixels, size_t pitch) {
    // Rows are addressed by the locked pitch; the alpha byte set here is overwritten by the next
    // Update from the mask.
    for (int r = 0; r < tile.height; ++r) std::memset(pixels + r * pitch, value, static_cast<size_t>(tile.width) * 4);
  });
  return ok ? 0 : 1;
}

int Transition::CaptureBackBuffer() {
  platform::RenderDevice* device = platform::GetRenderDevice();
  // Without a render device nothing is captured and 0 is returned, leaving the state as it was.
  return device ? CaptureFromDevice(*device) : 0;
}

int Transition::CaptureFromDevice(platform::RenderDevice& device) {
  // In any other state this is a no-op returning 0, so the frame may call it at the end of every
  // frame.
  if (state_ != State::kCaptureRequested) return 0;
  const std::vector<uint32_t> frame = device.ReadBackBuffer();
  if (frame.empty()) {
    Log(SJ("バックバッファサーフェイスの取得に失敗"));
    return 1;
  }
  // Only a full 640 x 480 frame is accepted, because the copy below indexes it with a row stride
  // of kWidth.
  if (frame.size() != static_cast<size_t>(kWidth) * kHeight) {
    Log(SJ("バックサーフェースはロックに失敗"));
    return 1;
  }
  const bool ok = ForEachLockedTile(back_, [&](const TextureTile& tile, uint32_t* pixels, size_t pitch) {
    const int columns = Columns(tile);
    for (int r = 0; r < Rows(tile); ++r) {
      // E.g. row 3 of a tile at (256, 256) starts at frame index 259 * 640 + 256.
      std::memcpy(pixels + r * pitch, &frame[static_cast<size_t>(tile.y + r) * kWidth + tile.x],
                  static_cast<size_t>(columns) * 4);
    }
  });
  // A lock failure keeps kCaptureRequested, so the capture is tried again at the next frame's end.
  if (!ok) return 1;
  state_ = State::kCaptured;
  elapsed_ = 0;
  return 0;
}

void Transition::Start(bool random, int durationMs) {
  state_ = State::kStartRequested;
  random_ = random;
  // The default is read now, e.g. Start(false, 0) with the default 400 gives a 400 ms wipe even if
  // SetDefaultDuration changes it later.
  duration_ = durationMs > 0 ? durationMs : defaultDuration_;
}

void Transition::Draw(platform::SpriteBatch& sprite, int frameMs) {
  if (state_ == State::kStartRequested || state_ == State::kRunning) Update(sprite, frameMs);
}

int Transition::Update(platform::SpriteBatch& sprite, int frameMs) {
  // The step that consumes a start resets the clock, and the step after it only clears
  // firstFrame_, so the first two drawn steps both sit at elapsed 0.
  if (state_ == State::kStartRequested) {
    if (random_) {
      // Index = Next() % 59, from the borrowed generator when set, else ownRandom_; the entry's
      // softness replaces any set by SetSoftness.
      const auto& entry = TransitionMaskTable()[static_cast<size_t>((randomSource_ ? *randomSource_ : ownRandom_).Next()) % kTransitionMaskCount];
      softness_ = entry.softness;
      LoadMask(entry.name);
    }
    firstFrame_ = true;
    elapsed_ = 0;
    state_ = State::kRunning;
  } else if (firstFrame_) {
    firstFrame_ = false;
  } else {
    // Skip mode multiplies the step by 4, e.g. 16 ms becomes 64; the 64-bit sum is clamped to
    // 0..INT_MAX so elapsed cannot wrap.
    const int64_t step = int64_t{frameMs} * (skipMode_ && skipMode_() ? 4 : 1);
    elapsed_ = static_cast<int>(std::clamp<int64_t>(int64_t{elapsed_} + step, 0, 0x7FFFFFFF));
  }

  const int level = WipeLevel(elapsed_, duration_);
  // At level softness + 256, even mask level 255 lies below level - s and gets alpha 0; e.g.
  // softness 64 over 400 ms needs level 320, reached at elapsed 502 ms.
  if (level > WipeSoftness(softness_) + 255) {
    elapsed_ = duration_;
    state_ = State::kIdle;
  }
  int result = 0;
  // Without a mask the step is still timed but nothing is drawn, and 1 is returned.
  if (mask_.empty()) {
    result = 1;
  } else {
    const bool ok = ForEachLockedTile(back_, [&](const TextureTile& tile, uint32_t* pixels, size_t pitch) {
      const int columns = Columns(tile);
      for (int r = 0; r < Rows(tile); ++r) {
        ApplyWipeRow(pixels + r * pitch, &mask_[static_cast<size_t>(tile.y + r) * kWidth + tile.x],
                     static_cast<size_t>(columns), level, softness_);
      }
    });
    if (ok) {
      // Identity transform, so the grid is drawn at screen coordinates with no scale or rotation.
      sprite.SetTransform(platform::Matrix2D::Identity());
      const platform::PointF origin{0, 0};
      // Drawn with an opaque white colour, so the tiles' own alpha carries the wipe.
      DrawTileGrid(sprite, back_, {0, 0, kWidth, kHeight}, nullptr, &origin, 0xFFFFFFFFu);
    }
  }
  // Once idle, elapsed reads 0 until the next capture or start.
  if (state_ == State::kIdle) elapsed_ = 0;
  return result;
}

void Transition::ReleaseTextures() {
  // The mask name is kept; only the tiles and the mask's memory are given back.
  ReleaseTileGrid(back_);
  mask_.clear();
  mask_.shrink_to_fit();
}

}  // namespace graphics
