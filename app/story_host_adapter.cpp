/*
 * Implements the story's host interface by forwarding each call to the held application. The calls
 * cover game flags and input, the game state read as a story view, the sound player's streams and
 * effects, and the screen transition. The battle start and the story's requests go to the flow's
 * free functions. The adapter keeps no state beyond the application reference, so each answer
 * reflects the application at the moment of the call.
 */
#include "app/story_host_adapter.h"

#include "app/application.h"
#include "app/flow/handlers.h"

namespace app {

bool ApplicationStoryHost::GetSkipMode() const { return application_.GetSkipMode(); }
void ApplicationStoryHost::SetSkipMode(bool on) { application_.SetSkipMode(on); }
bool ApplicationStoryHost::GetSkipUnread() const { return application_.GetSkipUnread(); }
bool ApplicationStoryHost::GetEffectCut() const { return application_.GetEffectCut(); }
bool ApplicationStoryHost::IsDebugStart() const { return application_.IsDebugStart(); }
// A button number outside 0 to kGameButtonCount - 1 reports not held instead of being passed to
// the input.
bool ApplicationStoryHost::IsButtonHeld(int button) const {
  return button >= 0 && button < platform::kGameButtonCount &&
         application_.GetDirectInput().GetButton(button).IsPressed();
}
// Only the story and backlog states count as showing the story; every other game state maps to
// elsewhere.
story::StoryView ApplicationStoryHost::GetStoryView() const {
  switch (application_.GetGameState()) {
    case core::GameState::kStory:
      return story::StoryView::kLines;
    case core::GameState::kStoryBacklog:
      return story::StoryView::kBacklog;
    default:
      return story::StoryView::kElsewhere;
  }
}
// Requests are carried out at once by the flow handler, with the application.
void ApplicationStoryHost::Request(story::StoryRequest request) { CarryOutStoryRequest(application_, request); }

// Stream calls pass the channel unchanged to the sound player, unlike IsButtonHeld, which checks
// its range here.
bool ApplicationStoryHost::IsStreamPlaying(int channel) const {
  return application_.GetSoundPlayer().IsStreamPlaying(channel);
}
bool ApplicationStoryHost::IsStreamFadingOut(int channel) const {
  return application_.GetSoundPlayer().IsStreamFadingOut(channel);
}
void ApplicationStoryHost::CloseStream(int channel) { application_.GetSoundPlayer().CloseStream(channel); }
void ApplicationStoryHost::LoadStream(int channel, const utility::String& name) {
  application_.GetSoundPlayer().LoadStream(channel, name);
}
void ApplicationStoryHost::PlayStream(int channel, bool loopAndFadeIn) {
  application_.GetSoundPlayer().PlayStream(channel, loopAndFadeIn);
}
void ApplicationStoryHost::FadeOutStream(int channel, int step) {
  application_.GetSoundPlayer().FadeOutStream(channel, step);
}
void ApplicationStoryHost::ChangeStream(int channel, const utility::String& name) {
  application_.GetSoundPlayer().ChangeStream(channel, name);
}
int ApplicationStoryHost::GetStreamVolume(int channel) const {
  return application_.GetSoundPlayer().GetStreamVolume(channel);
}
void ApplicationStoryHost::SetStreamPlayVolume(int channel, int volume) {
  application_.GetSoundPlayer().SetStreamPlayVolume(channel, volume);
}
void ApplicationStoryHost::SetStreamCurrentVolume(int channel, int volume) {
  application_.GetSoundPlayer().SetStreamCurrentVolume(channel, volume);
}
void ApplicationStoryHost::SetStreamStartTime(int channel, double seconds) {
  application_.GetSoundPlayer().SetStreamStartTime(channel, seconds);
}
void ApplicationStoryHost::SetStreamLoopStart(int channel, double seconds) {
  application_.GetSoundPlayer().SetStreamLoopStart(channel, seconds);
}
void ApplicationStoryHost::SetStreamLoopEnd(int channel, double seconds) {
  application_.GetSoundPlayer().SetStreamLoopEnd(channel, seconds);
}
void ApplicationStoryHost::SetStreamFadeInStep(int channel, int step) {
  application_.GetSoundPlayer().SetStreamFadeInStep(channel, step);
}
// The named sound is loaded into the slot and then played, so each call loads the slot again
// before playing it.
void ApplicationStoryHost::PlayEffectSound(int slot, const utility::String& name) {
  application_.GetSoundPlayer().LoadSE(slot, name);
  application_.GetSoundPlayer().PlaySE(slot);
}

graphics::Transition::State ApplicationStoryHost::GetTransitionState() const { return application_.GetTransition().GetState(); }
void ApplicationStoryHost::LoadTransitionMask(const utility::String& name) {
  application_.GetTransition().LoadMask(name);
}
void ApplicationStoryHost::SetTransitionSoftness(float softness) { application_.GetTransition().SetSoftness(softness); }
void ApplicationStoryHost::SetTransitionDefaultDuration(int ms) { application_.GetTransition().SetDefaultDuration(ms); }
void ApplicationStoryHost::RequestTransitionCapture() { application_.GetTransition().RequestCapture(); }
void ApplicationStoryHost::FillTransition(uint8_t value) { application_.GetTransition().Fill(value); }
void ApplicationStoryHost::StartTransition(bool randomMask, int durationMs) {
  application_.GetTransition().Start(randomMask, durationMs);
}

// Qualified with app:: so the free function is called, not this member of the same name, which
// unqualified lookup would find first.
data::BattleStart ApplicationStoryHost::StartLocationBattle(const utility::String& locationNumber) {
  return app::StartLocationBattle(application_, locationNumber);
}
// The story's animation table is the application's animation map.
gui::AnimationTable& ApplicationStoryHost::GetAnimationTable() { return application_.GetAnimationMap(); }
data::GameData& ApplicationStoryHost::GetGameData() { return application_.GetGameData(); }

}  // namespace app
