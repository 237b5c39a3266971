/*
 * Turns PCM sources into a float stereo accumulator, then into 16-bit output, and finds which
 * notification positions a cursor passed. The caller zeroes an accumulator and calls MixVoiceInto
 * once per voice, with gains from VolumeToGain and PanToGains. It then calls FinishMix. The byte
 * count MixVoiceInto returns is the distance CrossedPositions measures against.
 */
#include "engine/platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kSilence = -10000;

// Sample `index` on the 16-bit scale.
float SampleAt(std::span<const uint8_t> pcm, size_t index, bool eightBit) {
  // 8-bit samples are unsigned around 128 and scaled by 256, so 0x80 gives 0 and 0xFF gives 32512.
  if (eightBit) return static_cast<float>((pcm[index] - 128) * 256);
  return static_cast<int16_t>(static_cast<uint16_t>(pcm[index * 2] | (pcm[index * 2 + 1] << 8)));
}

}  // namespace

float VolumeToGain(int hundredthsDb) {
  if (hundredthsDb <= kSilence) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  // For example, -2000 gives 0.1 and -6000 gives 0.001.
  return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

void PanToGains(int pan, float& left, float& right) {
  // Only the side away from the pan is cut. Pan 4000 leaves right at 1 and sets left to 0.01.
  left = pan > 0 ? VolumeToGain(-pan) : 1.0f;
  right = pan < 0 ? VolumeToGain(pan) : 1.0f;
}

uint64_t MixVoiceInto(MixVoice& voice, std::span<float> accumulator, int outputRate) {
  if (!voice.playing) return 0;
  const int channels = voice.channels == 1 ? 1 : 2;
  const bool eightBit = voice.bitsPerSample == 8;
  const size_t align = static_cast<size_t>(channels) * (eightBit ? 1 : 2);
  const uint64_t frames = voice.pcm.size() / align;
  if (frames == 0 || outputRate <= 0 || voice.sampleRate <= 0) {
    voice.playing = false;
    voice.position = 0;
    return 0;
  }
  const uint64_t end = frames << 16;
  // This is source frames per output frame in 16.16 fixed point. For 22050 Hz into 44100 Hz it
  // gives 32768, which is half a frame.
  const uint64_t step = (static_cast<uint64_t>(voice.sampleRate) << 16) / static_cast<uint64_t>(outputRate);
  if (voice.position >= end) voice.position = voice.looping ? voice.position % end : end;

  const uint64_t position0 = voice.position;
  const uint64_t startFrame = position0 >> 16;
  uint64_t travelled = 0;  // source frames << 16 moved, not wrapped
  const size_t outFrames = accumulator.size() / 2;
  for (size_t i = 0; i < outFrames; ++i) {
    if (voice.position >= end) {
      if (!voice.looping) break;
      voice.position -= end;
    }
    const uint64_t index = voice.position >> 16;
    const uint32_t frac = static_cast<uint32_t>(voice.position & 0xFFFF);
    float left = SampleAt(voice.pcm, index * channels, eightBit);
    // For mono, channels - 1 is 0, so both sides read the same sample.
    float right = SampleAt(voice.pcm, index * channels + channels - 1, eightBit);
    if (frac != 0) {
      uint64_t next = index + 1;
      // Past the last frame, a looping voice interpolates toward frame 0 and a one-shot toward its
      // own last frame.
      if (next >= frames) next = voice.looping ? 0 : index;
      const float t = frac / 65536.0f;
      left += (SampleAt(voice.pcm, next * channels, eightBit) - left) * t;
      right += (SampleAt(voice.pcm, next * channels + channels - 1, eightBit) - right) * t;
    }
    accumulator[i * 2] += left * voice.gainLeft;
    accumulator[i * 2 + 1] += right * voice.gainRight;
    voice.position += step;
    travelled += step;
  }
  // This is measured on the unwrapped travel, so a loop that wraps still counts its full distance.
  uint64_t movedFrames = ((position0 + travelled) >> 16) - startFrame;
  if (voice.position >= end && !voice.looping) {
    voice.playing = false;
    voice.position = 0;
    movedFrames = frames - startFrame;
  } else if (voice.position >= end) {
    voice.position -= end;
  }
  return movedFrames * align;
}

void FinishMix(std::span<const float> accumulator, std::span<int16_t> out) {
  const size_t n = std::min(accumulator.size(), out.size());
  for (size_t i = 0; i < n; ++i) {
    // Values are rounded to nearest and then clamped, so 40000.4 becomes 32767.
    const float v = std::nearbyint(accumulator[i]);
    out[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

std::vector<size_t> CrossedPositions(std::span<const uint32_t> positions, uint64_t from, uint64_t moved,
                                     uint64_t size) {
  std::vector<size_t> crossed;
  if (size == 0 || moved == 0) return crossed;
  for (size_t i = 0; i < positions.size(); ++i) {
    const uint64_t p = positions[i] % size;
    // This is the forward distance on the ring. With size 100, from 90 and position 5 it gives 15,
    // so the position is crossed when moved exceeds 15. A position at the cursor gives 0 and is
    // crossed by any move.
    const uint64_t distance = (p + size - from % size) % size;
    if (distance < moved) crossed.push_back(i);
  }
  // Sorting by that distance gives the order in which the cursor plays the positions.
  std::sort(crossed.begin(), crossed.end(), [&](size_t a, size_t b) {
    return (positions[a] + size - from % size) % size < (positions[b] + size - from % size) % size;
  });
  return crossed;
}

}  // namespace platform
