#pragma once
// Frame-sequence movies (".tmi"): a header, a frame index and complete
// picture files (colour frames and, for kind 12, one alpha-mask picture per
// frame), little-endian. A loose file starts like a picture pack's entry
// header (platform::ParsePictureHeader) with the tag "tmi ". The index is
// outside input and checked against the file it points into.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/resource_pack.h"

namespace graphics {

// Kind of a sequence whose frames each come with an alpha-mask frame.
constexpr int16_t kAlphaMaskKind = 12;

// One stored picture: its byte count and its offset from the start of the file.
struct FrameEntry {
  int32_t size = 0;
  int64_t offset = 0;
  bool operator==(const FrameEntry&) const = default;
};

struct FrameSequenceInfo {
  platform::PictureHeader header;
  std::vector<FrameEntry> frames;       // one per frame, in frame order
  std::vector<FrameEntry> alphaFrames;  // kind 12 only
};

// Parses header.frameCount index records from `index`, adding `offsetBase` to
// every stored offset. False when a record or a name runs past `index`, a
// count or size is negative, or a frame's data does not lie within the first
// `fileSize` bytes of the file it is read from.
bool ParseFrameIndex(std::span<const uint8_t> index, int64_t offsetBase, int64_t fileSize, FrameSequenceInfo& info);

// Reads header.frameCount index records from `file` at `indexOffset`, adding
// `offsetBase` to every stored offset. False when a record, a name or a
// frame's data runs past the file, or a count or size is negative.
bool ReadFrameIndex(const platform::File& file, int64_t indexOffset, int64_t offsetBase, FrameSequenceInfo& info);

// Decodes one frame into `output` (width x height x 4 bytes of BGRA, exactly
// `capacity`) and, for kind 12, replaces its alpha bytes with the values of the
// alpha-mask frame. False when a read or decode fails or a picture's size
// differs from width x height; `output` may then be partly written.
bool DecodePackImage(const platform::File& file, int16_t kind, const FrameEntry& frame, const FrameEntry& alpha,
                     uint8_t* output, size_t capacity, int width, int height);

}  // namespace graphics
