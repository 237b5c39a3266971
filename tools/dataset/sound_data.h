#pragma once
// The sounds of the synthetic data set.
#include <filesystem>

namespace dataset {

// Writes the system sounds as loose WAV files under "se/", a short piece of
// music under "bgm/" and a voice line under "voice/" (Ogg Vorbis).
bool WriteSoundData(const std::filesystem::path& root);

}  // namespace dataset
