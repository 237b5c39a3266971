/*
 * Plays one Ogg Vorbis stream through a looping ring buffer cut into equal blocks, with a
 * notification on the last byte of each block. Open sizes the ring from the stream's format. Play
 * seeks to the start time, fills every block and starts a streaming thread. On each notification
 * that thread refills the block just played, or silences it once the data has ended, counts down
 * the blocks still holding samples and moves any fade one step. The main thread and the streaming
 * thread share the decoder, write position, pending count and fade record under mutex_; Stop joins
 * the thread before it takes that lock.
 */
#include "engine/sound/stream_channel.h"

#include <algorithm>
#include <cstring>

namespace audio {
namespace {

// Moves one value a step towards its target; clears `flag` when it arrives.
bool StepTowards(int& value, int step, int target, int flag, int& flags) {
  // A value whose flag is clear is left alone and reports no movement, so Step can run every block
  // whether a fade is set or not.
  if (!(flags & flag)) return false;
  value += step;
  // Arrival is judged in the step's direction and any overshoot is clamped. Going from -5000 by
  // 600, the ninth step gives 400, which becomes 0 and clears the flag.
  if ((step < 0 && value <= target) || (step > 0 && value >= target)) {
    flags &= ~flag;
    value = target;
  }
  return true;
}

// The volume at which a stop-at-end fade stops the channel, and the volume a fade-in starts from.
constexpr int kFadeFloor = -5000;

}  // namespace

bool FadeState::Step(int& volume, int& pan) {
  // Both steps are taken before the results are combined, so the pan still moves in a block where
  // the volume also moves.
  const bool v = StepTowards(volume, volumeStep, volumeTarget, kVolume, flags);
  const bool p = StepTowards(pan, panStep, panTarget, kPan, flags);
  return v || p;
}

// --- Opening and closing -----------------------------------------------------

bool CC3DSoundBGM::Open(CC3DSound* device, const utility::String& name, const utility::String& path, int category,
                        std::shared_ptr<const platform::File> packFile, int64_t offset, int64_t size, int blocks,
                        int seconds) {
  // Any earlier stream is stopped, unregistered and closed first, so a channel can be reopened in
  // place.
  Release();
  // Counts below 1 become 1, so the block arithmetic in CreateBuffer never divides by zero.
  blocks_ = std::max(blocks, 1);
  seconds_ = std::max(seconds, 1);
  category_ = category;
  const bool opened = packFile ? decoder_.OpenRegion(std::move(packFile), offset, size) : decoder_.OpenFile(path);
  if (!opened) return false;
  // device_ is set before CreateBuffer because that method reads it; on failure everything opened
  // here is undone and the channel reads as closed.
  device_ = device;
  if (!CreateBuffer()) {
    buffer_.reset();
    device_ = nullptr;
    decoder_.Close();
    return false;
  }
  currentVolume_ = 0;
  currentPan_ = 0;
  fade_ = {};
  device_->AddBuffer(this);
  name_ = name;
  return true;
}

bool CC3DSoundBGM::CreateBuffer() {
  VorbisStreamInfo info;
  if (!decoder_.Reader().GetInfo(info)) return false;
  if (!device_ || !device_->GetDirectSound()) return false;
  // Only mono or stereo at 1000 to 192000 Hz is accepted.
  if (info.channels < 1 || info.channels > 2 || info.rate < 1000 || info.rate > 192000) return false;
  format_ = platform::AudioFormat{info.channels, static_cast<int>(info.rate)};
  const int64_t perSecond = format_.BytesPerSecond();
  const int64_t align = format_.BlockAlign();
  int64_t bufferSize = seconds_ * perSecond;
  // Each block is trimmed to a multiple of four bytes, then to the block alignment. For example, 5
  // seconds at 176400 bytes per second in 16 blocks gives 882000 bytes; 882000 / 16 = 55125 leaves
  // 1, so 16 bytes come off, giving 881984 bytes and blocks of 55124.
  bufferSize -= ((bufferSize / blocks_) % 4) * blocks_;
  int64_t block = bufferSize / blocks_;
  block -= block % align;
  // The ring holds exactly its blocks, so the notifications stay in step with the refills.
  bufferSize = block * blocks_;
  if (block <= 0) return false;
  buffer_ = device_->GetDirectSound()->CreateBuffer(format_, static_cast<uint32_t>(bufferSize));
  if (!buffer_) return false;
  blockSize_ = static_cast<int>(block);
  notifyPositions_.clear();
  // Each notification sits on the last byte of its block, at 55123, 110247 and so on, so it fires
  // as the play cursor leaves that block.
  for (int i = 0; i < blocks_; ++i) notifyPositions_.push_back(static_cast<uint32_t>(block * (i + 1) - 1));
  return true;
}

void CC3DSoundBGM::Release() {
  // Stop comes first so the streaming thread is joined before the buffer and decoder it uses are
  // dropped.
  Stop();
  buffer_.reset();
  if (device_) device_->RemoveBuffer(this);
  device_ = nullptr;
  decoder_.Close();
  name_ = utility::String();
  fadingOut_ = false;
}

int CC3DSoundBGM::Stop() {
  // Only a thread that was started needs stopping; the answer is 1 either way.
  if (thread_.joinable()) {
    if (buffer_) buffer_->Stop();
    StopThread();  // without the lock, so the thread can finish its notification
    std::lock_guard lock(mutex_);
    ReleaseNotify();
  }
  return 1;
}

bool CC3DSoundBGM::StopThread() {
  // stopped_ is set before the wakeup is stopped, so the thread's loop ends even when it wakes for
  // some other reason.
  stopped_ = true;
  if (!thread_.joinable()) return true;
  if (wakeup_) wakeup_->Stop();
  thread_.join();
  return true;
}

void CC3DSoundBGM::ReleaseNotify() {
  // notifying_ makes a second release, first from the thread and then from Stop, do nothing.
  if (!notifying_) return;
  if (buffer_) buffer_->SetNotificationPositions({}, nullptr);
  if (wakeup_) wakeup_->Stop();
  notifying_ = false;
}

void CC3DSoundBGM::SetEndCallback(EndCallback callback, void* argument) {
  endCallback_ = callback;
  endArgument_ = argument;
}

// --- Playing -----------------------------------------------------------------

bool CC3DSoundBGM::Play(int volume, int pan, bool loop) {
  if (!buffer_) return false;
  // Any earlier play's thread is joined before the decoder is moved and the ring rewritten.
  Stop();
  endOfData_ = false;
  // Looping is only switched on here; a call with loop false leaves the reader's loop flags as
  // they were.
  if (loop) SetLoopFlags(VorbisReader::kLoopWhole);
  const auto perSecond = static_cast<double>(format_.BytesPerSecond());
  // The start time becomes a byte offset: 2.5 s at 176400 bytes per second seeks to byte 441000,
  // and a negative time seeks to 0.
  decoder_.Reader().SeekBytes(static_cast<uint64_t>(std::max(0.0, perSecond * startTime_)));
  writePosition_ = 0;
  pendingBlocks_ = 0;
  buffer_->SetCurrentPosition(0);
  // The ring starts full, and pendingBlocks_ counts every block that holds samples.
  if (!FillBlocks(blocks_)) return false;
  ApplyPan(pan);
  fade_ = {};  // a fade left from the last play does not carry over
  // Only looping streams fade in, from -5000 up to the asked volume at fadeInStep_ per block. A
  // volume at or below -5000 is applied at once.
  if (loop && fadeInStep_ > 0 && volume > kFadeFloor) {
    ApplyVolume(kFadeFloor);
    StartFade(volume, fadeInStep_);
  } else {
    ApplyVolume(volume);
  }
  // The points act from the first refill on.
  if (loopStart_ > 0 || loopEnd_ > 0) SetLoopPoints(loopStart_, loopEnd_);
  // The thread starts last: nothing above races with it.
  if (!StartNotify()) return false;
  buffer_->Play(true);  // the ring always loops; the thread handles the end of the stream
  // The per-play settings return to their defaults only after a successful start, so each must be
  // set again before the next Play.
  fadeInStep_ = 600;
  startTime_ = loopStart_ = loopEnd_ = 0;
  changeState_ = 0;
  fadingOut_ = false;
  return true;
}

bool CC3DSoundBGM::FillBlocks(int count) {
  const uint32_t bytes = static_cast<uint32_t>(count * blockSize_);
  platform::LockedRegions r;
  auto result = buffer_->Lock(writePosition_, bytes, r);
  // A lost buffer is restored and the lock tried once more; any other failure returns false and
  // leaves the write position where it was.
  if (result == platform::AudioResult::Lost) {
    buffer_->Restore();
    result = buffer_->Lock(writePosition_, bytes, r);
  }
  if (result != platform::AudioResult::Ok) return false;
  size_t unfilled = 0;
  size_t filled = 0;
  // Read reports whether the stream ended and how many requested bytes it could not supply. The
  // second region, which comes from a wrap of the ring, is read only when the first did not end.
  bool ended = decoder_.Reader().Read(r.first, r.firstBytes, unfilled);
  if (ended) {
    filled = r.firstBytes - unfilled;
  } else if (r.second) {
    ended = decoder_.Reader().Read(r.second, r.secondBytes, unfilled);
    filled = r.firstBytes + r.secondBytes - unfilled;
  } else {
    filled = bytes;
  }
  if (ended) {
    // The rest of the range is silence, not what the ring held before.
    const size_t firstEnd = std::min<size_t>(filled, r.firstBytes);
    std::memset(r.first + firstEnd, 0, r.firstBytes - firstEnd);
    if (r.second) {
      const size_t secondStart = filled > r.firstBytes ? filled - r.firstBytes : 0;
      std::memset(r.second + secondStart, 0, r.secondBytes - secondStart);
    }
  }
  buffer_->Unlock(r);
  // The write position always moves by the whole range, padded with silence, so it stays on a
  // block boundary.
  writePosition_ = static_cast<uint32_t>((writePosition_ + bytes) % buffer_->Size());
  if (!ended) {
    pendingBlocks_ += count;
  } else {
    // Every block that received samples is played to its end.
    pendingBlocks_ += static_cast<int>((filled + static_cast<size_t>(blockSize_) - 1) / static_cast<size_t>(blockSize_));
    endOfData_ = true;
  }
  return true;
}

void CC3DSoundBGM::SilenceBlock() {
  platform::LockedRegions r;
  // A block that cannot be locked is skipped without moving the write position.
  if (buffer_->Lock(writePosition_, static_cast<uint32_t>(blockSize_), r) != platform::AudioResult::Ok) return;
  std::memset(r.first, 0, r.firstBytes);
  if (r.second) std::memset(r.second, 0, r.secondBytes);
  buffer_->Unlock(r);
  writePosition_ = static_cast<uint32_t>((writePosition_ + static_cast<uint32_t>(blockSize_)) % buffer_->Size());
}

bool CC3DSoundBGM::StartNotify() {
  auto wakeup = std::make_shared<platform::AudioWakeup>();
  // The wakeup is kept only after the buffer accepts it, and stopped_ is cleared before the thread
  // starts so its loop runs.
  if (!buffer_->SetNotificationPositions(notifyPositions_, wakeup)) return false;
  wakeup_ = std::move(wakeup);
  notifying_ = true;
  stopped_ = false;
  thread_ = std::thread([this] { StreamThreadProc(); });
  return true;
}

void CC3DSoundBGM::StreamThreadProc() {
  // wakeup_ is not written while this thread runs.
  platform::AudioWakeup& wakeup = *wakeup_;
  while (!stopped_) {
    // Each wake means the play cursor has left one block; a Stop wake from StopThread or
    // ReleaseNotify ends the thread.
    if (wakeup.Wait() == platform::AudioWakeup::Wake::Stop) break;
    std::lock_guard lock(mutex_);
    // The ring holds exactly blocks_ blocks, so the block at the write position is the one that
    // just played.
    --pendingBlocks_;
    if (!endOfData_) {
      FillBlocks(1);
    } else {
      SilenceBlock();  // the block just played; the ring plays silence after the last samples
    }
    // The channel's end state is complete before the notifications are
    // released: releasing them wakes whoever waits for this thread to go idle.
    if (pendingBlocks_ <= 0) {
      // The last sample block has played, so the channel stops without the end callback.
      buffer_->Stop();
      stopped_ = true;
      ReleaseNotify();
    } else if (!StepFade()) {
      buffer_->Stop();
      if (endCallback_ && endArgument_) endCallback_(endArgument_);
      fadingOut_ = false;
      stopped_ = true;
      ReleaseNotify();
    }
  }
}

void CC3DSoundBGM::WaitUntilIdle() {
  if (wakeup_) wakeup_->WaitUntilIdle();
}

// --- Volume, pan, fades and loops ---------------------------------------------

bool CC3DSoundBGM::StepFade() {
  // The flags are read before Step clears them on arrival, so the clamped final value still
  // reaches the buffer.
  const int flags = fade_.flags;
  int volume = currentVolume_;
  fade_.Step(volume, currentPan_);
  if (flags & FadeState::kPan) ApplyPan(currentPan_);
  if (flags & FadeState::kVolume) {
    ApplyVolume(volume);
    // A fade-out aims at -9600 but ends here: with a step of -500 from 0, the tenth block reaches
    // -5000 and stops the channel.
    if (volume <= kFadeFloor && (flags & FadeState::kStopAtEnd)) return false;
  }
  return true;
}

void CC3DSoundBGM::StartFade(int target, int step) {
  if (!buffer_) return;
  std::lock_guard lock(mutex_);
  // Only the volume fields change; a stop-at-end flag from an earlier FadeOut stays until Play or
  // Open resets fade_.
  fade_.volumeStep = step;
  fade_.volumeTarget = target;
  fade_.flags |= FadeState::kVolume;
}

int CC3DSoundBGM::FadeOut(int step) {
  if (!buffer_) return 0;
  if (step >= 0) {
    Stop();
    return 0;
  }
  std::lock_guard lock(mutex_);
  fade_.volumeStep = step;
  fade_.volumeTarget = -9600;
  fade_.flags |= FadeState::kVolume | FadeState::kStopAtEnd;
  fadingOut_ = true;
  return 1;
}

bool CC3DSoundBGM::SetVolume(int volume) {
  // Both volumes are stored even when the channel is closed, so a volume set before opening is
  // kept; the answer is false in that case.
  storedVolume_ = volume;
  playVolume_ = volume;
  if (!buffer_) return false;
  std::lock_guard lock(mutex_);
  ApplyVolume(volume);
  return true;
}

void CC3DSoundBGM::ApplyVolume(int volume) {
  if (!buffer_ || !device_) return;
  // The buffer gets the device's scaling for this channel's category, while currentVolume_ keeps
  // the unscaled value that fades step from.
  buffer_->SetVolume(device_->ScaleVolume(category_, volume));
  currentVolume_ = volume;
}

void CC3DSoundBGM::ApplyPan(int pan) {
  if (!buffer_) return;
  buffer_->SetPan(pan);
  currentPan_ = pan;
}

int CC3DSoundBGM::SetPan(int pan) {
  if (!buffer_) return 0;
  std::lock_guard lock(mutex_);
  ApplyPan(pan);
  return 1;
}

void CC3DSoundBGM::SetLoopPoints(double startSeconds, double endSeconds) {
  std::lock_guard lock(mutex_);
  const auto perSecond = static_cast<double>(format_.BytesPerSecond());
  // Seconds become byte offsets at the stream's rate, with negative values clamped to 0.
  decoder_.Reader().SetLoopPoints(static_cast<uint64_t>(std::max(0.0, perSecond * startSeconds)),
                                  static_cast<uint64_t>(std::max(0.0, perSecond * endSeconds)));
}

void CC3DSoundBGM::SetLoopFlags(int flags) {
  std::lock_guard lock(mutex_);
  decoder_.Reader().SetLoopFlags(flags);
}

}  // namespace audio
