#pragma once
// The data set's "アニメーション.lao": the story animations the engine starts
// by name, over the story scene's layer sprites.
#include <filesystem>
#include <string>
#include <vector>

namespace dataset {

// The file's bytes (CP932, CR LF). `battleBackgrounds` (UTF-8) are the
// battle background names of the location table; each gives the
// "背景スクロール" labels name + "1", "2" and "3".
std::string MakeAnimationFile(const std::vector<std::string>& battleBackgrounds);

// The battle background names of the game's location table (UTF-8), whose
// scroll labels a battle plays.
std::vector<std::string> LocationBattleBackgrounds();

// Writes <folder>/text/アニメーション.lao; false when it cannot be written.
bool WriteAnimationFile(const std::filesystem::path& folder,
                        const std::vector<std::string>& battleBackgrounds = LocationBattleBackgrounds());

}  // namespace dataset
