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
  // Stored volumes of the four stream channels, hundredths of a decibel.
  int GetStreamVolume(int channel) const { return volumes_[channel & 3]; }
  void SetStreamVolume(int channel, int volume) { volumes_[channel & 3] = volume; }

private:
  int volumes_[4] = {0, 0, 0, 0};
};

}  // namespace sound
