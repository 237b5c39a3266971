#pragma once
// The settings file "global.dat": the global script variables and the
// player's settings, written at exit and read at start-up. CP932 text with
// CR LF line ends. The application gathers a GlobalSettings to write, and
// applies the GlobalSettingsUpdate that reading gives.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/string.h"

namespace app {

struct GlobalVariable {
  utility::String name;  // CP932
  double value = 0;
  bool operator==(const GlobalVariable&) const = default;
};

// The values written, in the file's order.
struct GlobalSettings {
  std::vector<GlobalVariable> variables;  // the scenario player's global variables, in list order
  int screenMode = 1;                     // 1 windowed, 0 full screen
  int volumeBgm = 0;                      // stream channel 0, hundredths of a decibel (-9600 to 0)
  int volumeVoice = 0;                    // stream channel 1
  int volumeSe = 0;                       // stream channel 2
  double textSpeed = 0;                   // per-character delay of the message window, seconds
  int nextConfig = 0;                     // 0 or 1
  int handlingType = 0;                   // 0 keyboard, 1 controller
  std::array<int, 4> padButtons{3, 0, 2, 1};  // pad buttons bound to A, S, Z, X ("keyA".."keyX")
  int effectCut = 0;                      // 0 or 1
  int unread = 0;                         // 0 or 1
  int lastSaveNo = -1;                    // -1: none
  utility::String startSheet;             // CP932
  bool operator==(const GlobalSettings&) const = default;
};

// The delays the presets set, in seconds.
inline constexpr double kPresetTextDelay = 0.01;

// What reading the file asks the application to change; an absent value
// changes nothing. Later lines of the same key win.
struct GlobalSettingsUpdate {
  // The file got past its first line: set the message window's per-character
  // and automatic-play delays to kPresetTextDelay and switch the effect-cut
  // and skip-unread options on (whatever the file says for them).
  bool presetsApplied = false;
  // ScenarioPlayer::SetVariable for each, in file order; names the player does not have are ignored.
  std::vector<GlobalVariable> variables;
  std::optional<bool> windowedSetting;                // "screenmode" != 0; the screen mode itself stays
  // Stored volumes of stream channels 0-3 ("volumeSE" sets 2 and 3), clamped to -9600 to 0.
  std::array<std::optional<int>, 4> streamVolumes{};
  std::optional<bool> nextConfig;                     // "nextconfig" != 0
  std::optional<int> handlingType;
  std::array<std::optional<int>, 4> padButtons{};  // "keyA", "keyS", "keyZ", "keyX": buttons 0-3; only pad buttons 0-8 count
  std::optional<int> lastSaveNo;
  std::optional<utility::String> startSheet;
};

// The file's name, and the log line (CP932) when it cannot be written.
inline constexpr const char* kGlobalSettingsFile = "global.dat";
const utility::String& GlobalSettingsWriteFailure();

// The file's bytes as written to disk.
std::string FormatGlobalSettings(const GlobalSettings& settings);
// Writes "global.dat" in the working folder through a temporary file, so a
// failed write leaves the old file whole. On failure logs
// "global.dat の書き込みに失敗しました。" and returns false.
bool SaveGlobalSettings(const GlobalSettings& settings);

// Reads the file's bytes. False, with `update` untouched, when the bytes end
// inside the first line; true otherwise (the whole file was read).
bool ParseGlobalSettings(std::string_view bytes, GlobalSettingsUpdate& update);
// Reads "global.dat" from the working folder; false when it is missing or
// ends inside its first line.
bool LoadGlobalSettings(GlobalSettingsUpdate& update);

}  // namespace app
