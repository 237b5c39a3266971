/*
 * Exercises the streaming BGM channel on a ManualAudioDevice. Each test writes an Ogg tone into a
 * temp directory, opens it through the fixture's CC3DSound, and compares the output with the file
 * decoded separately. Playback is stepped with PlayBlocks so the channel is idle between checks.
 * The last test is the exception: there a second thread pulls output while the main thread issues
 * controls.
 */
#include "engine/sound/stream_channel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/engine/sound/sound_test_support.h"
#include "tests/support/test_support.h"
#include "tools/fixture/ogg_writer.h"

namespace {

class StreamChannelTest : public testsupport::HeadlessTest {
protected:
  // The channel opens against this device, so the device must be bound before any Open.
  StreamChannelTest() { sound.Initialize(device); }

  // Writes a tone as "name" and returns its decoded samples.
  std::vector<int16_t> WriteTone(const std::string& name, int channels, int frames) {
    // Ogg Vorbis is lossy, so the reference is the decoded file rather than the generated sine.
    dir.Write(name, fixture::OggVorbisFile(fixture::SineTone(channels, 44100, frames, 330, 9000)));
    return soundtest::DecodeFile(name);
  }

  bool OpenFile(const std::string& name) {
    // The same name fills both name arguments. With these arguments the buffer holds 16 blocks, as
    // the first test checks.
    return channel.Open(&sound, name.c_str(), name.c_str(), 1, nullptr, 0, 0, 16, 5);
  }

  // Block bytes divided by bytes per frame; for 16-bit stereo the frame is 4 bytes.
  int BlockFrames() const { return channel.GetBlockSize() / channel.Buffer()->Format().BlockAlign(); }

  testsupport::TempDir dir;
  std::shared_ptr<platform::ManualAudioDevice> device = std::make_shared<platform::ManualAudioDevice>(44100);
  audio::CC3DSound sound;
  audio::CC3DSoundBGM channel;
};

struct Ended {
  int calls = 0;
  static bool Callback(void* self) {
    ++static_cast<Ended*>(self)->calls;
    return true;
  }
};

}  // namespace

TEST_F(StreamChannelTest, AVoicePlaysToItsRealEndThenSilence) {
  struct Case {
    const char* what;
    int channels;
    int frames;
  } cases[] = {
      {"stereo voice shorter than the ring", 2, 44100},
      {"mono voice longer than the ring", 1, 308700},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto ref = WriteTone("voice.ogg", c.channels, c.frames);
    ASSERT_EQ(ref.size(), static_cast<size_t>(c.frames * c.channels));
    ASSERT_TRUE(OpenFile("voice.ogg"));
    EXPECT_EQ(channel.GetName().Bytes(), "voice.ogg");
    EXPECT_EQ(channel.Buffer()->Size(), static_cast<uint32_t>(channel.GetBlockSize() * 16));
    ASSERT_TRUE(channel.Play(0, 0, false));
    // Ceiling division gives the number of blocks holding every frame of the voice, so after one
    // block fewer the channel is still playing.
    const int blocks = (c.frames + BlockFrames() - 1) / BlockFrames();
    auto out = soundtest::PlayBlocks(*device, channel, blocks - 1);
    EXPECT_TRUE(channel.IsPlaying());
    // Three more blocks cover the last partial block and silence after it, and by then the channel
    // has stopped.
    auto rest = soundtest::PlayBlocks(*device, channel, 3);
    EXPECT_FALSE(channel.IsPlaying());
    out.insert(out.end(), rest.begin(), rest.end());
    // Every frame of the voice once, then silence; mono reaches both sides.
    for (size_t f = 0; f < out.size() / 2; ++f) {
      // The left side expects channel 0 of the reference. The right side takes the last channel,
      // which for mono is the same sample.
      const int16_t expected = f < static_cast<size_t>(c.frames) ? ref[f * static_cast<size_t>(c.channels)] : 0;
      ASSERT_EQ(out[f * 2], expected) << "frame " << f;
      const int16_t right = f < static_cast<size_t>(c.frames) ? ref[f * static_cast<size_t>(c.channels) +
                                                                    static_cast<size_t>(c.channels) - 1]
                                                              : 0;
      ASSERT_EQ(out[f * 2 + 1], right) << "frame " << f;
    }
    // Stopped by itself, the channel can play again.
    ASSERT_TRUE(channel.Play(0, 0, false));
    // The first sample after restarting equals the first reference sample, so a new Play starts
    // from the beginning.
    EXPECT_EQ(soundtest::PlayBlocks(*device, channel, 1)[0], ref[0]);
    channel.Release();
    EXPECT_TRUE(channel.GetName().IsEmpty());
    EXPECT_EQ(sound.LiveBufferCount(), 0u);
  }
}

TEST_F(StreamChannelTest, LoopsAndStartPositions) {
  const auto ref = WriteTone("music.ogg", 1, 308700);  // 7 s of mono
  struct Case {
    const char* what;
    double start, loopStart, loopEnd;
  } cases[] = {
      {"whole stream", 0, 0, 0},
      {"start 1.0 s, loop 0.5 s to 6.5 s", 1.0, 0.5, 6.5},
      {"loop start without a loop end", 0, 2.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(OpenFile("music.ogg"));
    channel.SetStartTime(c.start);
    channel.SetLoopStart(c.loopStart);
    channel.SetLoopEnd(c.loopEnd);
    channel.SetFadeInStep(0);
    // The third argument true selects looping. Because SetFadeInStep(0) is called first, the
    // volume starts at the requested 0 and samples compare exactly.
    ASSERT_TRUE(channel.Play(0, 0, true));
    const auto out = soundtest::Left(soundtest::PlayBlocks(*device, channel, 24));
    // The first ring is decoded without the loop points; they act from the first refill on.
    const size_t ring = channel.Buffer()->Size() / 2;
    const bool points = c.loopStart > 0 || c.loopEnd > 0;
    // The loop points converted to frames at 44100 Hz. For example, the second case starts at
    // 44100 and jumps from 286650 back to 22050.
    const size_t ls = static_cast<size_t>(c.loopStart * 44100), le = static_cast<size_t>(c.loopEnd * 44100);
    size_t pos = static_cast<size_t>(c.start * 44100);
    for (size_t i = 0; i < out.size(); ++i) {
      const bool active = points && i >= ring;
      // Once past the first ring, reaching the loop end jumps to the loop start. Reaching the
      // stream end wraps to the loop start, or to 0 before the points act. In the third case the
      // stream runs to 308700 and then returns to 88200.
      if (active && le != 0 && pos >= le) pos = ls;
      if (pos >= ref.size()) pos = active ? ls : 0;
      ASSERT_EQ(out[i], ref[pos]) << "frame " << i;
      ++pos;
    }
    EXPECT_TRUE(channel.IsPlaying());
  }
}

TEST_F(StreamChannelTest, FadesStepOncePerBlock) {
  WriteTone("music.ogg", 2, 44100);
  ASSERT_TRUE(OpenFile("music.ogg"));
  Ended ended;
  channel.SetEndCallback(&Ended::Callback, &ended);

  // Music fades in from -5000 by the step each block.
  ASSERT_TRUE(channel.Play(-1000, 0, true));
  // The first entry is read before any block plays. Each later entry follows one more block,
  // rising by 600 until clamped at the target -1000.
  std::vector<int> volumes{channel.GetCurrentVolume()};
  for (int i = 0; i < 8; ++i) {
    soundtest::PlayBlocks(*device, channel, 1);
    volumes.push_back(channel.GetCurrentVolume());
  }
  EXPECT_EQ(volumes, (std::vector<int>{-5000, -4400, -3800, -3200, -2600, -2000, -1400, -1000, -1000}));
  EXPECT_EQ(channel.Buffer()->GetVolume(), -1000);

  // A fade-out from 0 by -600 stops after nine blocks at -5400 and calls back.
  channel.SetFadeInStep(0);
  ASSERT_TRUE(channel.Play(0, 0, true));
  EXPECT_EQ(channel.GetCurrentVolume(), 0);
  EXPECT_EQ(channel.FadeOut(-600), 1);
  EXPECT_TRUE(channel.IsFadingOut());
  soundtest::PlayBlocks(*device, channel, 8);
  EXPECT_TRUE(channel.IsPlaying());
  // Eight steps of -600 from 0 reach -4800. The ninth reaches -5400, at or below -5000, which
  // stops playback and fires the end callback once.
  EXPECT_EQ(channel.GetCurrentVolume(), -4800);
  soundtest::PlayBlocks(*device, channel, 1);
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_FALSE(channel.IsFadingOut());
  EXPECT_EQ(channel.GetCurrentVolume(), -5400);
  EXPECT_EQ(ended.calls, 1);
  EXPECT_FALSE(channel.Buffer()->GetStatus().playing);

  // Voice (no loop) and a volume at -5000 or below never fade in; nor does
  // the fade-out that stopped the last play go on.
  ASSERT_TRUE(channel.Play(-300, 0, false));
  EXPECT_EQ(channel.GetCurrentVolume(), -300);
  soundtest::PlayBlocks(*device, channel, 1);
  // Without looping no fade-in is applied, so the volume stays at -300 after a block.
  EXPECT_EQ(channel.GetCurrentVolume(), -300);
  EXPECT_TRUE(channel.IsPlaying());
  ASSERT_TRUE(channel.Play(-6000, 0, true));
  EXPECT_EQ(channel.GetCurrentVolume(), -6000);

  // A step of 0 or more stops at once without the callback.
  EXPECT_EQ(channel.FadeOut(0), 0);
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_EQ(ended.calls, 1);
  channel.Release();
  EXPECT_EQ(channel.FadeOut(-600), 0);
  EXPECT_FALSE(channel.Play(0, 0, true));
}

TEST_F(StreamChannelTest, StreamsThatCannotOpenLeaveTheChannelClosed) {
  dir.Write("junk.ogg", "OggS but not really a stream");
  EXPECT_FALSE(OpenFile("junk.ogg"));
  EXPECT_FALSE(OpenFile("missing.ogg"));
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_FALSE(channel.SetVolume(-100));
  EXPECT_EQ(channel.GetVolume(), -100);  // kept for the next open
  // This CC3DSound was never initialised with a device, so Open fails even for a valid file.
  audio::CC3DSound noDevice;
  WriteTone("music.ogg", 2, 4410);
  EXPECT_FALSE(channel.Open(&noDevice, "music.ogg", "music.ogg", 1, nullptr, 0, 0, 16, 5));
}

TEST_F(StreamChannelTest, ControlsFromTheMainThreadWhileTheOutputRuns) {
  WriteTone("music.ogg", 2, 22050);
  std::atomic<bool> running{true};
  // The output pulls samples on its own thread, as the SDL callback does.
  std::thread output([&] {
    while (running) device->Advance(512);
  });
  Ended ended;
  channel.SetEndCallback(&Ended::Callback, &ended);
  // Each round reopens the file whether or not the previous round stopped or released the channel.
  // Open therefore also runs on a channel that is already open.
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(OpenFile("music.ogg"));
    channel.SetLoopStart(0.1);
    channel.SetLoopEnd(0.4);
    ASSERT_TRUE(channel.Play(-200, 0, round % 2 == 0));
    channel.SetVolume(-100 * (round % 5));
    channel.ApplyVolume(-300);
    channel.SetPan(round * 100);
    channel.SetLoopPoints(0.05, 0.3);
    if (round % 3 == 0) channel.FadeOut(-2000);
    // The controls land at varying points of playback, because the output thread advances the
    // device on its own schedule.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (round % 4 == 0) channel.Stop();
    if (round % 5 == 0) channel.Release();
  }
  running = false;
  output.join();
  channel.Release();
  // Every buffer created over the rounds has been freed once the channel is released.
  EXPECT_EQ(sound.LiveBufferCount(), 0u);
}
