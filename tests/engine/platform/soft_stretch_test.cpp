// The stretched copy gives, pixel for pixel, what pixman's bilinear scale
// with pad repeat gave for the same source and destination: the filter every
// scaled sprite of the software renderer was drawn with before.
#include <pixman.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/platform/soft_compositor.h"

namespace platform::soft {
namespace {

// The former stretch, kept here as the reference.
void PixmanStretch(const PixelView& target, const PixelView& texture, const RectEdges& source, const Rect& dest) {
  // Finds what part of the source lies inside the texture (cut) and where that part lands, then
  // draws only the shown part of it with pixman; an empty destination or a source wholly outside
  // the texture draws nothing.
  RectEdges cut, shown;
  if (dest.width <= 0 || dest.height <= 0 || !IntersectRects(source, {0, 0, texture.width, texture.height}, cut)) return;
  // Source texels per destination pixel; pixman's transform maps each destination pixel back into
  // the source by these factors.
  const double sx = static_cast<double>(source.Width()) / dest.width;
  const double sy = static_cast<double>(source.Height()) / dest.height;
  // The cut's place in the destination is its offset from the source, divided by the scale and
  // rounded. Example: source left -5, width 50, into 55 pixels gives sx = 50/55; cut.left 0 lands
  // 5 / (50/55) = 5.5, rounded to 6 pixels in, and 37 texels span lround(40.7) = 41 pixels.
  const Rect to{dest.x + static_cast<int>(std::lround((cut.left - source.left) / sx)),
                dest.y + static_cast<int>(std::lround((cut.top - source.top) / sy)),
                static_cast<int>(std::lround(cut.Width() / sx)), static_cast<int>(std::lround(cut.Height() / sy))};
  if (!IntersectRects(to.GetEdges(), {0, 0, target.width, target.height}, shown)) return;
  // The texel offset, within the cut, of the first shown pixel, so clipping at the screen's edge
  // does not shift the picture.
  const double u0 = (shown.left - to.x) * sx, v0 = (shown.top - to.y) * sy;
  // A pixman image over a part of a view's own pixels; the row pitch stays the view's, so the
  // first pixel is offset by whole rows of pitch / 4 words.
  const auto wrap = [](const PixelView& view, const RectEdges& part) {
    uint32_t* first = view.pixels + part.top * (view.pitchBytes / 4) + part.left;
    return std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, part.Width(), part.Height(), first, view.pitchBytes),
        &pixman_image_unref);
  };
  auto dst = wrap(target, shown);
  // Wrapping the cut alone makes pad repeat stretch the cut's edge texels rather than read texels
  // beyond it.
  auto src = wrap(texture, cut);
  pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_PAD);
  // The 16.16 fixed-point matrix from destination pixel to source texel: u = sx * x + u0, v = sy *
  // y + v0.
  pixman_transform_t m{{{pixman_double_to_fixed(sx), 0, pixman_double_to_fixed(u0)},
                        {0, pixman_double_to_fixed(sy), pixman_double_to_fixed(v0)},
                        {0, 0, pixman_fixed_1}}};
  pixman_image_set_transform(src.get(), &m);
  pixman_image_composite32(PIXMAN_OP_OVER, src.get(), nullptr, dst.get(), 0, 0, 0, 0, 0, 0, shown.Width(),
                           shown.Height());
}

// A 37 x 29 premultiplied texture in rows of 40 words: a clear border two
// texels wide, a clear hole, an opaque band and noise of every alpha, so
// runs of clear, opaque and translucent texels all meet the filter.
class StretchTest : public ::testing::Test {
protected:
  // The pitch exceeds the width, so each row ends in three words that no texel uses.
  static constexpr int kTexW = 37, kTexH = 29, kTexPitch = 40, kScreenW = 96, kScreenH = 80;

  // Those padding words keep this fill, and no loop below overwrites them.
  StretchTest() : texture(kTexPitch * kTexH, 0xDEADBEEFu) {
    std::mt19937 random(11);
    for (int y = 0; y < kTexH; ++y) {
      for (int x = 0; x < kTexW; ++x) {
        uint32_t straight = random();
        // The two-texel border and the hole lose their alpha; rows below 21 become fully opaque.
        if (x < 2 || y < 2 || x >= kTexW - 2 || y >= kTexH - 2 || (x > 20 && x < 26 && y > 10 && y < 16)) {
          straight &= 0x00FFFFFFu;
        } else if (y > 20) {
          straight |= 0xFF000000u;
        }
        // Modulating by opaque white leaves the colour as it is, so this stores the texel
        // premultiplied.
        PremultiplyModulated(&straight, 1, 0xFFFFFFFFu, &texture[static_cast<size_t>(y) * kTexPitch + x]);
      }
    }
  }
  PixelView Texture() { return {texture.data(), kTexW, kTexH, kTexPitch * 4}; }

  // Both stretches over the same random background; true when every pixel matches.
  ::testing::AssertionResult Matches(const RectEdges& source, const Rect& dest) {
    std::vector<uint32_t> ours(kScreenW * kScreenH), theirs;
    // Each destination seeds its own background, so cases differ yet repeat from run to run.
    std::mt19937 random(static_cast<uint32_t>(dest.x * 7 + dest.width));
    for (uint32_t& p : ours) p = random();
    theirs = ours;
    StretchRect({ours.data(), kScreenW, kScreenH, kScreenW * 4}, Texture(), source, dest);
    PixmanStretch({theirs.data(), kScreenW, kScreenH, kScreenW * 4}, Texture(), source, dest);
    for (int i = 0; i < kScreenW * kScreenH; ++i) {
      // Reports only the first differing pixel, with its coordinates.
      if (ours[i] != theirs[i]) {
        return ::testing::AssertionFailure() << "pixel (" << i % kScreenW << ", " << i / kScreenW << "): " << std::hex
                                             << ours[i] << " instead of " << theirs[i];
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::vector<uint32_t> texture;
};

TEST_F(StretchTest, GivesThePixelsOfPixmansBilinearScale) {
  struct Case {
    const char* what;
    RectEdges source;
    Rect dest;
  };
  const Case cases[] = {
      {"wider and flatter", {0, 0, 37, 29}, {5, 7, 46, 23}},
      {"narrower and taller", {0, 0, 37, 29}, {3, 2, 30, 36}},
      {"doubled", {0, 0, 37, 29}, {10, 10, 74, 58}},
      {"a third", {0, 0, 37, 29}, {40, 40, 12, 10}},
      {"one pixel", {0, 0, 37, 29}, {50, 50, 1, 1}},
      {"two texels over the screen", {17, 13, 19, 15}, {0, 0, 96, 80}},
      {"an inner piece", {4, 3, 30, 25}, {11, 9, 40, 17}},
      {"off the left and top", {0, 0, 37, 29}, {-13, -9, 47, 38}},
      {"off the right and bottom", {0, 0, 37, 29}, {71, 60, 45, 31}},
      {"past every edge", {0, 0, 37, 29}, {-20, -30, 140, 130}},
      {"a source past the texture", {-5, -3, 45, 35}, {8, 6, 55, 41}},
      {"the opaque band alone", {3, 21, 34, 27}, {0, 50, 77, 25}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Matches(c.source, c.dest)) << c.what;
}

TEST_F(StretchTest, MatchesOverASweepOfScalesAndPlaces) {
  std::mt19937 random(5);
  const auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int n = 0; n < 300; ++n) {
    // Sources start up to three texels before the texture and, with right edges up to 40 and
    // bottoms up to 32, may pass its far edges.
    const int left = between(-3, 30), top = between(-3, 22);
    const RectEdges source{left, top, left + between(1, 40 - left), top + between(1, 32 - top)};
    // Destinations may begin off the screen or run past its far edges.
    const Rect dest{between(-60, 90), between(-50, 75), between(1, 150), between(1, 120)};
    ASSERT_TRUE(Matches(source, dest)) << "case " << n;
  }
}

}  // namespace
}  // namespace platform::soft
