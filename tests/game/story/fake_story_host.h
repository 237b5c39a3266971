#pragma once
// The application as the story sees it, set by hand. Every call that acts
// on the application is appended to `calls` as one line of text
// ("LoadStream 0 bgm.ogg", "StartTransition 0 0"), in call order.
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/codepage.h"
#include "game/data/game_data.h"
#include "game/story/story_host.h"

namespace story::testing {

struct FakeStoryHost : StoryHost {
  // A free battle's story by default: the end of a sheet goes back to the
  // camp without the story party's changes (which need the game database).
  FakeStoryHost() { gameData.SetBattleMode(1); }

  bool skipMode = false;
  bool skipUnread = false;
  bool effectCut = false;
  bool debugStart = false;
  // 3 reads as the lines view and 4 as the backlog; any other value, such as 14 or 18 left by
  // requests and battles, reads as elsewhere.
  int gameState = 3;
  // Each stream array is indexed by channel 0..3 through at(), so any other channel throws
  // std::out_of_range.
  std::array<bool, 4> playing{};
  std::array<bool, 4> fadingOut{};
  // CloseStream calls per channel; tests compare counts before and after a step rather than
  // absolute values.
  std::array<int, 4> closed{};
  // Returned by GetStreamVolume; the volume setters only record and never change it.
  std::array<int, 4> volume{};
  // The fake only moves this to the two requested states; tests set kCaptured, kRunning or kIdle
  // by hand to let a waiting line go on.
  graphics::Transition::State transitionState = graphics::Transition::State::kIdle;
  // The location numbers StartLocationBattle accepts (it then sets game state 18).
  std::vector<std::string> battleLocations;
  // False: an accepted location finds no battle scene and starts nothing.
  bool battleSceneReady = true;
  std::vector<std::string> calls;
  gui::AnimationTable animations;
  data::GameData gameData;

  void Record(const std::string& call) { calls.push_back(call); }
  static std::string U(const utility::String& text) { return platform::Cp932ToUtf8(text.View()); }
  // A negative channel turns into a huge index, which at() then rejects.
  static size_t Ch(int channel) { return static_cast<size_t>(channel); }
  // The recorded calls since the last Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  bool GetSkipMode() const override { return skipMode; }
  void SetSkipMode(bool on) override { skipMode = on; }
  bool GetSkipUnread() const override { return skipUnread; }
  bool GetEffectCut() const override { return effectCut; }
  bool IsDebugStart() const override { return debugStart; }
  // The game buttons held (indexed by platform::kButtonA ..).
  std::array<bool, 9> held{};
  // Throws for any button outside 0..8.
  bool IsButtonHeld(int button) const override { return held.at(static_cast<size_t>(button)); }
  // The game state the requests lead to, as the application's flow would set it.
  StoryView GetStoryView() const override {
    // For example, after Request(ShowBacklog) sets 4 this gives kBacklog, and after ToCamp sets 14
    // it gives kElsewhere.
    return gameState == 3 ? StoryView::kLines : gameState == 4 ? StoryView::kBacklog : StoryView::kElsewhere;
  }
  void Request(StoryRequest request) override {
    static constexpr struct {
      const char* name;
      int state;  // 0: unchanged
    } kRequests[] = {{"ShowBacklog", 4}, {"HideBacklog", 3}, {"EndPart", 0},
                     {"ToCamp", 14},     {"ToNextPart", 14}, {"ToTitle", 9}};
    // The request's enum value indexes the table, so its rows must follow StoryRequest's order;
    // e.g. the fourth value (ToCamp) sets state 14.
    const auto& r = kRequests[static_cast<size_t>(request)];
    if (r.state != 0) gameState = r.state;
    Record(std::string("Request ") + r.name);
  }

  bool IsStreamPlaying(int channel) const override { return playing.at(Ch(channel)); }
  bool IsStreamFadingOut(int channel) const override { return fadingOut.at(Ch(channel)); }
  void CloseStream(int channel) override {
    // Clearing the flag makes later IsStreamPlaying calls see the channel as stopped.
    playing.at(Ch(channel)) = false;
    ++closed.at(Ch(channel));
    Record("CloseStream " + std::to_string(channel));
  }
  void LoadStream(int channel, const utility::String& name) override {
    Record("LoadStream " + std::to_string(channel) + " " + U(name));
  }
  void PlayStream(int channel, bool loop) override {
    playing.at(Ch(channel)) = true;
    // to_string of a bool prints 1 or 0, giving lines such as "PlayStream 0 1".
    Record("PlayStream " + std::to_string(channel) + " " + std::to_string(loop));
  }
  void FadeOutStream(int channel, int step) override {
    // Set but never cleared here, so a channel stays fading until a test resets it.
    fadingOut.at(Ch(channel)) = true;
    Record("FadeOutStream " + std::to_string(channel) + " " + std::to_string(step));
  }
  void ChangeStream(int channel, const utility::String& name) override {
    Record("ChangeStream " + std::to_string(channel) + " " + U(name));
  }
  int GetStreamVolume(int channel) const override { return volume.at(Ch(channel)); }
  void SetStreamPlayVolume(int channel, int v) override {
    Record("SetStreamPlayVolume " + std::to_string(channel) + " " + std::to_string(v));
  }
  void SetStreamCurrentVolume(int channel, int v) override {
    Record("SetStreamCurrentVolume " + std::to_string(channel) + " " + std::to_string(v));
  }
  void SetStreamStartTime(int channel, double s) override {
    // to_string of a double prints six decimals: 2 is recorded as "2.000000".
    Record("SetStreamStartTime " + std::to_string(channel) + " " + std::to_string(s));
  }
  void SetStreamLoopStart(int channel, double s) override {
    Record("SetStreamLoopStart " + std::to_string(channel) + " " + std::to_string(s));
  }
  void SetStreamLoopEnd(int channel, double s) override {
    Record("SetStreamLoopEnd " + std::to_string(channel) + " " + std::to_string(s));
  }
  void SetStreamFadeInStep(int channel, int step) override {
    Record("SetStreamFadeInStep " + std::to_string(channel) + " " + std::to_string(step));
  }
  void PlayEffectSound(int slot, const utility::String& name) override {
    Record("PlayEffectSound " + std::to_string(slot) + " " + U(name));
  }

  graphics::Transition::State GetTransitionState() const override { return transitionState; }
  void LoadTransitionMask(const utility::String& name) override { Record("LoadTransitionMask " + U(name)); }
  void SetTransitionSoftness(float softness) override {
    Record("SetTransitionSoftness " + std::to_string(softness));
  }
  void SetTransitionDefaultDuration(int ms) override {
    Record("SetTransitionDefaultDuration " + std::to_string(ms));
  }
  void RequestTransitionCapture() override {
    transitionState = graphics::Transition::State::kCaptureRequested;
    Record("RequestTransitionCapture");
  }
  // The byte is printed as its number, not as a character.
  void FillTransition(uint8_t value) override { Record("FillTransition " + std::to_string(value)); }
  void StartTransition(bool randomMask, int ms) override {
    transitionState = graphics::Transition::State::kStartRequested;
    Record("StartTransition " + std::to_string(randomMask) + " " + std::to_string(ms));
  }

  // Records the call first in every case. With battleLocations {"3"}, "3" sets state 18 and
  // returns kStarted. It returns kNoBattleScene with the state unchanged when battleSceneReady is
  // false. An unlisted "4" returns kUnknownLocation.
  data::BattleStart StartLocationBattle(const utility::String& location) override {
    Record("StartLocationBattle " + U(location));
    for (const std::string& accepted : battleLocations) {
      if (accepted != U(location)) continue;
      if (!battleSceneReady) return data::BattleStart::kNoBattleScene;
      gameState = 18;
      return data::BattleStart::kStarted;
    }
    return data::BattleStart::kUnknownLocation;
  }
  // Returns the fixture's own members, so whatever the story changes here is what the test then
  // inspects.
  gui::AnimationTable& GetAnimationTable() override { return animations; }
  data::GameData& GetGameData() override { return gameData; }
};

}  // namespace story::testing
