/*
 * Checks the mixing arithmetic. MixVoiceInto adds one voice into a float stereo buffer at the
 * output rate, advances the voice's cursor and returns the bytes it moved. FinishMix turns the
 * float sum into 16-bit samples held to range. VolumeToGain and PanToGains turn hundredths of a
 * decibel into linear gains, and CrossedPositions reports which notification positions a cursor
 * move passed.
 */
#include "engine/platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tools/fixture/wav_writer.h"

namespace {

std::string Bytes(const fixture::PcmSound& s) { return fixture::PcmBytes(s.samples); }

std::span<const uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// Mixes one voice for `frames` output frames and returns the 16-bit output.
std::vector<int16_t> MixOne(platform::MixVoice& voice, size_t frames, int rate = 44100, uint64_t* moved = nullptr) {
  // Two floats per output frame, starting from silence.
  std::vector<float> mix(frames * 2, 0.0f);
  const uint64_t m = platform::MixVoiceInto(voice, mix, rate);
  if (moved) *moved = m;
  std::vector<int16_t> out(mix.size());
  platform::FinishMix(mix, out);
  return out;
}

}  // namespace

TEST(AudioMixerTest, VolumeInHundredthsOfADecibel) {
  struct Case {
    int volume;
    double gain;
  } cases[] = {{0, 1.0}, {-600, std::pow(10.0, -0.3)}, {-2000, 0.1}, {-9600, std::pow(10.0, -4.8)},
               {-10000, 0.0}, {-12000, 0.0}, {300, 1.0}};
  // Gain is 10 to the power volume / 2000. Volumes of -10000 and below are silent, and positive
  // volumes are held at 1.
  for (const auto& c : cases) EXPECT_NEAR(platform::VolumeToGain(c.volume), c.gain, 1e-7) << c.volume;
  float l = 0, r = 0;
  // A negative pan keeps the left whole and lowers the right by the same rule, so -2000 gives 0.1.
  platform::PanToGains(-2000, l, r);
  EXPECT_FLOAT_EQ(l, 1.0f);
  EXPECT_NEAR(r, 0.1f, 1e-6);
}

TEST(AudioMixerTest, EqualRatesCopyExactlyAndGainScales) {
  // Stereo: left and right kept apart; mono: one sample to both sides.
  fixture::PcmSound stereo{2, 44100, {100, -200, 300, -400, 32767, -32768}};
  std::string bytes = Bytes(stereo);
  // Fields in order: samples, channels, rate, fixed-point position, looping, playing, left gain
  // and right gain. A trailing 8 sets 8-bit samples.
  platform::MixVoice v{Span(bytes), 2, 44100, 0, false, true, 1.0f, 1.0f};
  EXPECT_EQ(MixOne(v, 3), stereo.samples);

  // 8-bit samples are unsigned around 128.
  std::string eight("\x80\xC0\x00\xFF", 4);
  platform::MixVoice e{Span(eight), 2, 44100, 0, false, true, 1.0f, 1.0f, 8};
  // Each byte minus 128 is shifted left by 8, so 0xC0 gives 16384, 0x00 gives -32768 and 0xFF
  // gives 32512.
  EXPECT_EQ(MixOne(e, 2), (std::vector<int16_t>{0, 16384, -32768, 32512}));

  std::string mono = Bytes(fixture::ConstantTone(1, 44100, 8, 10000));
  platform::MixVoice m{Span(mono), 1, 44100, 0, false, true, platform::VolumeToGain(-600),
                       platform::VolumeToGain(-2000)};
  auto out = MixOne(m, 2);
  // 10000 at -600 gives 5012 on the left, and at -2000 gives 1000 on the right.
  EXPECT_EQ(out, (std::vector<int16_t>{5012, 1000, 5012, 1000}));
}

TEST(AudioMixerTest, LoopingWrapsAndOneShotStopsAtItsEnd) {
  fixture::PcmSound s{1, 44100, {1, 2, 3}};
  std::string bytes = Bytes(s);
  platform::MixVoice loop{Span(bytes), 1, 44100, 0, true, true, 1.0f, 1.0f};
  uint64_t moved = 0;
  auto out = MixOne(loop, 7, 44100, &moved);
  // Seven frames of a three-frame loop play 1, 2, 3, 1, 2, 3, 1, each on both sides, and the
  // cursor ends at frame 7 mod 3 = 1.
  EXPECT_EQ(out, (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1}));
  EXPECT_EQ(moved, 14u);  // bytes the cursor travelled
  EXPECT_TRUE(loop.playing);
  // The frame index sits above the low 16 bits of position.
  EXPECT_EQ(loop.position >> 16, 1u);

  // Starting at 1 << 16 (frame 1), two frames play and 4 bytes move; then the voice stops and its
  // cursor returns to 0.
  platform::MixVoice once{Span(bytes), 1, 44100, 1 << 16, false, true, 1.0f, 1.0f};
  out = MixOne(once, 4, 44100, &moved);
  EXPECT_EQ(out, (std::vector<int16_t>{2, 2, 3, 3, 0, 0, 0, 0}));
  EXPECT_EQ(moved, 4u);
  EXPECT_FALSE(once.playing);
  EXPECT_EQ(once.position, 0u);
}

TEST(AudioMixerTest, OtherRatesInterpolateAndSumsClamp) {
  std::string half = Bytes(fixture::ConstantTone(2, 22050, 100, 1234));
  platform::MixVoice slow{Span(half), 2, 22050, 0, true, true, 1.0f, 1.0f};
  // A constant half-rate tone stays constant when it is stretched to the output rate.
  for (int16_t s : MixOne(slow, 150)) ASSERT_EQ(s, 1234);

  std::string loud = Bytes(fixture::ConstantTone(1, 44100, 4, 30000));
  std::vector<float> mix(8, 0.0f);
  for (int i = 0; i < 2; ++i) {
    // Two voices of 30000 with gains 1 and -1 sum to 60000 and -60000, which FinishMix holds to
    // the 16-bit limits.
    platform::MixVoice v{Span(loud), 1, 44100, 0, false, true, 1.0f, -1.0f};
    platform::MixVoiceInto(v, mix, 44100);
  }
  std::vector<int16_t> out(8);
  platform::FinishMix(mix, out);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
}

TEST(AudioMixerTest, CrossedNotificationPositions) {
  const std::vector<uint32_t> positions = {99, 199, 299, 399};  // last byte of four 100-byte blocks
  struct Case {
    uint64_t from, moved;
    std::vector<size_t> crossed;
  } cases[] = {
      {0, 99, {}},            // the cursor stops just before the last byte of block 0
      {0, 100, {0}},          // and plays it
      {150, 100, {1}},        //
      {350, 100, {3}},        // across the end of the ring
      {350, 250, {3, 0, 1}},  // in play order
      {0, 400, {0, 1, 2, 3}}, //
      {0, 0, {}},
  };
  for (const auto& c : cases) {
    // A position counts when the range from `from` up to `from + moved` (end excluded), taken
    // modulo 400, covers it. So 350 + 250 covers 350..399 and then 0..199, giving 399, 99 and 199
    // in that order.
    EXPECT_EQ(platform::CrossedPositions(positions, c.from, c.moved, 400), c.crossed) << c.from << "+" << c.moved;
  }
}
