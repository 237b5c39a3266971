/*
 * Reads a picture's width and height from its header without decoding the picture. A PNG's size
 * sits at fixed offsets in its first chunk. For a JPEG, the markers are walked segment by segment
 * until a start-of-frame segment gives the size, and every read is checked against size first.
 */
#include "engine/platform/image_decode.h"

#include <algorithm>

namespace platform {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

uint32_t BigEndian16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t BigEndian32(const uint8_t* p) { return BigEndian16(p) << 16 | BigEndian16(p + 2); }

bool ReadPngSize(const uint8_t* data, size_t size, int& width, int& height) {
  if (size < 24) return false;
  // Offsets 16 and 20 follow the 8-byte signature and the 4-byte length and 4-byte type of the
  // first chunk.
  uint32_t w = BigEndian32(data + 16);
  uint32_t h = BigEndian32(data + 20);
  // Picture sizes are 16-bit everywhere else in the game (pack headers).
  if (w > 0xFFFF || h > 0xFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool ReadJpegSize(const uint8_t* data, size_t size, int& width, int& height) {
  size_t pos = 2;
  while (pos < size) {
    if (data[pos] != 0xFF) {  // not a marker where one is expected: skip the byte
      ++pos;
      continue;
    }
    while (pos < size && data[pos] == 0xFF) ++pos;  // fill bytes
    if (pos >= size) return false;
    uint8_t marker = data[pos++];
    // Start-of-image, TEM and the restart markers stand alone with no length field, so the walk
    // continues at the next byte.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    // Reaching the scan or the end of the image means no frame header came first.
    if (marker == 0xDA || marker == 0xD9) return false;
    if (size - pos < 2) return false;
    size_t length = BigEndian16(data + pos);
    if (marker >= 0xC0 && marker <= 0xC3) {
      if (length < 7 || size - pos < 7) return false;
      // A frame segment holds its length (2 bytes), precision (1), height (2) and width (2). For
      // example, the bytes after FF C0 of 00 11 08 01 E0 02 80 give a height of 480 and a width of
      // 640.
      height = static_cast<int>(BigEndian16(data + pos + 3));
      width = static_cast<int>(BigEndian16(data + pos + 5));
      return true;
    }
    if (length < 2) return false;  // a length counts itself: anything less cannot be walked
    if (size - pos < length) return false;
    // The length includes its own two bytes, so this lands on the next marker.
    pos += length;
  }
  return false;
}

}  // namespace

bool ReadImageSize(const uint8_t* data, size_t size, int& width, int& height) {
  if (data == nullptr) return false;
  if (size >= 8 && std::equal(kPngSignature, kPngSignature + 8, data)) return ReadPngSize(data, size, width, height);
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return ReadJpegSize(data, size, width, height);
  return false;
}

}  // namespace platform
