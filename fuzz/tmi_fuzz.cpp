// Loose frame-sequence movies (".tmi"): header, frame index, the first frames' decode.
#include <cstring>

#include "engine/graphics/frame_sequence.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The tag and a whole header are checked on the memory bytes before anything is written to the
  // scratch file.
  if (size < platform::kPictureEntryHeaderSize || std::memcmp(data, "tmi ", 4) != 0) return 0;
  auto file = platform::File::Open(fuzzing::WriteScratchFile(fuzzing::Text(data, size)));
  if (!file) return 0;
  graphics::FrameSequenceInfo info;
  info.header = *platform::ParsePictureHeader(fuzzing::Bytes(data, size));
  // The index is read from the scratch copy, starting right after the header. A failed read ends
  // the input.
  if (!graphics::ReadFrameIndex(*file, platform::kPictureEntryHeaderSize, 0, info)) return 0;
  const int width = info.header.width;
  const int height = info.header.height;
  if (!fuzzing::DecodablePicture(width, height)) return 0;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Only the first three frames are decoded, all into one buffer. A frame with no alpha entry gets
  // an empty FrameEntry.
  for (size_t i = 0; i < info.frames.size() && i < 3; ++i) {
    const graphics::FrameEntry alpha = i < info.alphaFrames.size() ? info.alphaFrames[i] : graphics::FrameEntry{};
    graphics::DecodePackImage(*file, info.header.kind, info.frames[i], alpha, pixels.data(), pixels.size(), width,
                              height);
  }
  return 0;
}
