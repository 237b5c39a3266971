/*
 * Declares the application-backed, final implementation of story::StoryHost, built from an
 * Application reference. Its overrides fall into groups for game flags and requests, sound streams
 * and effects, the screen transition, and battle and data access.
 */
#pragma once
// The application as the story sees it: skip mode, the story's view, the
// sound channels, the screen transition; the battle start and the story's
// requests go to the game's flow.
#include "game/story/story_host.h"

namespace app {

// A forward declaration is enough because the class only stores a reference; the definitions
// include the full header.
class Application;

class ApplicationStoryHost final : public story::StoryHost {
public:
  // The adapter holds a reference, so the application must outlive it; explicit stops an
  // Application from converting to a host implicitly.
  explicit ApplicationStoryHost(Application& application) : application_(application) {}
  bool GetSkipMode() const override;
  void SetSkipMode(bool on) override;
  bool GetSkipUnread() const override;
  bool GetEffectCut() const override;
  bool IsDebugStart() const override;
  bool IsButtonHeld(int button) const override;
  story::StoryView GetStoryView() const override;
  void Request(story::StoryRequest request) override;

  bool IsStreamPlaying(int channel) const override;
  bool IsStreamFadingOut(int channel) const override;
  void CloseStream(int channel) override;
  void LoadStream(int channel, const utility::String& name) override;
  void PlayStream(int channel, bool loopAndFadeIn) override;
  void FadeOutStream(int channel, int step) override;
  void ChangeStream(int channel, const utility::String& name) override;
  int GetStreamVolume(int channel) const override;
  void SetStreamPlayVolume(int channel, int volume) override;
  void SetStreamCurrentVolume(int channel, int volume) override;
  void SetStreamStartTime(int channel, double seconds) override;
  void SetStreamLoopStart(int channel, double seconds) override;
  void SetStreamLoopEnd(int channel, double seconds) override;
  void SetStreamFadeInStep(int channel, int step) override;
  void PlayEffectSound(int slot, const utility::String& name) override;

  graphics::Transition::State GetTransitionState() const override;
  void LoadTransitionMask(const utility::String& name) override;
  void SetTransitionSoftness(float softness) override;
  void SetTransitionDefaultDuration(int ms) override;
  void RequestTransitionCapture() override;
  void FillTransition(uint8_t value) override;
  void StartTransition(bool randomMask, int durationMs) override;

  data::BattleStart StartLocationBattle(const utility::String& locationNumber) override;
  gui::AnimationTable& GetAnimationTable() override;
  data::GameData& GetGameData() override;

private:
  // Not owned; every override reads or changes the application through this reference.
  Application& application_;
};

}  // namespace app
