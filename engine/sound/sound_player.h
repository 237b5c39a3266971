#pragma once
// The sound player: the one object through which the game makes sound.
// Four stream channels (0 music from the bgm pack or "./bgm/", 1 voice from
// the voice pack or "./voice/", 2 and 3 effects streamed from the se pack or
// "./se/"; the stored volume of channel 2 is the effect volume) and five
// effect slots served by the effect thread every 50 ms (slots 2, 3 and 4 hold
// the system sounds). Every call is made on the main thread.
#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/audio_device.h"
#include "engine/sound/effect_buffer.h"
#include "engine/sound/sound_device.h"
#include "engine/sound/stream_channel.h"
#include "engine/util/string.h"

namespace sound {

// One effect slot's request, served by the effect thread.
struct EffectRequest {
  std::atomic<bool> load{false};
  std::atomic<bool> play{false};
  utility::String name;  // the file name of the last load request (under the player's lock)
};

// The preloaded system sounds by slot: "", "", "決定.wav", "キャンセル.wav", "上下左右移動.wav".
const std::array<utility::String, 5>& SystemSoundTable();

// The end callback of every channel: a fade-out has stopped `channel`; a
// requested change becomes ready (true), else nothing changes (false).
bool StreamEndedCallback(void* channel);

class SoundPlayer {
public:
  static constexpr int kStreamChannels = 4;
  static constexpr int kEffectSlots = 5;
  static constexpr int kEffectPassMs = 50;

  SoundPlayer();
  ~SoundPlayer();  // StopEffectThread(10), then everything is released
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Opens `device` (or the default output when null), loads the system
  // sounds (a missing one shows its box and the others still load) and starts
  // the effect thread. False only when no audio device opens; the game then
  // goes on silently.
  bool Initialize(std::shared_ptr<platform::AudioDevice> device = nullptr);

  // Effects, served by the effect thread within about 50 ms. Slot 0..4.
  bool LoadSE(int slot, const utility::String& name);
  bool PlaySE(int slot);
  void PostEffectRequest(int slot, int kind, const utility::String& name);  // kind 1 load, 2 play
  // One pass of the effect thread over the five requests. The thread makes
  // one on the 50 ms beat of platform::GetClock() time while requests are
  // waiting, and sleeps while there are none.
  void ServeEffectRequests();
  bool StartEffectThread();
  // Stops and joins the effect thread; `tries` is kept for callers, the join always waits.
  bool StopEffectThread(int tries = 10);

  // Streams. Channel 0..3; volumes in hundredths of a decibel, times in seconds.
  void LoadStream(int channel, const utility::String& name);
  bool PlayStream(int channel, bool loop);
  void CloseStream(int channel);
  void CloseAllStreams();
  bool IsStreamPlaying(int channel) const;
  bool IsStreamFadingOut(int channel) const;
  const utility::String& GetStreamName(int channel) const;
  int GetStreamVolume(int channel) const;
  void SetStreamVolume(int channel, int volume);
  void SetStreamPlayVolume(int channel, int volume);
  void SetStreamCurrentVolume(int channel, int volume);
  void SetStreamStartTime(int channel, double seconds);
  void SetStreamLoopStart(int channel, double seconds);
  void SetStreamLoopEnd(int channel, double seconds);
  void SetStreamFadeInStep(int channel, int step);
  void ChangeStream(int channel, const utility::String& name);
  int FadeOutStream(int channel, int step);
  // Called first in every frame: starts a queued change of music that is ready.
  void UpdateStreams();

  // For tests and the survey. Effect slots may be touched only while the effect thread is stopped.
  audio::CC3DSound& Device() { return device_; }
  audio::CC3DSoundBGM& Stream(int channel) { return streams_[static_cast<size_t>(channel)]; }
  audio::CC3DSoundSE& Effect(int slot) { return effects_[static_cast<size_t>(slot)]; }

private:
  void LoadEffect(int slot, const utility::String& name, int copies, std::optional<utility::String>* deferredBox);
  void EffectThreadProc();

  audio::CC3DSound device_;
  std::array<audio::CC3DSoundBGM, kStreamChannels> streams_;
  std::array<audio::CC3DSoundSE, kEffectSlots> effects_;
  std::array<EffectRequest, kEffectSlots> requests_;
  std::thread thread_;
  std::atomic<int> run_{0};
  std::mutex lock_;  // the requests and the effect slots
  std::mutex wakeMutex_;           // pending_, and the thread's sleep
  std::condition_variable wake_;  // a request was posted, or the thread is stopped
  bool pending_ = false;          // a request arrived since the last pass began
};

}  // namespace sound
