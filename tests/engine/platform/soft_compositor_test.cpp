// The software compositor over plain memory: modulation, placement under a
// transform, and the quads it must refuse.
#include "engine/platform/soft_compositor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace platform::soft {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

TEST(SoftCompositor, PremultipliesWithTheModulatingColour) {
  struct Case {
    uint32_t pixel, argb, expected;
  };
  const Case cases[] = {
      {0xFF336699u, 0xFFFFFFFFu, 0xFF336699u},  // untouched
      {0x80FF0000u, 0xFFFFFFFFu, 0x80800000u},  // straight half red becomes premultiplied
      {0xFFFFFFFFu, 0x80FFFFFFu, 0x80808080u},  // faded by the colour's alpha
      {0xFFFFFFFFu, 0xFF804020u, 0xFF804020u},  // tinted
      {0x80FFFFFFu, 0x80FF8000u, 0x40402000u},  // both: alpha 128 * 128 / 255 = 64
      {0x00FFFFFFu, 0xFFFFFFFFu, 0u},           // colour under a clear pixel is dropped
  };
  for (const Case& c : cases) {
    uint32_t out = 1;
    PremultiplyModulated(&c.pixel, 1, c.argb, &out);
    EXPECT_EQ(out, c.expected) << std::hex << c.pixel << " x " << c.argb;
  }
}

// A 40 x 20 card, red on the left and white on the right, with a green
// column beyond it in the texture that a source rectangle must keep out.
class CompositeTest : public ::testing::Test {
protected:
  CompositeTest() : screen(200u * 200u, kBlack), card(41u * 20u) {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 41; ++x) card[static_cast<size_t>(y) * 41 + x] = x == 40 ? kGreen : x < 20 ? kRed : kWhite;
  }
  PixelView Screen() { return {screen.data(), 200, 200, 800}; }
  PixelView Card() { return {card.data(), 41, 20, 41 * 4}; }
  void Draw(const Matrix2D& m, RectEdges source = {0, 0, 40, 20}) { CompositeQuad(Screen(), Card(), source, {}, m); }
  uint32_t At(int x, int y) const { return screen[static_cast<size_t>(y) * 200 + x]; }
  bool Untouched() const {
    for (uint32_t p : screen)
      if (p != kBlack) return false;
    return true;
  }

  std::vector<uint32_t> screen;
  std::vector<uint32_t> card;
};

TEST_F(CompositeTest, PlacesTheCardUnderEachTransform) {
  const float quarter = 3.14159265f / 2;
  struct Probe {
    int x, y;
    uint32_t argb;
  };
  struct Case {
    const char* name;
    Matrix2D m;
    std::vector<Probe> probes;
  };
  const Case cases[] = {
      {"moved", Matrix2D::Translation(10, 10),
       {{10, 10, kRed}, {29, 29, kRed}, {30, 10, kWhite}, {49, 29, kWhite}, {50, 10, kBlack}, {9, 10, kBlack}}},
      {"a quarter turn hangs it left of and below the point", Matrix2D::RotationZ(quarter) * Matrix2D::Translation(100, 100),
       {{95, 101, kRed}, {81, 119, kRed}, {95, 121, kWhite}, {95, 141, kBlack}, {101, 110, kBlack}}},
      {"mirrored", Matrix2D::Scaling(-1, 1) * Matrix2D::Translation(100, 0),
       {{99, 5, kRed}, {80, 5, kRed}, {79, 5, kWhite}, {60, 5, kWhite}, {59, 5, kBlack}, {100, 5, kBlack}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(screen.begin(), screen.end(), kBlack);
    Draw(c.m);
    for (const Probe& p : c.probes) EXPECT_EQ(At(p.x, p.y), p.argb) << p.x << ", " << p.y;
  }
}

TEST_F(CompositeTest, ASourcePastTheTextureIsCutWithoutMoving) {
  Draw(Matrix2D::Scaling(-1, 1) * Matrix2D::Translation(100, 0), {20, -5, 45, 20});
  // The white half, mirrored: texel column 20 lands at 99, column 39 at 80,
  // the green column 40 at 79; rows start at 5 where the texture does.
  EXPECT_EQ(At(99, 5), kWhite);
  EXPECT_EQ(At(80, 24), kWhite);
  EXPECT_EQ(At(79, 5), kGreen);
  EXPECT_EQ(At(99, 4), kBlack);
  EXPECT_EQ(At(78, 5), kBlack);
}

// Stretched: the edge texels reach the edges of the destination, and texels
// beside the source (the green column) stay out.
TEST_F(CompositeTest, AStretchFillsItsRectangleWithTheSourceOnly) {
  StretchRect(Screen(), Card(), {20, 0, 40, 20}, {10, 10, 60, 60});
  for (int i = 10; i < 70; ++i) {
    EXPECT_EQ(At(i, 10), kWhite) << i;
    EXPECT_EQ(At(69, i), kWhite) << i;
  }
  EXPECT_EQ(At(9, 10), kBlack);
  EXPECT_EQ(At(70, 69), kBlack);
  EXPECT_EQ(At(69, 70), kBlack);
  // Red then white, doubled; a source past the texture's bottom shrinks its destination.
  std::fill(screen.begin(), screen.end(), kBlack);
  StretchRect(Screen(), Card(), {0, 0, 40, 40}, {0, 100, 80, 80});
  EXPECT_EQ(At(0, 100), kRed);
  EXPECT_EQ(At(38, 139), kRed);
  EXPECT_EQ(At(41, 100), kWhite);
  EXPECT_EQ(At(79, 139), kWhite);
  EXPECT_EQ(At(40, 140), kBlack);
}

// A part of the picture composed again alone: each draw with a clip writes
// exactly the pixels the whole draw writes inside it, and nothing outside.
TEST(SoftCompositor, AClippedDrawWritesTheWholeDrawsPixelsInsideTheClipOnly) {
  constexpr int kSide = 120;
  std::vector<uint32_t> texels(37u * 23u);
  for (size_t i = 0; i < texels.size(); ++i) {
    // Opaque and half-clear texels, premultiplied (no channel above the alpha).
    const auto colour = static_cast<uint32_t>(i * 2654435761u >> 8) & 0x7F7F7Fu;
    texels[i] = (i % 3 == 0 ? 0xFF000000u : 0x80000000u) | colour;
  }
  const PixelView texture{texels.data(), 37, 23, 37 * 4};
  const RectEdges source{2, 1, 35, 23};
  struct Draw {
    const char* name;
    std::function<void(const PixelView&, const RectEdges*)> draw;
  };
  const Draw draws[] = {
      {"copied", [&](const PixelView& t, const RectEdges* c) { CopyRect(t, texture, source, {21, 17}, c); }},
      {"stretched", [&](const PixelView& t, const RectEdges* c) { StretchRect(t, texture, source, {7, 9, 97, 61}, c); }},
      {"shrunk", [&](const PixelView& t, const RectEdges* c) { StretchRect(t, texture, source, {30, 40, 21, 13}, c); }},
      {"turned", [&](const PixelView& t, const RectEdges* c) {
         CompositeQuad(t, texture, source, {-16, -11}, Matrix2D::RotationZ(0.7f) * Matrix2D::Scaling(2.3f, 1.7f) *
                                                           Matrix2D::Translation(60.25f, 55.5f), c);
       }},
      {"mirrored", [&](const PixelView& t, const RectEdges* c) {
         CompositeQuad(t, texture, source, {0, 0}, Matrix2D::Scaling(-3, 2) * Matrix2D::Translation(110.5f, 8), c);
       }},
  };
  const RectEdges clips[] = {{0, 0, kSide, kSide}, {33, 20, 34, 21}, {10, 30, 77, 59}, {61, 0, 120, 47},
                             {50, 50, 51, 120}, {-5, -5, 13, 200}};
  std::vector<uint32_t> background(kSide * kSide);
  for (size_t i = 0; i < background.size(); ++i) background[i] = 0xFF000000u | static_cast<uint32_t>(i * 77);
  for (const Draw& d : draws) {
    std::vector<uint32_t> whole = background;
    d.draw({whole.data(), kSide, kSide, kSide * 4}, nullptr);
    ASSERT_NE(whole, background) << d.name;
    for (const RectEdges& clip : clips) {
      std::vector<uint32_t> part = background;
      d.draw({part.data(), kSide, kSide, kSide * 4}, &clip);
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
          const size_t i = static_cast<size_t>(y) * kSide + static_cast<size_t>(x);
          ASSERT_EQ(part[i], inside ? whole[i] : background[i])
              << d.name << " clipped to " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom
              << " at " << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(CompositeTest, FlatFarOrBrokenQuadsDrawNothing) {
  const Matrix2D cases[] = {
      Matrix2D::Scaling(0, 1),
      Matrix2D::Scaling(1e-7f, 1e-7f),
      Matrix2D::Translation(1e30f, 0),
      Matrix2D::Translation(-5000, 100),
      Matrix2D{NAN, 0, 0, 1, 0, 0},
      Matrix2D::Scaling(INFINITY, 1),
  };
  for (const Matrix2D& m : cases) Draw(m);
  Draw(Matrix2D::Identity(), {50, 0, 60, 20});  // a source wholly outside the texture
  for (const Rect& r : {Rect{0, 0, 0, 10}, Rect{-1000000, 0, 1, 10}, Rect{0, -2000000, 10, 1000000}, Rect{300, 0, 10, 10}}) {
    StretchRect(Screen(), Card(), {0, 0, 40, 20}, r);
  }
  EXPECT_TRUE(Untouched());
}

}  // namespace
}  // namespace platform::soft
