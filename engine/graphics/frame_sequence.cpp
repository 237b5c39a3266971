/*
 * Reads a movie's frame index and decodes its frames. ReadFrameIndex reads enough bytes for the
 * longest possible records, capped at the file's end, and hands them to ParseFrameIndex.
 * ParseFrameIndex walks the records in order, checks each size and offset against the file, and
 * fills frames, plus alphaFrames for kind 12. DecodePackImage then takes one entry pair, reads
 * each stored picture through ReadStored and decodes it into the caller's BGRA buffer.
 */
#include "engine/graphics/frame_sequence.h"

#include <cstring>

#include "engine/platform/image_decode.h"

namespace graphics {
namespace {

// The longest index record: length byte, 255-byte name, five int32 fields.
constexpr size_t kMaxRecordSize = 1 + 255 + 5 * 4;

template <typename T>
T ReadLittle(const uint8_t* p) {
  uint64_t value = 0;
  // Bytes 10 27 00 00 (hex) give 0x2710 = 10000. The cast to int32_t wraps, so FF FF FF FF reads
  // as -1.
  for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{p[i]} << (8 * i);
  return static_cast<T>(value);
}

bool ReadStored(const platform::File& file, const FrameEntry& entry, std::vector<uint8_t>& bytes) {
  // Written as a subtraction so that offset + size cannot overflow.
  if (entry.size <= 0 || entry.offset < 0 || entry.offset > file.Size() - entry.size) return false;
  bytes.assign(static_cast<size_t>(entry.size), 0);
  return file.ReadAt(entry.offset, bytes.data(), bytes.size()) == bytes.size();
}

}  // namespace

bool ParseFrameIndex(std::span<const uint8_t> index, int64_t offsetBase, int64_t fileSize, FrameSequenceInfo& info) {
  info.frames.clear();
  info.alphaFrames.clear();
  const bool withAlpha = info.header.kind == kAlphaMaskKind;
  if (info.header.frameCount < 0) return false;
  auto checked = [&](int32_t size, int32_t offset, FrameEntry& entry) {
    entry = {size, offsetBase + offset};
    // With offsetBase 1000 and fileSize 5000, a 500-byte frame stored at 3600 lands at 4600 and is
    // refused.
    return size >= 0 && offset >= 0 && entry.offset <= fileSize - size;
  };
  size_t pos = 0;
  for (int32_t i = 0; i < info.header.frameCount; ++i) {
    if (pos >= index.size()) return false;
    auto nameLength = static_cast<int8_t>(index[pos]);  // a signed byte, as stored
    if (nameLength < 0) return false;
    // After the name come the size at +0 and the offset at +8, then for kind 12 the alpha size at
    // +12 and its offset at +16. A 3-byte name therefore makes a 16-byte record, or 24 bytes with
    // alpha.
    size_t recordSize = 1 + size_t(nameLength) + 12 + (withAlpha ? 8 : 0);
    if (index.size() - pos < recordSize) return false;
    const uint8_t* fields = index.data() + pos + 1 + nameLength;
    FrameEntry frame;
    if (!checked(ReadLittle<int32_t>(fields), ReadLittle<int32_t>(fields + 8), frame)) return false;
    info.frames.push_back(frame);
    if (withAlpha) {
      FrameEntry alpha;
      if (!checked(ReadLittle<int32_t>(fields + 12), ReadLittle<int32_t>(fields + 16), alpha)) return false;
      info.alphaFrames.push_back(alpha);
    }
    pos += recordSize;
  }
  return true;
}

bool ReadFrameIndex(const platform::File& file, int64_t indexOffset, int64_t offsetBase, FrameSequenceInfo& info) {
  const int64_t fileSize = file.Size();
  if (info.header.frameCount < 0 || indexOffset < 0 || indexOffset > fileSize) return false;
  // Every record takes at least 13 bytes: a count beyond the file is refused before any allocation.
  if (info.header.frameCount > (fileSize - indexOffset) / 13) return false;
  // For example, 3 frames want 3 x 276 = 828 bytes.
  size_t wanted = static_cast<size_t>(info.header.frameCount) * kMaxRecordSize;
  size_t available = static_cast<size_t>(fileSize - indexOffset);
  std::vector<uint8_t> index(wanted < available ? wanted : available);
  if (file.ReadAt(indexOffset, index.data(), index.size()) != index.size()) return false;
  return ParseFrameIndex(index, offsetBase, fileSize, info);
}

bool DecodePackImage(const platform::File& file, int16_t kind, const FrameEntry& frame, const FrameEntry& alpha,
                     uint8_t* output, size_t capacity, int width, int height) {
  // capacity must match exactly, so both decodes and the mask loop stay inside output.
  if (width < 1 || height < 1 || capacity != size_t(width) * height * 4) return false;
  std::vector<uint8_t> stored;
  if (!ReadStored(file, frame, stored)) return false;
  if (!platform::DecodeImageFromMemory(stored.data(), stored.size(), output, capacity, 4)) return false;
  if (kind != kAlphaMaskKind) return true;

  if (!ReadStored(file, alpha, stored)) return false;
  std::vector<uint8_t> mask(size_t(width) * height, 0);
  if (!platform::DecodeImageFromMemory(stored.data(), stored.size(), mask.data(), mask.size(), 1)) return false;
  // The mask byte of pixel k becomes byte 4k+3, which is the alpha of BGRA.
  for (size_t k = 0; k < mask.size(); ++k) output[k * 4 + 3] = mask[k];
  return true;
}

}  // namespace graphics
