/*
 * Checks the buffer model of the audio device. ManualAudioDevice mixes only when Advance is asked
 * for a number of output frames, and it returns interleaved stereo 16-bit samples. Each test
 * writes samples through Lock and Unlock, then plays, advances and compares. Buffers take byte
 * offsets for locking, cursors and notification positions, keep their own volume, pan and cursor,
 * and can be lost and restored. Notifications reach another thread through an AudioWakeup.
 */
#include "engine/platform/audio_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "tools/fixture/wav_writer.h"

namespace {

// A mono buffer at the output rate holding `samples`.
std::shared_ptr<platform::SoundBuffer> MonoBuffer(platform::AudioDevice& device, const std::vector<int16_t>& samples) {
  // Each 16-bit mono sample takes two bytes. Lock(0, 0) gives the whole buffer in the first
  // region, and the copy fills it.
  auto buffer = device.CreateBuffer({1, device.OutputRate()}, static_cast<uint32_t>(samples.size() * 2));
  platform::LockedRegions r;
  EXPECT_EQ(buffer->Lock(0, 0, r), platform::AudioResult::Ok);
  std::string bytes = fixture::PcmBytes(samples);
  std::memcpy(r.first, bytes.data(), r.firstBytes);
  buffer->Unlock(r);
  return buffer;
}

std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
  std::vector<int16_t> left;
  // Every even index of the interleaved output is the left channel.
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

}  // namespace

TEST(AudioDeviceTest, TwoRegionLockWritesAcrossTheEnd) {
  platform::ManualAudioDevice device(8000);
  auto buffer = MonoBuffer(device, {1, 2, 3, 4, 5, 6, 7, 8});
  platform::LockedRegions r;
  ASSERT_EQ(buffer->Lock(12, 8, r), platform::AudioResult::Ok);  // bytes 12..15 then 0..3
  ASSERT_EQ(r.firstBytes, 4u);
  ASSERT_EQ(r.secondBytes, 4u);
  EXPECT_EQ(r.first[0], 7);  // a lock shows what the buffer holds
  std::string fresh = fixture::PcmBytes({70, 80, 10, 20});
  // The first region takes samples 6 and 7, and the wrapped second region takes samples 0 and 1.
  std::memcpy(r.first, fresh.data(), 4);
  std::memcpy(r.second, fresh.data() + 4, 4);
  buffer->Unlock(r);
  ASSERT_TRUE(buffer->Play(false));
  // A one-shot buffer plays its 8 frames, gives silence for the remaining 2, and then reports that
  // it is not playing.
  EXPECT_EQ(Left(device.Advance(10)), (std::vector<int16_t>{10, 20, 3, 4, 5, 6, 70, 80, 0, 0}));
  EXPECT_FALSE(buffer->GetStatus().playing);

  // An offset at the 16-byte end, or a length past it, is refused; so are a three-channel format
  // and a zero-byte buffer.
  EXPECT_EQ(buffer->Lock(16, 2, r), platform::AudioResult::Invalid);
  EXPECT_EQ(buffer->Lock(0, 18, r), platform::AudioResult::Invalid);
  EXPECT_FALSE(device.CreateBuffer({3, 44100}, 600));
  EXPECT_FALSE(device.CreateBuffer({2, 44100}, 0));
}

TEST(AudioDeviceTest, VolumePanPositionAndLooping) {
  platform::ManualAudioDevice device(8000);
  auto buffer = MonoBuffer(device, {10000, 10000, 10000, 10000});
  buffer->SetVolume(-600);
  buffer->SetPan(2000);  // right: the left side loses 20 dB
  // Cursor positions are in bytes, so 4 is frame 2 of the 4-frame buffer.
  buffer->SetCurrentPosition(4);
  ASSERT_TRUE(buffer->Play(true));
  auto out = device.Advance(3);
  // A volume of -600 is a gain of about 0.501, so 10000 becomes 5012 on the right. The pan takes
  // the left down by a further factor of 10, to 501. Each frame lists left, then right.
  EXPECT_EQ(out, (std::vector<int16_t>{501, 5012, 501, 5012, 501, 5012}));
  EXPECT_EQ(buffer->GetCurrentPosition(), 2u);  // 2 + 3 frames in a ring of 4
  EXPECT_TRUE(buffer->GetStatus().looping);
  buffer->Stop();
  // Stop silences the output and leaves the cursor where it was.
  EXPECT_EQ(device.Advance(2), std::vector<int16_t>(4, 0));
  EXPECT_EQ(buffer->GetCurrentPosition(), 2u);
}

TEST(AudioDeviceTest, DuplicatesShareSamplesButNotCursorsOrVolumes) {
  platform::ManualAudioDevice device(8000);
  auto original = MonoBuffer(device, {100, 200, 300, 400});
  auto copy = original->Duplicate();
  EXPECT_EQ(device.BufferCount(), 2u);
  copy->SetVolume(-2000);
  copy->SetCurrentPosition(4);
  original->Play(false);
  copy->Play(false);
  // The copy at -2000 has a gain of 0.1 and starts at byte 4. Its 300 and 400 add 30 and 40 to the
  // original's first two frames, and then the copy ends.
  EXPECT_EQ(Left(device.Advance(4)), (std::vector<int16_t>{100 + 30, 200 + 40, 300, 400}));
  platform::LockedRegions r;
  ASSERT_EQ(original->Lock(0, 2, r), platform::AudioResult::Ok);
  std::memset(r.first, 0, 2);
  original->Unlock(r);
  copy->SetCurrentPosition(0);
  copy->Play(false);
  // Zeroing sample 0 through the original is heard through the copy, because the samples are
  // shared.
  EXPECT_EQ(Left(device.Advance(1)), (std::vector<int16_t>{0}));
  copy.reset();
  EXPECT_EQ(device.BufferCount(), 1u);
}

TEST(AudioDeviceTest, LostBuffersRefuseUntilRestored) {
  platform::ManualAudioDevice device(8000);
  auto buffer = MonoBuffer(device, {5, 5});
  buffer->SimulateLoss();
  platform::LockedRegions r;
  EXPECT_TRUE(buffer->GetStatus().lost);
  EXPECT_EQ(buffer->Lock(0, 0, r), platform::AudioResult::Lost);
  EXPECT_FALSE(buffer->Play(false));
  EXPECT_TRUE(buffer->Restore());
  EXPECT_TRUE(buffer->Play(false));
  EXPECT_EQ(Left(device.Advance(2)), (std::vector<int16_t>{0, 0}));  // restored samples are silence
}

TEST(AudioDeviceTest, NotificationsWakeAWaitingThreadOncePerPosition) {
  platform::ManualAudioDevice device(8000);
  auto buffer = MonoBuffer(device, std::vector<int16_t>(8, 1));  // 16 bytes, blocks of 4 bytes
  auto wakeup = std::make_shared<platform::AudioWakeup>();
  ASSERT_TRUE(buffer->SetNotificationPositions({3, 7, 11, 15}, wakeup));
  // Positions must lie inside the 16-byte buffer, so 16 is refused.
  EXPECT_FALSE(buffer->SetNotificationPositions({16}, wakeup));
  int served = 0;
  std::thread waiter([&] {
    while (wakeup->Wait() == platform::AudioWakeup::Wake::Notify) ++served;
  });
  ASSERT_TRUE(buffer->Play(true));
  EXPECT_FALSE(buffer->SetNotificationPositions({}, nullptr));  // not while playing
  device.Advance(1);
  // WaitUntilIdle lets the waiter catch up before served is read.
  wakeup->WaitUntilIdle();
  EXPECT_EQ(served, 0);
  device.Advance(1);  // the cursor plays byte 3
  wakeup->WaitUntilIdle();
  EXPECT_EQ(served, 1);
  device.Advance(8);  // twice round the last three positions and the first
  wakeup->WaitUntilIdle();
  EXPECT_EQ(served, 5);
  // After Stop, Wait returns something other than Notify, which ends the waiter's loop.
  wakeup->Stop();
  waiter.join();
}

TEST(AudioDeviceTest, TheSdlOutputOpensOrTheGameGoesOnSilently) {
  auto device = platform::OpenAudioDevice();  // the dummy driver under test
  // The device may fail to open. The test passes either way and exercises play and teardown only
  // when it opens.
  if (device) {
    auto buffer = MonoBuffer(*device, std::vector<int16_t>(64, 100));
    EXPECT_TRUE(buffer->Play(true));
    buffer.reset();
  }
  device.reset();
  SUCCEED();
}
