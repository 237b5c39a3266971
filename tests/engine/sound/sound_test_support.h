#pragma once
// Helpers of the sound tests: packs written in the test, decoding references
// and stepping a channel on the manual device.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/audio_device.h"
#include "engine/platform/resource_pack.h"
#include "engine/sound/stream_channel.h"

namespace soundtest {

inline std::vector<uint8_t> ToBytes(const std::string& s) { return {s.begin(), s.end()}; }

// Writes a pack of the text-pack layout (uncompressed) holding `entries`
// (CP932 name -> bytes) after `padding` junk bytes, and fills `pack` as the
// pack reader would: name, open file and index.
void WritePack(const std::string& fileName, const std::map<std::string, std::string>& entries,
               platform::ResourcePack& pack);

// The whole decoded PCM of an Ogg file on disk (CP932 path).
std::vector<int16_t> DecodeFile(const std::string& path);

// Interleaved stereo output -> the left samples.
std::vector<int16_t> Left(const std::vector<int16_t>& stereo);

// Advances the device block by block, waiting for the channel's thread after
// each block, and returns everything it rendered.
std::vector<int16_t> PlayBlocks(platform::ManualAudioDevice& device, audio::CC3DSoundBGM& channel, int blocks);

}  // namespace soundtest
