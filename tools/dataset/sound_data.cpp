#include "tools/dataset/sound_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "tools/fixture/ogg_writer.h"
#include "tools/fixture/wav_writer.h"

namespace dataset {
namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return !bytes.empty() && out.good();
}

// Adds a note with a short attack and a decay to `sound`, starting at `startFrame`.
void AddNote(fixture::PcmSound& sound, int startFrame, int frames, double hertz, double amplitude) {
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sound.sampleRate;
    const double envelope = std::min(1.0, i / 200.0) * std::exp(-3.0 * i / frames);
    const double v = amplitude * envelope * std::sin(2 * M_PI * hertz * t);
    for (int c = 0; c < sound.channels; ++c) {
      auto& s = sound.samples[static_cast<size_t>((startFrame + i) * sound.channels + c)];
      s = static_cast<int16_t>(std::clamp(s + v, -32768.0, 32767.0));
    }
  }
}

fixture::PcmSound Silence(int channels, int rate, double seconds) {
  return fixture::ConstantTone(channels, rate, static_cast<int>(seconds * rate), 0);
}

// A short blip rising over the given pitches.
fixture::PcmSound Blip(std::initializer_list<double> pitches) {
  auto sound = Silence(1, 22050, 0.05 * static_cast<double>(pitches.size()) + 0.05);
  int at = 0;
  for (double hz : pitches) {
    AddNote(sound, at, 2205, hz, 9000);
    at += 1102;
  }
  return sound;
}

}  // namespace

bool WriteSoundData(const std::filesystem::path& root) {
  bool ok = true;
  // The system sounds, by the names the sound player preloads.
  ok &= WriteFile(root / "se" / "決定.wav", fixture::WavFile(Blip({880, 1320})));
  ok &= WriteFile(root / "se" / "キャンセル.wav", fixture::WavFile(Blip({660, 440})));
  ok &= WriteFile(root / "se" / "上下左右移動.wav", fixture::WavFile(Blip({1760})));
  // The battle's hits, knock-out and regeneration.
  const double hits[][2] = {{220, 110}, {247, 123}, {196, 98}, {262, 131}};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "damage0" + std::to_string(i + 1) + ".wav";
    ok &= WriteFile(root / "se" / name, fixture::WavFile(Blip({hits[i][0], hits[i][1]})));
  }
  ok &= WriteFile(root / "se" / "戦闘不能.wav", fixture::WavFile(Blip({330, 220, 110})));
  ok &= WriteFile(root / "se" / "kaihuku.wav", fixture::WavFile(Blip({523, 659, 784})));

  // Eight seconds of a looping arpeggio.
  auto music = Silence(2, 44100, 8.0);
  const double notes[] = {261.63, 329.63, 392.0, 523.25, 392.0, 329.63, 293.66, 349.23};
  for (int bar = 0; bar < 2; ++bar) {
    for (int i = 0; i < 8; ++i) AddNote(music, (bar * 8 + i) * 22050, 22050, notes[i], 7000);
  }
  ok &= WriteFile(root / "bgm" / "bgm_012.ogg", fixture::OggVorbisFile(music));
  ok &= WriteFile(root / "bgm" / "bgm_013.ogg", fixture::OggVorbisFile(music));
  ok &= WriteFile(root / "se" / "オートセーブ.wav", fixture::WavFile(Blip({523.25, 659.25, 783.99})));
  ok &= WriteFile(root / "se" / "買い物.wav", fixture::WavFile(Blip({1046.5, 1318.5, 1568.0, 2093.0})));
  // The equipment screen's own sounds: a card put on, cards taken off.
  ok &= WriteFile(root / "se" / "装備確定.wav", fixture::WavFile(Blip({784, 1175})));
  ok &= WriteFile(root / "se" / "装備解除.wav", fixture::WavFile(Blip({1175, 784})));

  // The title music: the same notes an octave lower and slower.
  auto title = Silence(2, 44100, 8.0);
  for (int i = 0; i < 8; ++i) AddNote(title, i * 44100, 44100, notes[i] / 2.0, 7000);
  ok &= WriteFile(root / "bgm" / "bgm_015.ogg", fixture::OggVorbisFile(title));
  // The free battles' music: chapter 1 has its own.
  ok &= WriteFile(root / "bgm" / "bgm_104.ogg", fixture::OggVorbisFile(music));
  ok &= WriteFile(root / "bgm" / "bgm_105.ogg", fixture::OggVorbisFile(music));

  // A voice line: two seconds of a mono "speaking" contour.
  auto voice = Silence(1, 22050, 2.0);
  for (int i = 0; i < 8; ++i) AddNote(voice, i * 5000, 5000, 180.0 + 25.0 * (i % 3), 8000);
  ok &= WriteFile(root / "voice" / "voice_001.ogg", fixture::OggVorbisFile(voice));
  return ok;
}

}  // namespace dataset
