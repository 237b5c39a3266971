/*
 * Drives the game's sound: stream channels and effect slots on one CC3DSound. Names resolve
 * through the bgm, voice or se pack, or through a folder of loose files when that pack has no file
 * name. Effects are not loaded or played on the caller's thread. LoadSE and PlaySE post a request
 * for the slot under lock_, set pending_ under wakeMutex_ and wake a worker, which serves every
 * slot on the next beat of the game clock. Channel 0 can also hold a pending change of stream,
 * which UpdateStreams, ChangeStream and FadeOutStream carry out by reopening and replaying the
 * channel.
 */
#include "engine/sound/sound_player.h"

#include <algorithm>

#include "engine/platform/clock.h"

#include "engine/platform/resource_pack.h"
#include "engine/util/sjis.h"

namespace sound {

namespace {

bool ValidChannel(int channel) { return channel >= 0 && channel < SoundPlayer::kStreamChannels; }
bool ValidSlot(int slot) { return slot >= 0 && slot < SoundPlayer::kEffectSlots; }

// The pack entry of `name`, or null when absent (an offset of 0 counts as absent).
const platform::PackEntry* FindEntry(const platform::ResourcePack& pack, const utility::String& name) {
  // The lookup is by the name's bytes.
  auto it = pack.index.find(name.Bytes());
  if (it == pack.index.end() || it->second.offset == 0) return nullptr;
  return &it->second;
}

struct StreamSource {
  const platform::ResourcePack& pack;
  const char* folder;
};

StreamSource SourceOf(int channel) {
  // Channel 0 takes the bgm pack and folder, 1 the voice ones, and any other valid channel the se
  // ones.
  platform::PackSet& packs = platform::GetPacks();
  switch (channel) {
    case 0: return {packs.bgm, "./bgm/"};
    case 1: return {packs.voice, "./voice/"};
    default: return {packs.se, "./se/"};
  }
}

}  // namespace

const std::array<utility::String, 5>& SystemSoundTable() {
  // Slots 0 and 1 have no system sound and are skipped at start; slots 2 to 4 get fixed names.
  static const std::array<utility::String, 5> table = {
      utility::String(), utility::String(), SJ("決定.wav"), SJ("キャンセル.wav"), SJ("上下左右移動.wav")};
  return table;
}

bool StreamEndedCallback(void* channel) {
  // Asks the channel to go from state 1 (a change waiting) to state 2, which UpdateStreams then
  // acts on; a null channel answers false.
  auto* c = static_cast<audio::CC3DSoundBGM*>(channel);
  return c != nullptr && c->ExchangeState(1, 2);
}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() {
  // The worker stops first, so it cannot touch streams_ or effects_ while they are released.
  StopEffectThread(10);
  for (auto& s : streams_) s.Release();
  for (auto& e : effects_) e.Release();
}

bool SoundPlayer::Initialize(std::shared_ptr<platform::AudioDevice> device) {
  if (!device_.Initialize(std::move(device))) return false;
  // Each channel's end callback gets that channel itself as its argument.
  for (auto& s : streams_) s.SetEndCallback(&StreamEndedCallback, &s);
  for (int j = 0; j < kEffectSlots; ++j) {
    requests_[static_cast<size_t>(j)].load = false;
    requests_[static_cast<size_t>(j)].play = false;
    const utility::String& name = SystemSoundTable()[static_cast<size_t>(j)];
    if (name.IsEmpty()) continue;
    const platform::ResourcePack& se = platform::GetPacks().se;
    // With no se pack file, effects load from loose files and no presence check is made.
    if (!se.fileName.IsEmpty() && !FindEntry(se, name)) {
      // A system sound missing from the pack is reported and the others still load.
      audio::ShowSoundError(SJ("ファイルが存在しません。") + name);
      continue;
    }
    // System sounds get 10 copies so quick repeats overlap; the worker does not exist yet, so no
    // lock is taken.
    LoadEffect(j, name, 10, nullptr);
  }
  StartEffectThread();
  return true;
}

void SoundPlayer::LoadEffect(int slot, const utility::String& name, int copies,
                             std::optional<utility::String>* deferredBox) {
  const platform::ResourcePack& se = platform::GetPacks().se;
  audio::CC3DSoundSE& effect = effects_[static_cast<size_t>(slot)];
  // Without an se pack file, the name is a path under ./se/.
  if (se.fileName.IsEmpty()) {
    effect.LoadFromFile(&device_, "./se/" + name, copies, deferredBox);
    return;
  }
  const platform::PackEntry* entry = FindEntry(se, name);
  if (!entry) return;  // an absent name keeps the slot's previous effect
  // storedSize bytes at the entry's offset are parsed as a packed WAV.
  effect.LoadFromPack(&device_, name, copies, se.file, entry->offset, entry->storedSize, deferredBox);
}

// --- Effects -----------------------------------------------------------------

bool SoundPlayer::LoadSE(int slot, const utility::String& name) {
  // Answers true at once; the load happens later on the worker, and its failure is not reported
  // back to the caller.
  PostEffectRequest(slot, 1, name);
  return true;
}

bool SoundPlayer::PlaySE(int slot) {
  PostEffectRequest(slot, 2, utility::String());
  return true;
}

void SoundPlayer::PostEffectRequest(int slot, int kind, const utility::String& name) {
  // An invalid slot or kind is dropped silently.
  if (!ValidSlot(slot) || (kind != 1 && kind != 2)) return;
  EffectRequest& r = requests_[static_cast<size_t>(slot)];
  {
    std::lock_guard lock(lock_);
    // A second load before the worker serves the slot replaces the name, and several plays merge
    // into one.
    if (kind == 1) {
      r.name = name;
      r.load = true;
    } else {
      r.play = true;
    }
  }
  {
    // pending_ is set under wakeMutex_, so the worker's wait cannot miss it between checking and
    // sleeping.
    std::lock_guard lock(wakeMutex_);
    pending_ = true;
  }
  wake_.notify_all();
}

void SoundPlayer::ServeEffectRequests() {
  for (int i = 0; i < kEffectSlots; ++i) {
    EffectRequest& r = requests_[static_cast<size_t>(i)];
    if (r.load) {
      std::optional<utility::String> box;
      {
        std::lock_guard lock(lock_);
        r.load = false;
        // Posting to any slot waits on lock_ while this load runs; loads made by the worker make
        // one copy.
        LoadEffect(i, r.name, 1, &box);
      }
      if (box) audio::ShowSoundError(*box);  // never while holding the lock
    }
    // In one pass a slot's load is served before its play, so LoadSE followed by PlaySE plays the
    // new effect.
    if (r.play) {
      std::lock_guard lock(lock_);
      r.play = false;
      // Effects play at stream channel 2's volume, with a pan of 0.
      effects_[static_cast<size_t>(i)].Play(streams_[2].GetVolume(), 0);
    }
  }
}

void SoundPlayer::EffectThreadProc() {
  platform::Clock& clock = platform::GetClock();
  std::unique_lock lock(wakeMutex_);
  // Any run_ other than 1 stops the worker.
  const auto stopped = [this] { return run_ != 1; };
  const auto serve = [&] {
    pending_ = false;  // a request posted from here on makes another pass
    lock.unlock();
    ServeEffectRequests();
    lock.lock();
  };
  uint32_t lastPass = clock.TimeMs();
  // A first pass at start serves requests posted before the worker ran.
  serve();
  while (run_ == 1) {
    // A pass with nothing to serve does nothing, so the thread sleeps until
    // a request arrives instead of waking for every pass.
    wake_.wait(lock, [&] { return stopped() || pending_; });
    if (stopped()) break;
    // The request waits for the next pass of the 50 ms beat on the game clock,
    // so requests of one frame are still served together.
    const uint32_t since = clock.TimeMs() - lastPass;
    // Elapsed time is rounded up to whole beats, at least one: with a 50 ms beat and 120 ms
    // elapsed, passes is 3 and the wait ends 150 ms after the last pass.
    const uint32_t passes = std::max<uint32_t>(1, (since + kEffectPassMs - 1) / kEffectPassMs);
    // `stopped` is passed so that a stop ends the wait early.
    clock.WaitUntil(wake_, lock, lastPass + passes * kEffectPassMs, stopped);
    if (stopped()) break;
    lastPass = clock.TimeMs();
    serve();
  }
}

bool SoundPlayer::StartEffectThread() {
  // A second start keeps the worker already running.
  if (thread_.joinable()) return true;
  run_ = 1;
  thread_ = std::thread([this] { EffectThreadProc(); });
  return true;
}

bool SoundPlayer::StopEffectThread(int /*tries*/) {
  {
    std::lock_guard lock(wakeMutex_);
    // run_ changes under wakeMutex_ so the worker's wait predicate sees it; the tries argument is
    // not used.
    run_ = 0;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  return true;
}

// --- Streams -----------------------------------------------------------------

void SoundPlayer::LoadStream(int channel, const utility::String& name) {
  if (!ValidChannel(channel)) return;
  StreamSource source = SourceOf(channel);
  audio::CC3DSoundBGM& s = streams_[static_cast<size_t>(channel)];
  if (source.pack.fileName.IsEmpty()) {
    // For loose files the path is the channel's folder followed by the name.
    s.Open(&device_, name, source.folder + name, 1, nullptr, 0, 0, 16, 5);
    return;
  }
  const platform::PackEntry* entry = FindEntry(source.pack, name);
  if (!entry || !source.pack.file) return;  // the channel keeps what it had
  // Streams take the entry's unpacked size, where effects take the stored size.
  s.Open(&device_, name, utility::String(), 1, source.pack.file, entry->offset, entry->unpackedSize, 16, 5);
}

bool SoundPlayer::PlayStream(int channel, bool loop) {
  if (!ValidChannel(channel)) return false;
  audio::CC3DSoundBGM& s = streams_[static_cast<size_t>(channel)];
  // The channel plays at its play volume, which is then set back to the channel volume, so a play
  // volume lasts for one play only.
  const bool played = s.Play(s.GetPlayVolume(), 0, loop);
  s.SetPlayVolume(s.GetVolume());
  return played;
}

void SoundPlayer::CloseStream(int channel) {
  if (ValidChannel(channel)) streams_[static_cast<size_t>(channel)].Release();
}

void SoundPlayer::CloseAllStreams() {
  for (int c = 0; c < kStreamChannels; ++c) CloseStream(c);
}

bool SoundPlayer::IsStreamPlaying(int channel) const {
  return ValidChannel(channel) && streams_[static_cast<size_t>(channel)].IsPlaying();
}

bool SoundPlayer::IsStreamFadingOut(int channel) const {
  return ValidChannel(channel) && streams_[static_cast<size_t>(channel)].IsFadingOut();
}

const utility::String& SoundPlayer::GetStreamName(int channel) const {
  static const utility::String none;
  return ValidChannel(channel) ? streams_[static_cast<size_t>(channel)].GetName() : none;
}

int SoundPlayer::GetStreamVolume(int channel) const {
  return ValidChannel(channel) ? streams_[static_cast<size_t>(channel)].GetVolume() : 0;
}

void SoundPlayer::SetStreamVolume(int channel, int volume) {
  if (ValidChannel(channel)) streams_[static_cast<size_t>(channel)].SetVolume(volume);
}

void SoundPlayer::SetStreamPlayVolume(int channel, int volume) {
  if (ValidChannel(channel)) streams_[static_cast<size_t>(channel)].SetPlayVolume(volume);
}

void SoundPlayer::SetStreamCurrentVolume(int channel, int volume) {
  if (ValidChannel(channel)) streams_[static_cast<size_t>(channel)].ApplyVolume(volume);
}

void SoundPlayer::SetStreamStartTime(int channel, double seconds) {
  if (ValidChannel(channel)) streams_[static_cast<size_t>(channel)].SetStartTime(seconds);
}

void SoundPlayer::SetStreamLoopStart(int channel, double seconds) {
  if (ValidChannel(channel)) streams_[static_cast<size_t>(channel)].SetLoopStart(seconds);
}

void SoundPlayer::SetStreamLoopEnd(int channel, double seconds) {
  if (ValidChannel(channel)) streams_[static_cast<size_t>(channel)].SetLoopEnd(seconds);
}

void SoundPlayer::SetStreamFadeInStep(int channel, int step) {
  if (ValidChannel(channel)) streams_[static_cast<size_t>(channel)].SetFadeInStep(step);
}

void SoundPlayer::ChangeStream(int channel, const utility::String& name) {
  // A change already signalled as due is carried out before the new one is noted.
  UpdateStreams();
  if (!ValidChannel(channel)) return;
  audio::CC3DSoundBGM& s = streams_[static_cast<size_t>(channel)];
  s.SetPendingName(name);
  // State 1 waits for the current stream to end; the end callback turns it into 2.
  s.SetState(1);
}

int SoundPlayer::FadeOutStream(int channel, int step) {
  UpdateStreams();
  if (!ValidChannel(channel)) return 0;
  audio::CC3DSoundBGM& s = streams_[static_cast<size_t>(channel)];
  // On channel 0 a waiting change starts at once when a fade is asked for, and the fade then
  // applies to the new stream.
  if (channel == 0 && s.GetState() == 1) {
    s.SetState(0);
    LoadStream(0, s.GetPendingName());
    PlayStream(0, true);
  }
  return s.FadeOut(step);
}

void SoundPlayer::UpdateStreams() {
  audio::CC3DSoundBGM& s = streams_[0];
  // Only channel 0 carries changes; state 2 comes from the end callback.
  if (s.GetState() != 2) return;
  s.SetState(0);
  LoadStream(0, s.GetPendingName());
  PlayStream(0, true);
}

}  // namespace sound
