#pragma once
// The software mixer: pure functions from sources to output samples. No
// locks, no devices; the audio device calls them under its own lock.
// Output is interleaved stereo (left, right) at the device's rate.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// Volume in hundredths of a decibel (0 full, -10000 or lower silence) as a
// linear gain 10^(volume / 2000).
float VolumeToGain(int hundredthsDb);

// Pan in hundredths of a decibel, -10000 (left only) to 10000 (right only):
// the side away from the pan is attenuated by |pan|.
void PanToGains(int pan, float& left, float& right);

// One source as the mixer sees it: 16-bit signed little-endian or 8-bit unsigned PCM.
struct MixVoice {
  std::span<const uint8_t> pcm;  // whole frames are used; a trailing partial frame is ignored
  int channels = 2;              // 1 or 2
  int sampleRate = 44100;
  uint64_t position = 0;         // source frames << 16 (16 fraction bits)
  bool looping = false;
  bool playing = false;
  float gainLeft = 1.0f;
  float gainRight = 1.0f;
  int bitsPerSample = 16;  // 16 or 8
};

// Adds the voice into `accumulator` (interleaved stereo, accumulator.size() / 2
// output frames), advancing its position. Rates that differ from `outputRate`
// are converted by linear interpolation; equal rates copy samples exactly.
// A voice that does not loop stops (playing = false, position 0) at its end.
// Returns the number of source bytes the play cursor moved over.
uint64_t MixVoiceInto(MixVoice& voice, std::span<float> accumulator, int outputRate);

// Rounds and clamps the accumulated mix into 16-bit samples (same length).
void FinishMix(std::span<const float> accumulator, std::span<int16_t> out);

// The notification positions (byte offsets) that a cursor moving `moved`
// bytes from `from` in a ring of `size` bytes plays over, in position order.
std::vector<size_t> CrossedPositions(std::span<const uint32_t> positions, uint64_t from, uint64_t moved,
                                     uint64_t size);

}  // namespace platform
