#pragma once
// Stand-in for the sound player until the mixer-backed player is built: the
// calls the application makes, doing nothing.
namespace sound {

class SoundPlayer {
public:
  // Opens the audio device and starts the effect thread; false on failure.
  bool Initialize() { return true; }
  void UpdateStreams() {}
  void CloseAllStreams() {}
};

}  // namespace sound
