#include "engine/sound/sound_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/clock.h"
#include "tests/engine/sound/sound_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"
#include "tools/fixture/ogg_writer.h"
#include "tools/fixture/wav_writer.h"

namespace sound {

using testsupport::Sjis;

namespace {

const fixture::PcmSound kBeep{1, 44100, std::vector<int16_t>(400, 5000)};

class SoundPlayerTest : public testsupport::HeadlessTest {
protected:
  void TearDown() override {
    platform::SetPacks(nullptr);
    HeadlessTest::TearDown();
  }

  void WriteSystemSounds(bool withCancel) {
    dir.Write("se/決定.wav", fixture::WavFile(kBeep));
    if (withCancel) dir.Write("se/キャンセル.wav", fixture::WavFile(kBeep));
    dir.Write("se/上下左右移動.wav", fixture::WavFile(kBeep));
  }

  void WriteMusic(const std::string& path, int frames = 44100) {
    dir.Write(path, fixture::OggVorbisFile(fixture::SineTone(2, 44100, frames, 220, 6000)));
  }

  // Plays `blocks` blocks of channel `c`.
  void PlayBlocks(int c, int blocks) { soundtest::PlayBlocks(*device, player.Stream(c), blocks); }

  bool Sounds(int slot, int copy) { return player.Effect(slot).Copy(copy)->Buffer()->GetStatus().playing; }

  // Starts the effect thread afresh with a play of the last slot waiting, on
  // a game clock that stands still: the thread's first pass, at the clock's
  // time, is over once that effect sounds, and the thread then sleeps until
  // the next request, whenever it got to run.
  void StartWithAFirstPass() {
    player.StopEffectThread();
    player.PlaySE(SoundPlayer::kEffectSlots - 1);
    ASSERT_TRUE(player.StartEffectThread());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Sounds(SoundPlayer::kEffectSlots - 1, 0); }));
  }

  // Time for the effect thread to do what it should not.
  static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

  testsupport::TempDir dir;
  std::shared_ptr<platform::ManualAudioDevice> device = std::make_shared<platform::ManualAudioDevice>(44100);
  SoundPlayer player;
};

}  // namespace

TEST_F(SoundPlayerTest, AMissingSystemSoundLeavesTheOthersWorking) {
  WriteSystemSounds(false);
  ASSERT_TRUE(player.Initialize(device));
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Sjis("ファイルが存在しません。./se/キャンセル.wav"));
  EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
  player.StopEffectThread();
  EXPECT_EQ(player.Effect(0).Count(), 0);
  EXPECT_EQ(player.Effect(2).Count(), 10);
  EXPECT_EQ(player.Effect(3).Count(), 0);
  EXPECT_EQ(player.Effect(4).Count(), 10);
  player.PlaySE(4);
  player.PlaySE(3);
  player.ServeEffectRequests();
  EXPECT_TRUE(player.Effect(4).Copy(0)->Buffer()->GetStatus().playing);
}

TEST_F(SoundPlayerTest, SystemSoundsMissingFromThePackAreReportedToo) {
  platform::PackSet packs;
  soundtest::WritePack("se.dat", {{Sjis("決定.wav"), fixture::WavFile(kBeep)}}, packs.se);
  platform::SetPacks(&packs);
  ASSERT_TRUE(player.Initialize(device));
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, Sjis("ファイルが存在しません。キャンセル.wav"));
  EXPECT_EQ(boxes[1].text, Sjis("ファイルが存在しません。上下左右移動.wav"));
  // The effect thread runs and serves the slot that loaded.
  player.PlaySE(2);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return Sounds(2, 0); }));
}

TEST_F(SoundPlayerTest, TheEffectThreadPassesEvery50MsOfGameTime) {
  WriteSystemSounds(true);
  platform::ManualClock clock;
  platform::SetClock(&clock);
  ASSERT_TRUE(player.Initialize(device));
  StartWithAFirstPass();  // at game time 1000
  // A request waits for the pass 50 ms of game time after the last one: the
  // first at 1050, and the one after a pass that served it at 1100.
  for (int copy : {0, 1}) {
    SCOPED_TRACE(copy);
    player.PlaySE(3);
    Settle();
    EXPECT_FALSE(Sounds(3, copy)) << "the game clock has not moved";
    clock.AdvanceMs(49);
    Settle();
    EXPECT_FALSE(Sounds(3, copy));
    clock.AdvanceMs(1);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Sounds(3, copy); }));
  }
  player.StopEffectThread();
  platform::SetClock(nullptr);
}

// A manual clock that counts how often it is read: a thread that polls reads it.
class CountingClock final : public platform::Clock {
public:
  uint32_t TimeMs() override {
    ++reads;
    return clock.TimeMs();
  }
  int64_t Counter() override { return clock.Counter(); }
  int64_t Frequency() override { return clock.Frequency(); }
  void SleepMs(uint32_t ms) override { clock.SleepMs(ms); }
  platform::ManualClock clock;
  std::atomic<int> reads{0};
};

TEST_F(SoundPlayerTest, AnIdleEffectThreadSleepsAndKeepsItsBeat) {
  WriteSystemSounds(true);
  CountingClock clock;
  platform::SetClock(&clock);
  ASSERT_TRUE(player.Initialize(device));
  StartWithAFirstPass();  // at game time 1000
  const int reads = clock.reads;
  Settle();
  EXPECT_EQ(clock.reads, reads);  // no request, no wake-up
  // A request at 1120 waits for the pass at 1150, as with a thread that
  // passed all along.
  clock.clock.AdvanceMs(120);
  player.PlaySE(3);
  Settle();
  EXPECT_FALSE(Sounds(3, 0));
  clock.clock.AdvanceMs(29);
  Settle();
  EXPECT_FALSE(Sounds(3, 0));
  clock.clock.AdvanceMs(1);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return Sounds(3, 0); }));
  player.StopEffectThread();
  platform::SetClock(nullptr);
}

TEST_F(SoundPlayerTest, RequestsOfOnePassAreServedTogether) {
  WriteSystemSounds(true);
  dir.Write("se/a.wav", fixture::WavFile(kBeep));
  dir.Write("se/b.wav", fixture::WavFile(kBeep));
  dir.Write("se/hostile.wav", fixture::WavFile(kBeep).substr(0, 40) + "\xFF\xFF\xFF\x7F");
  ASSERT_TRUE(player.Initialize(device));
  player.StopEffectThread();

  // Two plays in one pass give one play.
  player.SetStreamVolume(2, -1200);
  player.PlaySE(2);
  player.PlaySE(2);
  player.ServeEffectRequests();
  EXPECT_EQ(player.Effect(2).Next(), 1);
  EXPECT_EQ(player.Effect(2).Copy(0)->Buffer()->GetVolume(), -1200);  // the stored volume of channel 2
  player.SetStreamVolume(2, -300);
  EXPECT_EQ(player.Effect(2).Copy(0)->Buffer()->GetVolume(), -1200);  // a sounding effect keeps its volume
  player.PlaySE(2);
  player.ServeEffectRequests();
  EXPECT_EQ(player.Effect(2).Copy(1)->Buffer()->GetVolume(), -300);

  // The last load of a pass wins, and a play in the same pass plays it.
  player.LoadSE(1, "a.wav");
  player.LoadSE(1, "b.wav");
  player.PlaySE(1);
  player.ServeEffectRequests();
  ASSERT_EQ(player.Effect(1).Count(), 1);
  EXPECT_EQ(player.Effect(1).Copy(0)->GetName().Bytes(), "./se/b.wav");
  EXPECT_TRUE(player.Effect(1).Copy(0)->Buffer()->GetStatus().playing);

  // Missing and hostile effects show their box; the slot is empty and plays nothing.
  player.LoadSE(0, "missing.wav");
  player.ServeEffectRequests();
  player.LoadSE(0, "hostile.wav");
  player.PlaySE(0);
  player.ServeEffectRequests();
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, Sjis("ファイルが存在しません。./se/missing.wav"));
  EXPECT_EQ(boxes[1].text, Sjis("ファイルが存在しません。./se/hostile.wav"));
  EXPECT_EQ(player.Effect(0).Count(), 0);
}

TEST_F(SoundPlayerTest, EffectNamesMissingFromThePackKeepTheSlot) {
  platform::PackSet packs;
  std::map<std::string, std::string> entries = {{"a.wav", fixture::WavFile(kBeep)}};
  for (int i = 2; i < 5; ++i) entries[SystemSoundTable()[static_cast<size_t>(i)].Bytes()] = fixture::WavFile(kBeep);
  soundtest::WritePack("se.dat", entries, packs.se);
  platform::SetPacks(&packs);
  ASSERT_TRUE(player.Initialize(device));
  player.StopEffectThread();
  player.LoadSE(0, "a.wav");
  player.ServeEffectRequests();
  ASSERT_EQ(player.Effect(0).Count(), 1);
  player.LoadSE(0, "absent.wav");
  player.PlaySE(0);
  player.ServeEffectRequests();
  EXPECT_EQ(player.Effect(0).Copy(0)->GetName().Bytes(), "a.wav");
  EXPECT_TRUE(player.Effect(0).Copy(0)->Buffer()->GetStatus().playing);
}

TEST_F(SoundPlayerTest, AQueuedChangeOfMusicStartsAfterTheFadeOut) {
  WriteSystemSounds(true);
  WriteMusic("bgm/a.ogg");
  WriteMusic("bgm/b.ogg");
  ASSERT_TRUE(player.Initialize(device));
  player.LoadStream(0, "a.ogg");
  player.SetStreamFadeInStep(0, 0);
  ASSERT_TRUE(player.PlayStream(0, true));
  EXPECT_EQ(player.FadeOutStream(0, -600), 1);
  player.ChangeStream(0, "b.ogg");
  EXPECT_TRUE(player.IsStreamFadingOut(0));
  PlayBlocks(0, 8);
  player.UpdateStreams();
  EXPECT_EQ(player.GetStreamName(0).Bytes(), "a.ogg");
  PlayBlocks(0, 1);
  EXPECT_FALSE(player.IsStreamPlaying(0));
  EXPECT_FALSE(player.IsStreamFadingOut(0));
  EXPECT_EQ(player.Stream(0).GetState(), 2);
  player.UpdateStreams();
  EXPECT_EQ(player.GetStreamName(0).Bytes(), "b.ogg");
  EXPECT_TRUE(player.IsStreamPlaying(0));
  EXPECT_EQ(player.Stream(0).GetCurrentVolume(), -5000);  // fading in

  // A stop without a fade calls nothing back: a change queued after it stays queued.
  EXPECT_EQ(player.FadeOutStream(0, 0), 0);
  EXPECT_FALSE(player.IsStreamPlaying(0));
  player.ChangeStream(0, "a.ogg");
  player.UpdateStreams();
  EXPECT_EQ(player.GetStreamName(0).Bytes(), "b.ogg");
  EXPECT_EQ(player.Stream(0).GetState(), 1);
  // A fade-out asked for while a change is queued starts the queued music first.
  EXPECT_EQ(player.FadeOutStream(0, -600), 1);
  EXPECT_EQ(player.GetStreamName(0).Bytes(), "a.ogg");
  EXPECT_TRUE(player.IsStreamPlaying(0));
  EXPECT_TRUE(player.IsStreamFadingOut(0));
  // A change queued on another channel is never carried out.
  player.ChangeStream(1, "a.ogg");
  player.UpdateStreams();
  EXPECT_TRUE(player.GetStreamName(1).IsEmpty());
  player.CloseAllStreams();
  EXPECT_TRUE(player.GetStreamName(0).IsEmpty());
}

TEST_F(SoundPlayerTest, VoiceFromThePackAndTheNextPlayVolume) {
  WriteSystemSounds(true);
  platform::PackSet packs;
  dir.Write("v.ogg", fixture::OggVorbisFile(fixture::SineTone(1, 44100, 20000, 300, 6000)));
  const auto ref = soundtest::DecodeFile("v.ogg");
  soundtest::WritePack("voice.dat", {{"v.ogg", dir.Read("v.ogg")}}, packs.voice);
  platform::SetPacks(&packs);
  ASSERT_TRUE(player.Initialize(device));
  player.SetStreamVolume(1, -500);
  player.SetStreamPlayVolume(1, -2000);
  player.LoadStream(1, "v.ogg");
  EXPECT_EQ(player.GetStreamName(1).Bytes(), "v.ogg");
  ASSERT_TRUE(player.PlayStream(1, false));
  EXPECT_EQ(player.Stream(1).GetCurrentVolume(), -2000);
  player.SetStreamCurrentVolume(1, 0);
  EXPECT_EQ(player.GetStreamVolume(1), -500);
  auto out = soundtest::Left(soundtest::PlayBlocks(*device, player.Stream(1), 2));
  EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 20000), ref);
  EXPECT_FALSE(player.IsStreamPlaying(1));
  ASSERT_TRUE(player.PlayStream(1, false));
  EXPECT_EQ(player.Stream(1).GetCurrentVolume(), -500);
  // A name missing from the pack leaves the channel as it was.
  player.LoadStream(1, "absent.ogg");
  EXPECT_EQ(player.GetStreamName(1).Bytes(), "v.ogg");
}

TEST(SoundPlayerSilentTest, WithoutAnAudioDeviceTheGameGoesOnSilently) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    SoundPlayer player;
    EXPECT_FALSE(player.Initialize());
    EXPECT_TRUE(player.LoadSE(0, "a.wav"));
    EXPECT_TRUE(player.PlaySE(0));
    player.LoadStream(0, "a.ogg");
    EXPECT_FALSE(player.PlayStream(0, true));
    EXPECT_EQ(player.FadeOutStream(0, -600), 0);
  }
  setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 0u);
}

}  // namespace sound
