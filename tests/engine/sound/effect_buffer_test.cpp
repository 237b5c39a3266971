/*
 * Tests the sound-effect slot against a manual audio device at 8000 Hz. Each test writes a WAV
 * fixture into a temporary directory or a pack and loads it into a slot of several copies. It then
 * plays copies and advances the device sample by sample, reading the mixed left channel. Next()
 * names the copy the following play takes. The sound object counts the buffers still alive. A
 * failed load shows a message box, unless the caller passes an optional string to take the text
 * instead.
 */
#include "engine/sound/effect_buffer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/audio_mixer.h"

#include "tests/engine/sound/sound_test_support.h"
#include "tests/support/test_support.h"
#include "tools/fixture/wav_writer.h"

using testsupport::Sjis;

namespace {

class EffectBufferTest : public testsupport::HeadlessTest {
protected:
  // Members are built in declaration order, so the device exists before the body hands it to the
  // sound and every later load makes its buffers on it.
  EffectBufferTest() { sound.Initialize(device); }
  std::shared_ptr<platform::ManualAudioDevice> device = std::make_shared<platform::ManualAudioDevice>(8000);
  audio::CC3DSound sound;
  testsupport::TempDir dir;
};

// Four mono samples at the device's own rate, so Advance(n) plays exactly n of them.
const fixture::PcmSound kClick{1, 8000, {1000, 2000, 3000, 4000}};

}  // namespace

TEST_F(EffectBufferTest, ElevenPlaysOfTenCopiesRestartTheFirst) {
  dir.Write("se/click.wav", fixture::WavFile(kClick));
  audio::CC3DSoundSE slot;
  ASSERT_TRUE(slot.LoadFromFile(&sound, "./se/click.wav", 10));
  EXPECT_EQ(sound.LiveBufferCount(), 10u);
  EXPECT_EQ(device->BufferCount(), 10u);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(slot.Play(-600, 0));
  EXPECT_EQ(slot.Next(), 0);
  // Two of the four samples: each copy is at byte 4 of its 16-bit data, which is what copy 1
  // reports below.
  device->Advance(2);  // every copy is halfway
  ASSERT_TRUE(slot.Play(0, 0));
  // The eleventh play found no free copy and took copy 0, the oldest, so the next play moves on to
  // copy 1.
  EXPECT_EQ(slot.Next(), 1);
  EXPECT_EQ(slot.Copy(0)->Buffer()->GetCurrentPosition(), 0u);  // restarted
  EXPECT_EQ(slot.Copy(0)->Buffer()->GetVolume(), 0);
  EXPECT_EQ(slot.Copy(1)->Buffer()->GetCurrentPosition(), 4u);
  EXPECT_EQ(slot.Copy(1)->Buffer()->GetVolume(), -600);
  // Copy 0 at full volume plus nine copies at -6 dB, each on its third sample.
  auto out = soundtest::Left(device->Advance(1));
  // 1000 is copy 0's first sample after its restart; 3000 is the third sample of each of the nine
  // other copies, scaled by the gain of -600.
  EXPECT_EQ(out[0], static_cast<int16_t>(std::lround(1000 + 9 * 3000 * platform::VolumeToGain(-600))));
  // Release drops every copy, so the sound holds no buffers and a later play has nothing to start.
  slot.Release();
  EXPECT_EQ(sound.LiveBufferCount(), 0u);
  EXPECT_FALSE(slot.Play(0, 0));
}

TEST_F(EffectBufferTest, PackedEffectsLoadByTheChunkRules) {
  platform::ResourcePack pack;
  soundtest::WritePack("se.dat",
                       {{"fact.wav", fixture::WavFile(kClick, {true, "", 20})},
                        {"list.wav", fixture::WavFile(kClick, {false, "LIST", 16})}},
                       pack);
  audio::CC3DSoundSE slot;
  const auto& fact = pack.index.at("fact.wav");
  ASSERT_TRUE(slot.LoadFromPack(&sound, "fact.wav", 1, pack.file, fact.offset, fact.storedSize));
  ASSERT_TRUE(slot.Play(0, 0));
  // The fifth value is 0: a play that is not looped stops after its four samples.
  EXPECT_EQ(soundtest::Left(device->Advance(5)), (std::vector<int16_t>{1000, 2000, 3000, 4000, 0}));

  // 8-bit effects play on the 16-bit scale.
  dir.Write("se/eight.wav", fixture::WavFile(kClick, {false, "", 16, 8}));
  ASSERT_TRUE(slot.LoadFromFile(&sound, "./se/eight.wav", 1));
  ASSERT_TRUE(slot.Play(0, 0));
  // Each value is a multiple of 256, for example 768 = 3 × 256, the 8-bit sample moved up to the
  // 16-bit scale.
  EXPECT_EQ(soundtest::Left(device->Advance(5)), (std::vector<int16_t>{768, 1792, 2816, 3840, 0}));

  const auto& list = pack.index.at("list.wav");
  EXPECT_FALSE(slot.LoadFromPack(&sound, "list.wav", 1, pack.file, list.offset, list.storedSize));
  // A failed load empties the slot even though it held a copy before.
  EXPECT_EQ(slot.Count(), 0);
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Sjis("ファイルが存在しません。list.wav"));
  EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
  // A size past the end of the pack file is a short read: the load fails.
  EXPECT_FALSE(slot.LoadFromPack(&sound, "fact.wav", 1, pack.file, fact.offset, 1 << 30));
  testsupport::MessageBoxes().Take();
  // Zero copies is refused even for an entry that loads.
  EXPECT_FALSE(slot.LoadFromPack(&sound, "fact.wav", 0, pack.file, fact.offset, fact.storedSize));
}

TEST_F(EffectBufferTest, FailedLoadsShowTheirBoxOrHandItBack) {
  dir.Write("se/hostile.wav", fixture::WavFile(kClick).substr(0, 30));
  dir.Write("se/bytes8.wav", fixture::WavFile(fixture::PcmSound{1, 8000, {}}));
  audio::CC3DSoundSE slot;
  EXPECT_FALSE(slot.LoadFromFile(&sound, "./se/missing.wav", 10));
  EXPECT_FALSE(slot.LoadFromFile(&sound, "./se/hostile.wav", 1));
  // Only the first two box texts are checked; this load adds the third.
  EXPECT_FALSE(slot.LoadFromFile(&sound, "./se/bytes8.wav", 1));  // no samples: no buffer
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, Sjis("ファイルが存在しません。./se/missing.wav"));
  EXPECT_EQ(boxes[1].text, Sjis("ファイルが存在しません。./se/hostile.wav"));

  std::optional<utility::String> deferred;
  // With a place to put it, the box text is handed back and nothing is shown.
  EXPECT_FALSE(slot.LoadFromFile(&sound, "./se/missing.wav", 1, &deferred));
  EXPECT_EQ(testsupport::MessageBoxes().Count(), 0u);
  ASSERT_TRUE(deferred);
  EXPECT_EQ(deferred->Bytes(), Sjis("ファイルが存在しません。./se/missing.wav"));

  audio::CC3DSound noDevice;
  dir.Write("se/click.wav", fixture::WavFile(kClick));
  // A sound that was never given a device cannot make buffers; the load fails with a box.
  EXPECT_FALSE(slot.LoadFromFile(&noDevice, "./se/click.wav", 1));
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);
}

TEST_F(EffectBufferTest, LostBuffersReloadFromTheirSource) {
  dir.Write("se/click.wav", fixture::WavFile(kClick));
  audio::CC3DSoundSE slot;
  ASSERT_TRUE(slot.LoadFromFile(&sound, "./se/click.wav", 2));
  slot.Copy(0)->Buffer()->SimulateLoss();
  ASSERT_TRUE(slot.Play(0, 0));  // restored and refilled from the file
  EXPECT_EQ(soundtest::Left(device->Advance(1)), (std::vector<int16_t>{1000}));
  // A duplicated copy has nothing to reload from: the play is skipped.
  slot.Copy(1)->Buffer()->SimulateLoss();
  EXPECT_FALSE(slot.Play(0, 0));
  // The skipped play does not move Next on: it still names copy 1.
  EXPECT_EQ(slot.Next(), 1);
}
