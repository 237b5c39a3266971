/*
 * Loads sound effects whole into device buffers and plays them. A CC3DSoundBufferSE reads a packed
 * WAV entry from a pack file, or a WAV file, and makes a device buffer sized to the sample data.
 * It fills that buffer through a lock from its start and then joins the device's live list. It
 * keeps where its samples came from, so Play can refill a lost buffer through Reload. CC3DSoundSE
 * loads one such buffer, makes its other copies with Duplicate and plays them in turn. Its load
 * failures either show a message box at once or leave the text for the caller.
 */
#include "engine/sound/effect_buffer.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace audio {

void ShowSoundError(const utility::String& text) {
  platform::ShowMessageBox(text.View(), SJ("エラーでございます").View());
}

// --- CC3DSoundBufferSE -------------------------------------------------------

bool CC3DSoundBufferSE::CreateDeviceBuffer(CC3DSound* device, const WaveFormat& format, uint32_t bytes) {
  // Until CC3DSound::Initialize succeeds there is no device, so every load fails here before any
  // parsing of the format.
  if (!device || !device->GetDirectSound()) return false;
  // The mixer takes 8- or 16-bit PCM of one or two channels.
  if (format.formatTag != 1 || (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.channels < 1 ||
      format.channels > 2) {
    // A formatTag other than 1 (PCM), 24-bit samples or more than two channels are refused before
    // any device buffer exists.
    return false;
  }
  platform::AudioFormat af{format.channels, static_cast<int>(format.samplesPerSec), format.bitsPerSample};
  if (format.samplesPerSec > 192000) return false;
  // The buffer is sized to the sample bytes, so a fill of the whole data covers it; on failure
  // buffer_ is null and the caller fails.
  buffer_ = device->GetDirectSound()->CreateBuffer(af, bytes);
  return buffer_ != nullptr;
}

bool CC3DSoundBufferSE::LoadFromPack(const utility::String& name, CC3DSound* device,
                                     std::shared_ptr<const platform::File> packFile, int64_t offset, int32_t size,
                                     int category) {
  // Releasing first means a failed load leaves the object empty and off the live list rather than
  // holding the previous effect.
  Release();
  // Sizes come from the pack: check them against the file before allocating.
  if (!packFile || offset < 0 || size <= 0 || offset > packFile->Size() - size) return false;
  // The whole entry, header included, is read in one go; ParsePackedWave then says where the
  // samples lie inside it.
  std::vector<uint8_t> entry(static_cast<size_t>(size));
  if (packFile->ReadAt(offset, entry.data(), entry.size()) != entry.size()) return false;
  auto wave = ParsePackedWave(entry);
  // The device buffer size is 32-bit, so longer sample data fails here rather than being cut down
  // by the cast.
  if (!wave || wave->sampleLength > UINT32_MAX) return false;
  if (!CreateDeviceBuffer(device, wave->format, static_cast<uint32_t>(wave->sampleLength))) return false;
  name_ = name;
  device_ = device;
  category_ = category;
  // AddBuffer has not run yet, so a failed fill only drops the device buffer and the fields; there
  // is no list entry to remove.
  if (!FillFromMemory(entry.data() + wave->sampleOffset, static_cast<uint32_t>(wave->sampleLength))) {
    buffer_.reset();
    name_ = utility::String();
    device_ = nullptr;
    return false;
  }
  // The buffer joins the live list only once filled, so ReleaseAll does not see a half-loaded
  // buffer.
  device_->AddBuffer(this);
  // The pack location and the sample range are kept for Reload; packFile_ holds a share of the
  // pack file for as long as this buffer can reload.
  fromPack_ = true;
  packFile_ = std::move(packFile);
  packOffset_ = offset;
  packSize_ = size;
  samplePosition_ = wave->sampleOffset;
  sampleLength_ = wave->sampleLength;
  format_ = wave->format;
  return true;
}

bool CC3DSoundBufferSE::LoadFromFile(const utility::String& path, CC3DSound* device, int category) {
  Release();
  WaveFileReader reader;
  if (!reader.Open(path)) return false;
  if (!CreateDeviceBuffer(device, reader.GetFormat(), reader.GetDataSize())) return false;
  name_ = path;
  device_ = device;
  category_ = category;
  format_ = reader.GetFormat();
  if (!FillFromWave(reader)) {
    // Release is enough here: this object is not listed yet, and RemoveBuffer on an unlisted
    // buffer only answers false.
    Release();
    return false;
  }
  fromPack_ = false;
  device_->AddBuffer(this);
  return true;
}

bool CC3DSoundBufferSE::Duplicate(const CC3DSoundBufferSE& source) {
  Release();
  if (!source.device_ || !source.buffer_) return false;
  // The copy's device buffer comes from the source's Duplicate; name_ stays empty and fromPack_
  // false, so Reload answers false for it and Play of a lost copy answers false.
  buffer_ = source.buffer_->Duplicate();
  if (!buffer_) return false;
  device_ = source.device_;
  category_ = source.category_;
  format_ = source.format_;
  device_->AddBuffer(this);
  return true;
}

bool CC3DSoundBufferSE::Play(int volume, int pan) {
  if (!buffer_ || !device_) return false;
  // After Restore the samples are written again from the source by Reload; if either fails the
  // play fails.
  if (buffer_->GetStatus().lost) {
    if (!buffer_->Restore() || !Reload()) return false;
  }
  // The volume goes through the group and master gains, e.g. -1000 with group gain 0.5 and master
  // 1.0 becomes (int)(8600 * 0.5) - 9600 = -5300.
  buffer_->SetVolume(device_->ScaleVolume(category_, volume));
  buffer_->SetPan(pan);
  // A copy that is still sounding is cut back to its start.
  buffer_->SetCurrentPosition(0);
  return buffer_->Play(false);
}

bool CC3DSoundBufferSE::Reload() {
  if (!buffer_) return false;
  if (fromPack_) {
    if (!packFile_ || packSize_ <= 0) return false;
    std::vector<uint8_t> entry(static_cast<size_t>(packSize_));
    if (packFile_->ReadAt(packOffset_, entry.data(), entry.size()) != entry.size()) return false;
    // The stored sample range must still lie inside the entry that was read back.
    if (samplePosition_ + sampleLength_ > entry.size()) return false;
    return FillFromMemory(entry.data() + samplePosition_, static_cast<uint32_t>(sampleLength_));
  }
  if (name_.IsEmpty()) return false;  // a duplicated copy has no source
  WaveFileReader reader;
  return reader.Open(name_) && FillFromWave(reader);
}

bool CC3DSoundBufferSE::LockFromStart(uint32_t length, platform::LockedRegions& r) {
  auto result = buffer_->Lock(0, length, r);
  if (result == platform::AudioResult::Lost) {  // a lost buffer is restored once and locked again
    buffer_->Restore();
    // A second Lost result is not retried; only Ok counts as a lock.
    result = buffer_->Lock(0, length, r);
  }
  return result == platform::AudioResult::Ok;
}

bool CC3DSoundBufferSE::FillFromMemory(const uint8_t* bytes, uint32_t length) {
  if (!buffer_) return false;
  // Data longer than the buffer is cut to the buffer's size; shorter data locks only its own
  // length.
  length = std::min(length, buffer_->Size());
  platform::LockedRegions r;
  if (!LockFromStart(length, r)) return false;
  // The lock gives one region, or two when it wraps; the bytes are split across them in order.
  std::memcpy(r.first, bytes, r.firstBytes);
  if (r.second) std::memcpy(r.second, bytes + r.firstBytes, r.secondBytes);
  buffer_->Unlock(r);
  return true;
}

bool CC3DSoundBufferSE::FillFromWave(WaveFileReader& reader) {
  if (!buffer_) return false;
  const uint32_t length = std::min(reader.GetDataSize(), buffer_->Size());
  platform::LockedRegions r;
  if (!LockFromStart(length, r)) return false;
  int got = reader.Read(r.first, r.firstBytes);
  // The second region is read only when the first read got bytes, and success is judged by the
  // last Read: -1 fails, any other count succeeds.
  if (got > 0 && r.second) got = reader.Read(r.second, r.secondBytes);
  buffer_->Unlock(r);
  return got != -1;
}

void CC3DSoundBufferSE::Release() {
  // The device buffer goes first, then the object leaves the live list; resetting packFile_ drops
  // this buffer's share of the pack.
  buffer_.reset();
  name_ = utility::String();
  if (device_) device_->RemoveBuffer(this);
  device_ = nullptr;
  fromPack_ = false;
  packFile_.reset();
}

// --- CC3DSoundSE -------------------------------------------------------------

template <typename LoadFirst>
bool CC3DSoundSE::Load(int copies, const utility::String& shownName, std::optional<utility::String>* deferredBox,
                       LoadFirst loadFirst) {
  // A count of zero or less fails with no message and leaves the slot as it was.
  if (copies <= 0) return false;
  Release();
  // The message text is the reason followed by the shown name, the pack entry name or the file
  // path.
  auto fail = [&](const utility::String& text) {
    Release();
    if (deferredBox) {
      *deferredBox = text + shownName;
    } else {
      ShowSoundError(text + shownName);
    }
    return false;
  };
  // All copies are allocated empty up front; copy 0 is loaded by the given callable, and the
  // others duplicate it and share its samples and format.
  for (int i = 0; i < copies; ++i) copies_.push_back(std::make_unique<CC3DSoundBufferSE>());
  if (!loadFirst(*copies_[0])) return fail(SJ("ファイルが存在しません。"));
  for (int i = 1; i < copies; ++i) {
    if (!copies_[static_cast<size_t>(i)]->Duplicate(*copies_[0])) return fail(SJ("バッファの確保に失敗。"));
  }
  // Playing starts again from copy 0.
  next_ = 0;
  return true;
}

bool CC3DSoundSE::LoadFromPack(CC3DSound* device, const utility::String& name, int copies,
                               std::shared_ptr<const platform::File> packFile, int64_t offset, int32_t size,
                               std::optional<utility::String>* deferredBox) {
  return Load(copies, name, deferredBox, [&](CC3DSoundBufferSE& first) {
    // Copies load in category 0, so category 0's group gain scales their volume.
    return first.LoadFromPack(name, device, packFile, offset, size, 0);
  });
}

bool CC3DSoundSE::LoadFromFile(CC3DSound* device, const utility::String& path, int copies,
                               std::optional<utility::String>* deferredBox) {
  return Load(copies, path, deferredBox,
              [&](CC3DSoundBufferSE& first) { return first.LoadFromFile(path, device, 0); });
}

bool CC3DSoundSE::Play(int volume, int pan) {
  if (copies_.empty()) return false;
  if (!copies_[static_cast<size_t>(next_)]->Play(volume, pan)) return false;
  // next_ moves on only after a successful play: with 3 copies plays go 0, 1, 2, 0, and a failed
  // play tries the same copy next time.
  next_ = (next_ + 1) % static_cast<int>(copies_.size());
  return true;
}

void CC3DSoundSE::Release() {
  copies_.clear();
  next_ = 0;
}

}  // namespace audio
