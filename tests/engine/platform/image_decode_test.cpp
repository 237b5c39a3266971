/*
 * Tests the image reader and decoders against PNG and JPEG files built by the fixture writer.
 * ReadImageSize is fed whole files and hand-built JPEG marker streams. DecodeImageFromMemory is
 * checked for straight-alpha BGRA from each PNG kind, opaque BGRA from JPEG, one-byte grey output,
 * an exact buffer size, and failure on cut or damaged data. DecodePng must give a fixed-size grey
 * mask, zero-filled past a small picture and cropped from a large one, and must leave the caller's
 * vector untouched when it fails.
 */
#include "engine/platform/image_decode.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tools/fixture/image_writer.h"

namespace platform {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Decodes to BGRA words (ARGB as little-endian words); empty on failure.
std::vector<uint32_t> DecodeArgb(const std::string& file, int width, int height) {
  // Every pixel starts as a fill value, so any pixel the decoder leaves unwritten shows up in the
  // comparison.
  std::vector<uint32_t> pixels(size_t(width) * height, 0xDEADBEEF);
  // The capacity is the buffer's byte count, and the last argument asks for four bytes per pixel.
  if (!DecodeImageFromMemory(reinterpret_cast<const uint8_t*>(file.data()), file.size(),
                             reinterpret_cast<uint8_t*>(pixels.data()), pixels.size() * 4, 4)) {
    return {};
  }
  return pixels;
}

// Puts the JPEG start-of-image marker FF D8 in front of the given segments.
std::string Jfif(std::vector<uint8_t> afterSoi) {
  std::string s = "\xFF\xD8";
  s.append(afterSoi.begin(), afterSoi.end());
  return s;
}

TEST(ReadImageSize, HeadersOfBothFormats) {
  struct Case {
    const char* what;
    std::string data;
    bool ok;
    int width, height;
  };
  std::string png = fixture::EncodePngRgb(640, 480, fixture::TestCard(640, 480));
  std::string jpeg = fixture::EncodeJpeg(300, 200, fixture::TestCard(300, 200));
  // This SOF0 segment is shared by the hand-built JPEG cases, and their expected 640 x 480 are
  // read from it.
  const std::vector<uint8_t> sof = {0xFF, 0xC0, 0, 11, 8, 0x01, 0xE0, 0x02, 0x80, 1, 1, 0x11, 0};
  std::vector<uint8_t> app0 = {0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F'};
  std::vector<uint8_t> withApp0 = app0;
  withApp0.insert(withApp0.end(), sof.begin(), sof.end());
  std::vector<uint8_t> filled = {0x12, 0x34, 0xFF, 0xFF};  // stray bytes, then fill bytes before the marker
  filled.insert(filled.end(), sof.begin(), sof.end());
  // The PNG cut at 23 bytes ends inside IHDR. The 8-byte signature comes first, then the chunk
  // length and type in bytes 8 to 15, then width and height in bytes 16 to 23, so the last height
  // byte is missing.
  const Case cases[] = {
      {"png", png, true, 640, 480},
      {"png cut in IHDR", png.substr(0, 23), false, 0, 0},
      {"jpeg", jpeg, true, 300, 200},
      {"jpeg with APP0 before SOF0", Jfif(withApp0), true, 640, 480},
      {"jpeg with fill and stray bytes", Jfif(filled), true, 640, 480},
      {"jpeg with SOS before SOF", Jfif({0xFF, 0xDA, 0, 2, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1}), false, 0, 0},
      {"jpeg of fill bytes only", Jfif({0xFF, 0xFF, 0xFF, 0xFF}), false, 0, 0},
      {"jpeg segment longer than the data", Jfif({0xFF, 0xE0, 0x40, 0x00, 1, 2}), false, 0, 0},
      {"jpeg segment length below 2", Jfif({0xFF, 0xE0, 0x00, 0x01, 0xFF, 0xC0}), false, 0, 0},
      {"jpeg SOF cut short", Jfif({0xFF, 0xC0, 0, 11, 8, 0x01}), false, 0, 0},
      {"neither", "GIF89a........................", false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    auto data = Bytes(c.data);
    // On failure only the result is checked; w and h are compared only when the header was read.
    EXPECT_EQ(ReadImageSize(data.data(), data.size(), w, h), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(w, c.width) << c.what;
      EXPECT_EQ(h, c.height) << c.what;
    }
  }
}

TEST(DecodeImageFromMemory, PngKindsBecomeStraightBgra) {
  const int w = 7, h = 5;
  std::vector<uint32_t> rgba = fixture::TestCard(w, h);
  // Alpha becomes i × 9 kept to its low byte, so the values wrap: pixel 30 gets 270, stored as 14.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = (rgba[i] & 0x00FFFFFF) | uint32_t(i * 9) << 24;
  EXPECT_EQ(DecodeArgb(fixture::EncodePngRgba(w, h, rgba), w, h), rgba) << "alpha is straight, colours untouched";
  EXPECT_EQ(DecodeArgb(fixture::EncodePngRgba(w, h, rgba, {.interlaced = true, .gamma = 0.45455}), w, h), rgba)
      << "interlaced, with a gAMA chunk that must not change the values";

  // Entries with alpha below FF make the palette file carry transparency, and those alpha values
  // must come through unchanged.
  std::vector<uint32_t> palette = {0xFF102030, 0x80405060, 0x00FFFFFF};
  std::vector<uint8_t> indices(w * h);
  std::vector<uint32_t> expected(w * h);
  for (size_t i = 0; i < indices.size(); ++i) {
    indices[i] = uint8_t(i % 3);
    expected[i] = palette[i % 3];
  }
  EXPECT_EQ(DecodeArgb(fixture::EncodePngPalette(w, h, palette, indices), w, h), expected) << "palette with tRNS";

  std::vector<uint8_t> grey = {0, 255, 128, 1, 2, 3};
  std::vector<uint32_t> greyArgb;
  // Each grey byte becomes an opaque pixel with that value in all three colour channels.
  for (uint8_t g : grey) greyArgb.push_back(0xFF000000u | g << 16 | g << 8 | g);
  EXPECT_EQ(DecodeArgb(fixture::EncodePngGrey(3, 2, grey), 3, 2), greyArgb);
}

TEST(DecodeImageFromMemory, JpegIsOpaqueBgra) {
  std::vector<uint32_t> flat(16 * 8, 0xFF3366CC);
  auto pixels = DecodeArgb(fixture::EncodeJpeg(16, 8, flat, 100), 16, 8);
  ASSERT_EQ(pixels.size(), flat.size());
  for (uint32_t p : pixels) {
    EXPECT_EQ(p >> 24, 0xFFu);
    // JPEG coding is lossy, so each channel may miss the flat colour by up to 3.
    EXPECT_NEAR(int(p >> 16 & 0xFF), 0x33, 3);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 0x66, 3);
    EXPECT_NEAR(int(p & 0xFF), 0xCC, 3);
  }
}

TEST(DecodeImageFromMemory, OwnFormatsAndCapacity) {
  std::vector<uint8_t> grey = {10, 20, 30, 40, 50, 60};
  std::string greyPng = fixture::EncodePngGrey(3, 2, grey);
  std::vector<uint8_t> out(6, 0xEE);
  // One byte per pixel asks for the grey form, and the six grey values come out as they were
  // written.
  EXPECT_TRUE(DecodeImageFromMemory(reinterpret_cast<const uint8_t*>(greyPng.data()), greyPng.size(), out.data(), 6, 1));
  EXPECT_EQ(out, grey);

  std::string greyJpeg = fixture::EncodeJpeg(8, 8, std::vector<uint32_t>(64, 0xFF808080), 100, true);
  std::vector<uint8_t> jpegOut(64);
  EXPECT_TRUE(DecodeImageFromMemory(reinterpret_cast<const uint8_t*>(greyJpeg.data()), greyJpeg.size(),
                                    jpegOut.data(), 64, 1));
  EXPECT_NEAR(jpegOut[0], 0x80, 2);

  // A picture whose real size differs from what the caller sized the buffer for fails without writing past it.
  std::string png = fixture::EncodePngRgb(4, 4, fixture::TestCard(4, 4));
  // A 4 x 4 picture at four bytes per pixel needs exactly 64 bytes, so 63, 68 and 0 must all fail;
  // a buffer that is too large fails just as one that is too small does.
  for (size_t capacity : {size_t(4 * 4 * 4 - 1), size_t(4 * 4 * 4 + 4), size_t(0)}) {
    // One byte past the stated capacity keeps a write beyond it inside the vector.
    std::vector<uint8_t> small(capacity + 1);
    EXPECT_FALSE(DecodeImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), small.data(),
                                       capacity, 4))
        << capacity;
  }
  std::vector<uint8_t> rgbOut(4 * 4 * 4);
  EXPECT_FALSE(DecodeImageFromMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), rgbOut.data(),
                                     rgbOut.size(), 1))
      << "an RGB picture has no one-byte form";
  // Three bytes per pixel is not a form the decoder gives for this grey JPEG either.
  EXPECT_FALSE(DecodeImageFromMemory(reinterpret_cast<const uint8_t*>(greyJpeg.data()), greyJpeg.size(),
                                     rgbOut.data(), 8 * 8 * 3, 3));
}

TEST(DecodeImageFromMemory, TruncatedAndCorruptPicturesFail) {
  const int w = 24, h = 16;
  struct Source {
    const char* what;
    std::string file;
  };
  const Source sources[] = {
      {"png", fixture::EncodePngRgba(w, h, fixture::TestCard(w, h))},
      {"jpeg", fixture::EncodeJpeg(w, h, fixture::TestCard(w, h))},
  };
  for (const auto& source : sources) {
    // Every cut: the last bytes of either format are needed (IEND, EOI) or the scan is short.
    for (size_t cut = 0; cut + 2 < source.file.size(); cut += 3) {
      std::string truncated = source.file.substr(0, cut);
      EXPECT_TRUE(DecodeArgb(truncated, w, h).empty()) << source.what << " cut at " << cut;
    }
    // Damage in the compressed data.
    std::string corrupt = source.file;
    // Flips bits in eight bytes from the middle of the file by XOR with 0x5A.
    for (size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 8; ++i) corrupt[i] = char(corrupt[i] ^ 0x5A);
    if (std::string(source.what) == "png") {
      EXPECT_TRUE(DecodeArgb(corrupt, w, h).empty()) << source.what;
    } else {
      DecodeArgb(corrupt, w, h);  // a damaged JPEG scan may still decode; it must not crash
    }
  }
}

TEST(DecodePng, MasksAreGreyZeroFilledAndCropped) {
  struct Case {
    const char* what;
    std::string file;
    uint8_t atOrigin;
    uint8_t beyond;  // at (639, 479)
  };
  std::vector<uint8_t> small(20 * 10, 200);
  // At 700 x 500 the picture is larger than the mask, so even the corner at (639, 479) falls
  // inside it and keeps 77.
  std::vector<uint8_t> large(700 * 500, 77);
  std::vector<uint32_t> colour(20 * 10, 0xFF646464);
  // The beyond value is 0 for every picture smaller than the mask. RGBA 0xFF646464 gives grey 100
  // at the origin, and palette entry 1 (0xFF808080) gives 128.
  const Case cases[] = {
      {"8-bit grey with gAMA", fixture::EncodePngGrey(20, 10, small, {.gamma = 0.45455}), 200, 0},
      {"4-bit grey", fixture::EncodePngGrey(20, 10, small, {.bitDepth = 4}), 187, 0},
      {"16-bit grey", fixture::EncodePngGrey(20, 10, small, {.bitDepth = 16}), 200, 0},
      {"larger than the view", fixture::EncodePngGrey(700, 500, large), 77, 77},
      {"RGBA", fixture::EncodePngRgba(20, 10, colour), 100, 0},
      {"palette", fixture::EncodePngPalette(2, 1, {0xFF404040, 0xFF808080}, {1, 0}), 128, 0},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> mask;
    ASSERT_TRUE(DecodePng(reinterpret_cast<const uint8_t*>(c.file.data()), c.file.size(), mask)) << c.what;
    ASSERT_EQ(mask.size(), size_t(kMaskWidth * kMaskHeight)) << c.what;
    EXPECT_EQ(mask[0], c.atOrigin) << c.what;
    EXPECT_EQ(mask[size_t(kMaskWidth) * kMaskHeight - 1], c.beyond) << c.what;
  }
  std::string png = fixture::EncodePngGrey(20, 10, small);
  std::vector<uint8_t> mask = {1, 2, 3};
  // Cuts at 0, inside the 8-byte signature, at 30 and one byte short of the end must all fail.
  for (size_t cut : {size_t(0), size_t(7), size_t(30), png.size() - 1}) {
    EXPECT_FALSE(DecodePng(reinterpret_cast<const uint8_t*>(png.data()), cut, mask)) << cut;
  }
  EXPECT_EQ(mask, (std::vector<uint8_t>{1, 2, 3})) << "a failed decode leaves the mask alone";
}

}  // namespace
}  // namespace platform
