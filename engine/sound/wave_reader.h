#pragma once
// WAV effects: the chunk rules of a WAV held in a pack entry, and the
// reader of loose WAV files. Both parse byte spans; every size in the data is
// checked against the bytes there are, so a hostile file fails cleanly.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/util/string.h"

namespace audio {

// The WAVEFORMATEX record of an effect.
struct WaveFormat {
  uint16_t formatTag = 0;  // 1: PCM
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t cbSize = 0;
};

// Where the samples of a packed WAV lie within the entry.
struct PackedWave {
  WaveFormat format;
  size_t sampleOffset = 0;
  size_t sampleLength = 0;
};

// Parses a pack entry's WAV: "WAVE" at 8, the format chunk at 12 taken as
// "fmt " whatever its id, then "data", or "fact" followed by the data chunk
// whatever its id. Fails (nullopt, with the reason in `error`) on a short entry,
// another chunk after the format, or samples that run past the entry.
std::optional<PackedWave> ParsePackedWave(std::span<const uint8_t> entry, std::string* error = nullptr);

// A loose WAV file: "RIFF" form "WAVE", the "fmt " and "data" chunks found by
// chunk search (other chunks are skipped).
class WaveFileReader {
public:
  // Reads the file whole and finds its chunks; false (and closed) when the
  // file is missing or not a WAV as described, or a size runs past the file.
  bool Open(const utility::String& path);
  // The same over bytes already in memory.
  bool OpenBytes(std::vector<uint8_t> bytes);
  // Copies up to `count` sample bytes (cut to what is left of the data
  // chunk); the bytes copied, or -1 when closed.
  int Read(uint8_t* buffer, uint32_t count);
  const WaveFormat& GetFormat() const { return format_; }
  // Bytes of the data chunk not yet read.
  uint32_t GetDataSize() const { return remaining_; }
  bool IsOpen() const { return open_; }
  void Close();

private:
  std::vector<uint8_t> bytes_;
  WaveFormat format_;
  std::vector<uint8_t> extra_;  // cbSize bytes behind the 18-byte header
  size_t dataPosition_ = 0;
  uint32_t remaining_ = 0;
  bool open_ = false;
};

}  // namespace audio
