#pragma once
// A named animation of the story (AnimationGroupSet): one clock driving one
// track per sprite it moves (AnimationGroup). Read from the animation file
// and compiled into a playable timeline by Compile.
#include <map>
#include <vector>

#include "engine/gui/anim_player.h"
#include "engine/gui/animation.h"

namespace gui {

class Sprite;

struct AnimationGroup {
  AnimationGroup() = default;
  explicit AnimationGroup(Sprite* t) : target(t) {}
  Animation track;           // last frame (FlameEnd) and the keys of one sprite part
  Sprite* target = nullptr;  // not owned; null when its Parent named no sprite
};

class AnimationGroupSet {
public:
  AnimationGroupSet() = default;
  explicit AnimationGroupSet(const utility::String& name) : name_(name) {}

  // Builds the clock's last frame, labels and segments and every key's jump frame.
  void Compile();
  // Applies the clock's frame and remainder to every group's track; returns the group count.
  int ApplyFrame();
  void Update(int ms);
  void PlayFrom(int frame);
  void ShowFrame(int frame);
  // The first group whose target is set and has that name; null when none.
  AnimationGroup* FindGroup(const utility::String& spriteName);

  std::vector<AnimationGroup>& GetGroups() { return groups_; }
  const std::vector<AnimationGroup>& GetGroups() const { return groups_; }
  AnimPlayer& GetPlayer() { return player_; }
  const AnimPlayer& GetPlayer() const { return player_; }
  const utility::String& GetName() const { return name_; }
  void SetName(const utility::String& name) { name_ = name; }
  const utility::String& GetCurrentLabel() const { return currentLabel_; }
  void SetCurrentLabel(const utility::String& label) { currentLabel_ = label; }
  // The factor by which the story runs this animation while text is skipped (<= 0: jump to the end).
  int GetSkipSpeed() const { return skipSpeed_; }
  void SetSkipSpeed(int speed) { skipSpeed_ = speed; }

private:
  AnimPlayer player_;
  utility::String name_;
  utility::String currentLabel_;
  int skipSpeed_ = 0;
  std::vector<AnimationGroup> groups_;
};

// The application's animation table: name -> animation, by value.
using AnimationTable = std::map<utility::String, AnimationGroupSet>;

// Derives labels and segments from keys the way Compile does: labels in key
// order, every key's jump frame, segments without duplicate frames (the
// first stays), sorted by frame, with their jump segments. Shared by the
// animation file and the scene layouts.
void CompileTimeline(const std::vector<std::vector<AnimationData>*>& keyLists, std::vector<AnimLabel>& labels,
                     std::vector<AnimSegment>& segments);

}  // namespace gui
