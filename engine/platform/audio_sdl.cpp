// The SDL output of the audio device: the callback hands SDL's buffer to the mixer.
#include <SDL.h>

#include <cstdio>

#include "engine/platform/audio_device.h"

namespace platform {
namespace {

class SdlAudioDevice final : public AudioDevice {
public:
  SdlAudioDevice() : AudioDevice(44100) {}
  ~SdlAudioDevice() override {
    if (id_ != 0) SDL_CloseAudioDevice(id_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    SDL_AudioSpec want{};
    want.freq = OutputRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id_ == 0) return false;
    SDL_PauseAudioDevice(id_, 0);
    return true;
  }

private:
  static void Callback(void* self, Uint8* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    device->Render(std::span<int16_t>(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 2));
  }

  SDL_AudioDeviceID id_ = 0;
};

}  // namespace

std::shared_ptr<AudioDevice> OpenAudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // Reported on standard error only: the log holds the lines the game writes.
    std::fprintf(stderr, "SDL_InitSubSystem(audio): %s\n", SDL_GetError());
    return nullptr;
  }
  auto device = std::make_shared<SdlAudioDevice>();
  if (!device->Open()) {
    std::fprintf(stderr, "SDL_OpenAudioDevice: %s\n", SDL_GetError());
    return nullptr;  // the destructor quits the subsystem
  }
  return device;
}

}  // namespace platform
