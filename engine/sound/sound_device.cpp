/*
 * Wraps the game's audio device, the list of live buffers made on it, and the mapping of volumes
 * through group and master gains. Buffers add themselves to the list after a successful load and
 * remove themselves on Release. ReleaseAll, which the destructor also runs, releases every listed
 * buffer before it drops the device.
 */
#include "engine/sound/sound_device.h"

#include <algorithm>

namespace audio {

CC3DSound::~CC3DSound() { ReleaseAll(); }

bool CC3DSound::Initialize(std::shared_ptr<platform::AudioDevice> device) {
  // A device passed in is used as it is; otherwise the default output is opened.
  device_ = device ? std::move(device) : platform::OpenAudioDevice();
  return device_ != nullptr;
}

void CC3DSound::AddBuffer(CC3DSoundBuffer* buffer) {
  std::lock_guard lock(liveMutex_);
  live_.push_back(buffer);
}

bool CC3DSound::RemoveBuffer(CC3DSoundBuffer* buffer) {
  std::lock_guard lock(liveMutex_);
  auto it = std::find(live_.begin(), live_.end(), buffer);
  if (it == live_.end()) return false;
  live_.erase(it);
  return true;
}

size_t CC3DSound::LiveBufferCount() const {
  std::lock_guard lock(liveMutex_);
  return live_.size();
}

float CC3DSound::GetCategoryGain(int category) const {
  auto it = categoryGains_.find(category);
  return it == categoryGains_.end() ? 1.0f : it->second;
}

int CC3DSound::ScaleVolume(int category, int volume) const {
  // Volumes move to 0..9600 before scaling, so a gain pulls toward silence: -2000 with group gain
  // 1.0 and master 0.5 gives (7600 * 0.5) - 9600 = -5800.
  return static_cast<int>((volume + 9600) * GetCategoryGain(category) * masterGain_) - 9600;
}

void CC3DSound::ReleaseAll() {
  std::vector<CC3DSoundBuffer*> buffers;
  {
    std::lock_guard lock(liveMutex_);
    buffers = live_;
  }
  // Each Release removes its buffer from the list; release outside the list lock.
  for (CC3DSoundBuffer* b : buffers) b->Release();
  {
    std::lock_guard lock(liveMutex_);
    // Cleared again, because a buffer whose Release is the base one stays listed.
    live_.clear();
  }
  // The device goes last, after the buffers made on it.
  device_.reset();
}

}  // namespace audio
