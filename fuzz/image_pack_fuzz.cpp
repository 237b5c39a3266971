// Picture and movie packs ("ttil", "tmil"): the directory and entry headers,
// then each picture's read and decode, or each sequence's frame index.
#include "engine/graphics/frame_sequence.h"
#include "engine/platform/resource_pack.h"
#include "fuzz/fuzz_support.h"

// Opened by path, so the input goes through the scratch file. A pack that does not open ends the
// input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ImagePack pack;
  if (!platform::OpenImagePack(utility::String::FromBytes(fuzzing::WriteScratchFile(fuzzing::Text(data, size))), pack)) return 0;
  std::vector<uint8_t> pixels;
  for (const auto& [name, entry] : pack.index) {
    (void)name;
    if (entry.dataOffset == 0) continue;
    // Version 2 entries are frame sequences. Only the frame index is read, starting just past the
    // entry's picture header, and no frame is decoded.
    if (pack.version == 2) {
      graphics::FrameSequenceInfo info;
      info.header = entry.header;
      graphics::ReadFrameIndex(*pack.file, int64_t{entry.dataOffset} + int64_t{platform::kPictureEntryHeaderSize},
                               entry.dataOffset, info);
      continue;
    }
    const int width = entry.header.width;
    const int height = entry.header.height;
    if (!fuzzing::DecodablePicture(width, height)) continue;
    // Any pixelSize other than 4 is read as one byte a pixel. The buffer is sized only after
    // DecodablePicture has bounded the header; for example, an 8x8 entry with pixelSize 4 gets 256
    // bytes.
    const int pixelSize = entry.header.pixelSize == 4 ? 4 : 1;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(pixelSize), 0);
    platform::ReadPackImage(*pack.file, entry.dataOffset, entry.storedSize, pixels.data(), pixels.size(), pixelSize);
  }
  return 0;
}
