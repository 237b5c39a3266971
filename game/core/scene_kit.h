#pragma once
// What every scene does alike: the system sounds, the held-direction key
// repeat and whether a sprite's motion or look is still playing. A scene
// file opens them with `using namespace core::scene_kit;`.
#include <cstdint>
#include <initializer_list>

#include "engine/gui/sprite.h"
#include "engine/util/string.h"
#include "game/core/system_sound.h"

namespace core::scene_kit {

// Plays a system sound through the context's sound player.
void PlayEffect(SystemSound sound);
// Loads the scene's own sound `file` into the kLoaded slot and plays it.
void PlayOwnSound(const utility::String& file);

// The menus' key-repeat interval in milliseconds.
inline constexpr int kRepeatDelayMs = 150;

// The held-direction repeat of a scene's run. While the shared countdown
// (platform::KeyRepeatDelay) runs, it counts down and answers -1; when it is
// due and no exit dialog is open, it is set to `delayMs` again and the answer
// is the first of `commands` that is held (-1 when none is).
int HeldDirection(int frameMs, std::initializer_list<int> commands, int delayMs = kRepeatDelayMs);

// HeldDirection in two steps, for a scene that acts on the repeat's tick
// itself: whether it is due (the countdown then set again), and the first
// of `commands` that is held (-1 when none is).
bool HeldRepeatDue(int frameMs, int delayMs = kRepeatDelayMs);
int FirstHeld(std::initializer_list<int> commands);

// The motion's alpha, which a group of sprites shares with its lead.
inline uint8_t& MotionAlpha(gui::Sprite& sprite) { return sprite.GetMotion().GetAnimation().GetColor().alpha; }
inline bool MotionPlaying(gui::Sprite& sprite) { return sprite.GetMotion().GetPlayer().IsPlaying(); }
inline bool LookPlaying(gui::Sprite& sprite) { return sprite.GetNormalLook().GetPlayer().IsPlaying(); }

}  // namespace core::scene_kit
