// Picture decoding (PNG, JPEG): the size probe, the decode to BGRA and to
// the picture's own format, and the transition masks' PNG reader.
#include "engine/platform/image_decode.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> mask;
  platform::DecodePng(data, size, mask);
  int width = 0;
  int height = 0;
  if (!platform::ReadImageSize(data, size, width, height)) return 0;
  if (!fuzzing::DecodablePicture(width, height)) return 0;
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> bgra(pixels * 4);
  platform::DecodeImageFromMemory(data, size, bgra.data(), bgra.size(), 4);
  std::vector<uint8_t> own(pixels);  // one byte a pixel: a grey mask's own format
  platform::DecodeImageFromMemory(data, size, own.data(), own.size(), 1);
  return 0;
}
