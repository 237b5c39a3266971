/*
 * Reads RIFF WAVE data in two ways. ParsePackedWave locates the format and samples inside a pack
 * entry laid out at fixed offsets. WaveFileReader loads a whole file, walks its chunks for the
 * format and data, and hands out the samples in order through Read. Both decode the little-endian
 * WAVEFORMATEX fields through FormatFrom, and every failed open of a reader ends in Close.
 */
#include "engine/sound/wave_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/files.h"

namespace audio {
namespace {

// These are little-endian reads; the caller keeps the four bytes inside the span.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t U16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

bool IdIs(std::span<const uint8_t> b, size_t at, const char* id) { return std::memcmp(&b[at], id, 4) == 0; }

// The first min(size, 18) bytes of a format chunk as a WAVEFORMATEX, the rest zero.
WaveFormat FormatFrom(std::span<const uint8_t> b) {
  // Zero-filling lets a 16-byte PCM format chunk yield cbSize 0.
  uint8_t raw[18] = {};
  std::memcpy(raw, b.data(), std::min<size_t>(b.size(), 18));
  std::span<const uint8_t> r(raw, 18);
  WaveFormat f;
  f.formatTag = U16(r, 0);
  f.channels = U16(r, 2);
  f.samplesPerSec = U32(r, 4);
  f.avgBytesPerSec = U32(r, 8);
  f.blockAlign = U16(r, 12);
  f.bitsPerSample = U16(r, 14);
  f.cbSize = U16(r, 16);
  return f;
}

std::optional<PackedWave> Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<PackedWave> ParsePackedWave(std::span<const uint8_t> entry, std::string* error) {
  const uint64_t n = entry.size();
  // The form id sits at 8, the format size at 16 and the format at 20, so 20 bytes is the least
  // that can be read. Bytes 0 to 7 and 12 to 15 are not checked.
  if (n < 20) return Fail(error, "entry shorter than its headers");
  if (!IdIs(entry, 8, "WAVE")) return Fail(error, "no WAVE form at offset 8");
  const uint64_t f = U32(entry, 16);
  // The 8 extra bytes are the next chunk's header. With a 16-byte format that header sits at 36
  // and the samples start at 44.
  if (20 + f + 8 > n) return Fail(error, "format chunk runs past the entry");
  PackedWave wave;
  wave.format = FormatFrom(entry.subspan(20, static_cast<size_t>(f)));
  const uint64_t next = 20 + f;
  uint64_t length = 0;
  uint64_t start = 0;
  if (IdIs(entry, static_cast<size_t>(next), "data")) {
    length = U32(entry, static_cast<size_t>(next + 4));
    start = next + 8;
  } else if (IdIs(entry, static_cast<size_t>(next), "fact")) {
    // The fact chunk is skipped by its stated size, without padding, and the sample length is read
    // from the header that follows it.
    const uint64_t g = U32(entry, static_cast<size_t>(next + 4));
    const uint64_t data = next + 8 + g;
    if (data + 8 > n) return Fail(error, "fact chunk runs past the entry");
    length = U32(entry, static_cast<size_t>(data + 4));
    start = data + 8;
  } else {
    return Fail(error, "chunk after the format is neither fact nor data");
  }
  // The result holds offsets into the entry, so the whole sample range must lie inside it.
  if (start + length > n) return Fail(error, "samples run past the entry");
  wave.sampleOffset = static_cast<size_t>(start);
  wave.sampleLength = static_cast<size_t>(length);
  return wave;
}

bool WaveFileReader::Open(const utility::String& path) {
  Close();
  auto bytes = platform::ReadWholeFile(path.View());
  if (!bytes) return false;
  return OpenBytes(std::move(*bytes));
}

bool WaveFileReader::OpenBytes(std::vector<uint8_t> bytes) {
  Close();
  bytes_ = std::move(bytes);
  std::span<const uint8_t> b(bytes_);
  const uint64_t n = b.size();
  // The RIFF chunk, cut to the file when it claims more.
  if (n < 12 || !IdIs(b, 0, "RIFF") || !IdIs(b, 8, "WAVE")) return Close(), false;
  const uint64_t riffEnd = std::min<uint64_t>(n, 8 + uint64_t{U32(b, 4)});
  // Finds a chunk among the RIFF's sub-chunks; its data must lie in the file.
  auto find = [&](const char* id, uint64_t& at, uint64_t& size) {
    // Headers must lie inside the RIFF. The first chunk with the id decides the search, and its
    // data must end inside the file.
    for (uint64_t pos = 12; pos + 8 <= riffEnd;) {
      const uint64_t s = U32(b, static_cast<size_t>(pos + 4));
      if (IdIs(b, static_cast<size_t>(pos), id)) {
        at = pos + 8;
        size = s;
        return at + s <= n;
      }
      // A 25-byte chunk at 12 puts the next header at 12 + 8 + 25 + 1 = 46.
      pos += 8 + s + (s & 1);  // chunks are padded to even sizes
    }
    return false;
  };
  uint64_t fmtAt = 0, fmtSize = 0;
  // The format chunk must hold at least the 16 bytes of a PCM format.
  if (!find("fmt ", fmtAt, fmtSize) || fmtSize < 16) return Close(), false;
  format_ = FormatFrom(b.subspan(static_cast<size_t>(fmtAt), 16));
  format_.cbSize = 0;
  // A format other than PCM also carries cbSize and that many extra bytes, and both must lie in
  // the file.
  if (format_.formatTag != 1) {
    if (fmtAt + 18 > n) return Close(), false;
    format_.cbSize = U16(b, static_cast<size_t>(fmtAt + 16));
    if (fmtAt + 18 + format_.cbSize > n) return Close(), false;
    extra_.assign(b.begin() + static_cast<ptrdiff_t>(fmtAt + 18),
                  b.begin() + static_cast<ptrdiff_t>(fmtAt + 18 + format_.cbSize));
  }
  uint64_t dataAt = 0, dataSize = 0;
  if (!find("data", dataAt, dataSize)) return Close(), false;
  dataPosition_ = static_cast<size_t>(dataAt);
  remaining_ = static_cast<uint32_t>(dataSize);
  open_ = true;
  return true;
}

int WaveFileReader::Read(uint8_t* buffer, uint32_t count) {
  // Answers -1 when closed, 0 once the data is used up, and otherwise the number of bytes copied,
  // at most count.
  if (!open_) return -1;
  const uint32_t n = std::min(count, remaining_);
  if (n > 0) std::memcpy(buffer, bytes_.data() + dataPosition_, n);
  dataPosition_ += n;
  remaining_ -= n;
  return static_cast<int>(n);
}

void WaveFileReader::Close() {
  bytes_.clear();
  extra_.clear();
  format_ = {};
  dataPosition_ = 0;
  remaining_ = 0;
  open_ = false;
}

}  // namespace audio
