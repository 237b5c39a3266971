#include "app/settings_file.h"

#include "app/application.h"
#include "app/global_settings.h"
#include "engine/platform/dx_graphics.h"

namespace app {

std::vector<GlobalVariable>& KeptGlobalVariables() {
  static std::vector<GlobalVariable> kept;
  return kept;
}

namespace {

void Keep(const GlobalVariable& variable) {
  std::vector<GlobalVariable>& kept = KeptGlobalVariables();
  for (GlobalVariable& v : kept) {
    if (v.name == variable.name) {
      v.value = variable.value;
      return;
    }
  }
  kept.push_back(variable);
}

}  // namespace

bool LoadGlobalSettings() {
  KeptGlobalVariables().clear();
  Application* application = GetApplication();
  GlobalSettingsUpdate update;
  if (!application || !LoadGlobalSettings(update)) return false;

  story::AdvScene* story = application->GetAdvScene();
  if (update.presetsApplied) {
    if (story) {
      story->SetCharacterDelay(kPresetTextDelay);
      story->SetAutoDelay(kPresetTextDelay);
    }
    application->SetEffectCut(true);
    application->SetSkipUnread(true);
  }
  for (const GlobalVariable& variable : update.variables) {
    if (application->GetScenarioPlayer().SetVariable(variable.name, variable.value) != 0) Keep(variable);
  }
  if (story && update.windowedSetting) story->SetWindowedSetting(*update.windowedSetting);
  if (story && update.nextConfig) story->SetNextConfig(*update.nextConfig);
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
  Application* application = GetApplication();
  if (!application) return false;
  GlobalSettings settings;
  for (const story::ScriptVariable& variable : application->GetScenarioPlayer().GlobalVariables()) {
    settings.variables.push_back({variable.name, variable.value});
  }
  // Variables read from the file that the player does not hold go back unchanged.
  for (const GlobalVariable& variable : KeptGlobalVariables()) settings.variables.push_back(variable);
  settings.screenMode = platform::GetScreenMode() ? 1 : 0;
  sound::SoundPlayer& sound = application->GetSoundPlayer();
  settings.volumeBgm = sound.GetStreamVolume(0);
  settings.volumeVoice = sound.GetStreamVolume(1);
  settings.volumeSe = sound.GetStreamVolume(2);
  if (story::AdvScene* story = application->GetAdvScene()) {
    settings.textSpeed = story->GetCharacterDelay();
    settings.nextConfig = story->GetNextConfig() ? 1 : 0;
  }
  platform::DirectInput& input = application->GetDirectInput();
  settings.handlingType = input.GetHandlingType();
  for (int button = 0; button < 4; ++button) settings.padButtons[button] = input.GetButton(button).GetPadButton();
  settings.effectCut = application->GetEffectCut() ? 1 : 0;
  settings.unread = application->GetSkipUnread() ? 1 : 0;
  settings.lastSaveNo = application->GetLastSaveNo();
  settings.startSheet = application->GetStartSheet();
  return SaveGlobalSettings(settings);
}

}  // namespace app
