/*
 * Applies a parsed global.dat to the running application and gathers its current settings back for
 * the writer. Loading offers each file variable to the scenario player and keeps the ones it
 * refuses in a shared list, capped in bytes by KeptVariables. Gathering writes the player's
 * variables and then that list, so refused variables survive from load to save.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "app/application.h"
#include "app/global_settings.h"
#include "app/scene_slots.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/log.h"
#include "engine/util/sjis.h"

namespace app {

std::vector<GlobalVariable>& KeptGlobalVariables() {
  static std::vector<GlobalVariable> kept;
  return kept;
}

namespace {

// Variables kept back are bounded by the length of the lines they write
// ("name=value"); the lines past it are dropped, so a bloated file costs
// start-up neither time nor memory.
constexpr size_t kKeptLineBytes = 64 * 1024;

// Keeps variables in file order; a name seen again takes the later value in its place.
class KeptVariables {
public:
  explicit KeptVariables(std::vector<GlobalVariable>& kept) : kept_(kept) {}

  // A repeated name replaces the value in its first place and is not charged against the byte
  // budget again.
  void Keep(const GlobalVariable& variable) {
    const auto found = index_.find(variable.name.Bytes());
    if (found != index_.end()) {
      kept_[found->second].value = variable.value;
      return;
    }
    // The cost is the name's bytes plus "=" and the value as %f prints it; for example, the name
    // "flag" with value 1 gives 4 + 9 ("=1.000000") = 13 bytes.
    const size_t line = variable.name.Bytes().size() + utility::FormatString("=%f", variable.value).Bytes().size();
    // A variable that would pass 64 KiB is counted and dropped; a shorter one later may still fit.
    if (lineBytes_ + line > kKeptLineBytes) {
      ++dropped_;
      return;
    }
    lineBytes_ += line;
    index_.emplace(variable.name.Bytes(), kept_.size());
    kept_.push_back(variable);
  }
  size_t Dropped() const { return dropped_; }

private:
  std::vector<GlobalVariable>& kept_;
  std::unordered_map<std::string, size_t> index_;
  size_t lineBytes_ = 0;
  size_t dropped_ = 0;
};

}  // namespace

bool LoadGlobalSettings() {
  // Cleared first so variables from an earlier load never linger, even when this load fails.
  KeptGlobalVariables().clear();
  Application* application = GetApplication();
  GlobalSettingsUpdate update;
  // The overload taking an update does the file reading; a false result leaves the application
  // untouched.
  if (!application || !LoadGlobalSettings(update)) return false;

  story::AdvScene* story = app::Get<story::AdvScene>(*application);
  // With presets applied, both text delays take the preset delay when the story scene exists, and
  // effect cut and unread skip are switched on.
  if (update.presetsApplied) {
    if (story) {
      story->SetCharacterDelay(kPresetTextDelay);
      story->SetAutoDelay(kPresetTextDelay);
    }
    application->SetEffectCut(true);
    application->SetSkipUnread(true);
  }
  KeptVariables kept(KeptGlobalVariables());
  for (const GlobalVariable& variable : update.variables) {
    // A non-zero result from SetVariable means the player did not take the variable, so it is kept
    // for writing back.
    if (application->GetScenarioPlayer().SetVariable(variable.name, variable.value) != 0) kept.Keep(variable);
  }
  if (kept.Dropped() > 0) {
    platform::WriteLog(
        (SJ("global.dat の変数が多すぎます。読み捨てた行: ") + utility::FormatString("%zu", kept.Dropped())).View());
  }
  // Each optional field is applied only when the file supplied it; an absent one keeps the
  // application's current value.
  if (update.windowedSetting) application->SetWindowedSetting(*update.windowedSetting);
  if (update.nextConfig) application->SetNextConfig(*update.nextConfig);
  for (int channel = 0; channel < 4; ++channel) {
    if (update.streamVolumes[channel]) application->GetSoundPlayer().SetStreamVolume(channel, *update.streamVolumes[channel]);
  }
  platform::DirectInput& input = application->GetDirectInput();
  if (update.handlingType) input.SetHandlingType(*update.handlingType);
  for (int button = 0; button < 4; ++button) {
    if (update.padButtons[button]) input.GetButton(button).SetPadButton(*update.padButtons[button]);
  }
  if (update.lastSaveNo) application->SetLastSaveNo(*update.lastSaveNo);
  if (update.startSheet) application->SetStartSheet(*update.startSheet);
  return true;
}

bool SaveGlobalSettings() {
  if (!GetApplication()) return false;
  return SaveGlobalSettings(CurrentGlobalSettings());
}

GlobalSettings CurrentGlobalSettings() {
  GlobalSettings settings;
  GatherGlobalSettings(settings);
  return settings;
}

void GatherGlobalSettings(GlobalSettings& settings) {
  Application* application = GetApplication();
  if (!application) {
    settings = GlobalSettings{};
    return;
  }
  const std::vector<story::ScriptVariable>& held = application->GetScenarioPlayer().GlobalVariables();
  // Variables read from the file that the player does not hold go back unchanged.
  const std::vector<GlobalVariable>& kept = KeptGlobalVariables();
  // Resizing instead of rebuilding reuses the vector's storage when the count is unchanged; the
  // player's variables are copied in first, then the kept ones.
  settings.variables.resize(held.size() + kept.size());
  auto into = settings.variables.begin();
  for (const story::ScriptVariable& variable : held) {
    into->name = variable.name;
    into->value = variable.value;
    ++into;
  }
  std::copy(kept.begin(), kept.end(), into);
  settings.screenMode = platform::GetScreenMode() ? 1 : 0;
  sound::SoundPlayer& sound = application->GetSoundPlayer();
  // Channels 0, 1 and 2 are read as the BGM, voice and SE volumes; text speed falls to 0 without a
  // story scene.
  settings.volumeBgm = sound.GetStreamVolume(0);
  settings.volumeVoice = sound.GetStreamVolume(1);
  settings.volumeSe = sound.GetStreamVolume(2);
  story::AdvScene* story = app::Get<story::AdvScene>(*application);
  settings.textSpeed = story ? story->GetCharacterDelay() : 0;
  settings.nextConfig = application->GetNextConfig() ? 1 : 0;
  platform::DirectInput& input = application->GetDirectInput();
  settings.handlingType = input.GetHandlingType();
  for (int button = 0; button < 4; ++button) settings.padButtons[button] = input.GetButton(button).GetPadButton();
  settings.effectCut = application->GetEffectCut() ? 1 : 0;
  settings.unread = application->GetSkipUnread() ? 1 : 0;
  settings.lastSaveNo = application->GetLastSaveNo();
  settings.startSheet = application->GetStartSheet();
}

}  // namespace app
