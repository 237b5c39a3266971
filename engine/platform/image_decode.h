#pragma once
// Picture decoding: PNG (libpng, no gamma correction) and JPEG (TurboJPEG)
// held in memory. Pictures are outside input: a truncated, corrupt or
// wrongly sized picture is a failure, never a partly filled or grey picture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The start-up and shutdown steps of the imaging service. The decoders keep
// no shared state, so there is nothing to create: true, and nothing to release.
bool CreateImagingFactory();
void ReleaseImagingFactory();

// Width and height from a PNG header (IHDR) or a JPEG header (the first SOF0
// to SOF3 marker). Reads nothing past data + size; false for anything else.
bool ReadImageSize(const uint8_t* data, size_t size, int& width, int& height);

// Decodes the picture in `data` into `output`, rows of width x pixelSize bytes
// back to back. pixelSize 4: 32-bit BGRA with straight alpha (opaque pictures
// get alpha 255). Any other pixelSize: the picture's own format, which must
// have that many bytes per pixel (1: grey or palette index, 2: grey + alpha,
// 3: BGR). `capacity` must be exactly width x height x pixelSize of the
// decoded picture; a picture of another size fails without writing.
bool DecodeImageFromMemory(const uint8_t* data, size_t size, uint8_t* output, size_t capacity, int pixelSize);

// The size of a transition mask: one byte per pixel, rows of 640 bytes.
constexpr int kMaskWidth = 640;
constexpr int kMaskHeight = 480;

// Decodes a loose PNG transition mask into a new 640 x 480 mask (kMaskWidth x
// kMaskHeight bytes, zero where the picture does not reach). Any colour type
// and bit depth becomes one 8-bit grey channel; a larger picture is cropped.
// False (and `mask` untouched) when the PNG does not decode.
bool DecodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& mask);

}  // namespace platform
