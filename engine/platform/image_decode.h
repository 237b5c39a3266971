#pragma once
// Decoding of a picture held in memory (PNG or JPEG) into a caller's buffer.
#include <cstddef>
#include <cstdint>

namespace platform {

// Decodes `size` bytes at `data` into `output`, which holds `capacity` bytes.
// pixelSize 4 converts to 32-bit BGRA with straight alpha; any other value
// keeps the picture's own format (one byte per pixel for a grey mask), rows
// packed at the picture's width. False for a truncated or corrupt picture, or
// one that does not fit `capacity`; the output is then unspecified.
bool DecodeImageFromMemory(const uint8_t* data, size_t size, uint8_t* output, size_t capacity, int pixelSize);

}  // namespace platform
