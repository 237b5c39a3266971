/*
 * Builds fixtures for the sound tests. WritePack lays out a pack file on disk and mirrors its
 * directory into a ResourcePack index. DecodeFile turns an Ogg file into 16-bit samples to use as
 * a reference, and Left keeps the even-indexed samples. PlayBlocks drives a ManualAudioDevice one
 * channel block at a time and waits for the channel after each block, so results do not depend on
 * thread timing.
 */
#include "tests/engine/sound/sound_test_support.h"

#include <fstream>

#include "engine/sound/ogg_decoder.h"

namespace soundtest {
namespace {

// Appends v as four little-endian bytes, lowest byte first.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

void WritePack(const std::string& fileName, const std::map<std::string, std::string>& entries,
               platform::ResourcePack& pack) {
  std::string directory;
  std::string data = "junk-before-the-entries";
  // The header is 18 bytes (4 magic, 4 zero, 2 zero, 4 zero, 4 count), and each entry adds a
  // length byte, its name and three 32-bit fields. For example, one entry named "a" gives 18 + 1 +
  // 1 + 12 = 32.
  size_t headerSize = 18;
  for (const auto& [name, bytes] : entries) headerSize += 1 + name.size() + 12;
  pack.index.clear();
  for (const auto& [name, bytes] : entries) {
    // This is an absolute file offset, because the data block starts right after the header and
    // directory. The first entry sits past the 23 leading junk bytes, so in the one-entry example
    // it is at 32 + 23 = 55.
    const auto offset = static_cast<int32_t>(headerSize + data.size());
    directory.push_back(static_cast<char>(name.size()));
    directory += name;
    Put32(directory, static_cast<uint32_t>(bytes.size()));
    Put32(directory, static_cast<uint32_t>(bytes.size()));
    Put32(directory, static_cast<uint32_t>(offset));
    pack.index[name] = platform::PackEntry{static_cast<int32_t>(bytes.size()), static_cast<int32_t>(bytes.size()),
                                           offset};
    data += bytes;
    // The filler between entries means a reader has to seek by offset and cannot assume entries
    // are adjacent.
    data += "junk";
  }
  std::string file = "PACK";
  Put32(file, 0);
  file += std::string(2, '\0');
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(entries.size()));
  file += directory + data;
  std::ofstream(fileName, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
  // Both loops walk the map in the same sorted order, so each index entry matches its directory
  // record.
  pack.fileName = fileName.c_str();
  pack.file = platform::File::Open(fileName);
}

std::vector<int16_t> DecodeFile(const std::string& path) {
  audio::VorbisReader reader;
  std::vector<int16_t> pcm;
  if (!reader.OpenFile(path.c_str())) return pcm;
  for (;;) {
    uint8_t chunk[4096];
    size_t unfilled = 0;
    const bool ended = reader.Read(chunk, sizeof chunk, unfilled);
    // The loop takes only whole byte pairs from the filled part of the chunk and assembles each
    // sample little-endian. The chunk that reports the end is still consumed before the loop
    // stops.
    for (size_t i = 0; i + 1 < sizeof chunk - unfilled; i += 2) {
      pcm.push_back(static_cast<int16_t>(chunk[i] | (chunk[i + 1] << 8)));
    }
    if (ended) break;
  }
  return pcm;
}

std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
  std::vector<int16_t> left;
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

std::vector<int16_t> PlayBlocks(platform::ManualAudioDevice& device, audio::CC3DSoundBGM& channel, int blocks) {
  std::vector<int16_t> out;
  // Frames per block are scaled by device rate over source rate, multiplying before dividing. For
  // example, a 22050 Hz source on a 44100 Hz device advances twice the block's frame count.
  const uint32_t frames = static_cast<uint32_t>(channel.GetBlockSize() / channel.Buffer()->Format().BlockAlign()) *
                          static_cast<uint32_t>(device.OutputRate()) /
                          static_cast<uint32_t>(channel.Buffer()->Format().sampleRate);
  for (int i = 0; i < blocks; ++i) {
    auto part = device.Advance(frames);
    out.insert(out.end(), part.begin(), part.end());
    // Waiting after each block lets the channel's refill finish before the next Advance reads the
    // ring.
    channel.WaitUntilIdle();
  }
  return out;
}

}  // namespace soundtest
