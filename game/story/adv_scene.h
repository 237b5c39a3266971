#pragma once
// The story scene (game states 3 and 4): eight full-screen background
// layers, seven character layers, the message window with its box picture
// and an invisible sprite that carries the screen shake. Each frame it
// advances the script's animations and draws the layers, the box and, in
// Draw, the text. Its buttons page the backlog, skip and proceed.
//
// The scenario player fills the layers; the application connects the two
// (SetStory) after SetupSprites. Main thread only.
#include <array>
#include <vector>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/image_sprite.h"
#include "engine/gui/scene.h"
#include "engine/gui/sprite.h"
#include "engine/platform/buttons.h"
#include "game/story/message_window.h"

namespace story {

class ScenarioPlayer;
class StoryHost;

class AdvScene : public gui::Scene {
public:
  static constexpr int kLayerSlots = 16;  // 0-7 backgrounds, 8-14 characters, 15 empty
  static constexpr int kPagingRepeatMs = 10;
  static constexpr int kPagingUpDelayMs = 300;
  static constexpr int kPagingDownDelayMs = 350;

  AdvScene();
  ~AdvScene() override;

  // Loads "mesbox.png", installs the button handlers and builds the sprites from the layout.
  void SetupSprites();
  // The player that fills the layers and the application's side (borrowed);
  // also hands the player the layers and the message window.
  void SetStory(ScenarioPlayer* player, StoryHost* host);

  // The sprites that Parent keys of the animation file may name, in order:
  // backgrounds 1-8, characters 1-7, the message window, the effect sprite.
  std::vector<gui::Sprite*> GetSprites() { return animationTargets_; }
  void AddAnimationTarget(gui::Sprite* sprite) { animationTargets_.push_back(sprite); }
  // Layer slot i (0-15); null for slot 15 and for any index outside.
  gui::ImageSprite* GetLayer(int i) const;
  MessageWindow& GetMessageWindow() { return message_; }
  gui::Sprite& GetEffectSprite() { return effect_; }

  // One frame: skip mode from S, the entry wipe, proceeding on X, backlog
  // paging, the staff-roll upload, the script's animations, the layers, the
  // shake and the message box. `frameMs`: the frame's length.
  void Update(int frameMs);
  // The text over the message box (after Update).
  void Draw(int frameMs);
  // Advances one script animation: waits on the wipe or the staff roll, else runs (faster while skipping).
  void UpdateAnimation(gui::AnimationGroupSet& animation, int frameMs);
  // Keeps the story's backgrounds moving behind the battle: the blocking animation, then layers 0-7.
  void UpdateBackgroundLayers(int ms);

  static void OnButton(gui::Scene& scene, const platform::ButtonEvent& event);
  static void OnButtonUp(gui::Scene& scene, const platform::ButtonEvent& event);

  // Asks for the opening wipe at the next update.
  void SetEntryTransition(bool on) { entryTransition_ = on; }
  bool GetEntryTransition() const { return entryTransition_; }
  int GetPagingCountdown() const { return pagingCountdown_; }
  // The window-or-full-screen choice that the settings scene preselects.
  // The message window's text delays, in seconds.
  void SetCharacterDelay(double seconds) { message_.SetCharacterDelay(seconds); }
  double GetCharacterDelay() const { return message_.GetCharacterDelay(); }
  void SetAutoDelay(double seconds) { message_.SetAutoDelay(seconds); }
  double GetAutoDelay() const { return message_.GetAutoDelay(); }

private:
  void HandleButton(int command);
  void ShowOlderPage();
  void ShowNewerPage();
  void DrawLowerLayers();
  bool SkipMode() const;

  std::vector<gui::Sprite*> animationTargets_;
  int pagingCountdown_ = 0;
  bool entryTransition_ = false;
  std::array<gui::ImageSprite*, kLayerSlots> layers_{};
  std::array<graphics::TiledTexture, 5> pictures_;
  gui::Sprite effect_;
  MessageWindow message_;
  std::array<gui::ImageSprite, 7> characters_;   // m_sprChar1 … m_sprChar7
  std::array<gui::ImageSprite, 8> backgrounds_;  // m_sprBackGround1 … m_sprBackGround8
  ScenarioPlayer* player_ = nullptr;
  StoryHost* host_ = nullptr;
};

// The story scene's sprite layouts (adv_scene_layout.cpp): the effect
// sprite, the message box and the seven character layers, and the common
// full-screen layout of the background layers.
struct AdvSpriteRecord {
  const char* name;
  bool boxPicture;  // shows "mesbox.png"
  bool visible;
  platform::Rect place;   // position and size on the screen
  platform::Rect source;  // rectangle of the picture
};
const std::vector<AdvSpriteRecord>& AdvSceneSprites();
const AdvSpriteRecord& AdvSceneBackground();
gui::SpriteLayout AdvSpriteLayout(const AdvSpriteRecord& record, graphics::TiledTexture* picture);

}  // namespace story
