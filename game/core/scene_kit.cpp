/*
 * Carries out the shared scene helpers through the installed context's sound player and input. It
 * cannot run before SetContext, since each call goes through GetContext.
 */
#include "game/core/scene_kit.h"

#include "engine/gui/frame_state.h"
#include "engine/platform/buttons.h"
#include "engine/platform/direct_input.h"
#include "engine/sound/sound_player.h"
#include "game/core/game_context.h"

namespace core::scene_kit {

void PlayEffect(SystemSound sound) { GetContext().GetSoundPlayer().PlaySE(static_cast<int>(sound)); }

void PlayOwnSound(const utility::String& file) {
  // Reloading the kLoaded slot replaces whatever sound a scene loaded there before, so only the
  // latest own sound stays in it.
  GetContext().GetSoundPlayer().LoadSE(static_cast<int>(SystemSound::kLoaded), file);
  PlayEffect(SystemSound::kLoaded);
}

bool HeldRepeatDue(int frameMs, int delayMs) {
  if (!platform::KeyRepeatDue(frameMs)) return false;
  // While an exit dialog is open, the countdown is not set again and no direction is reported.
  if (gui::GetExitDialogState() != gui::ExitDialogState::kNone) return false;
  platform::KeyRepeatDelay = delayMs;
  return true;
}

int FirstHeld(std::initializer_list<int> commands) {
  const platform::DirectInput& input = GetContext().GetDirectInput();
  // The list order is the priority: when several commands are held, the first one listed wins.
  for (int command : commands) {
    if (input.GetButton(command).IsPressed()) return command;
  }
  return -1;
}

int HeldDirection(int frameMs, std::initializer_list<int> commands, int delayMs) {
  return HeldRepeatDue(frameMs, delayMs) ? FirstHeld(commands) : -1;
}

}  // namespace core::scene_kit
