#pragma once
// How a scene reaches the application: the game state, the twelve scene
// slots, the player settings the application keeps and the services it owns.
// The application implements it and installs itself with SetContext; tests
// install a recording fake. Scenes read it through GetContext(). Main thread
// only; every reference it hands out lives as long as the context.
#include "engine/gui/animation_group.h"
#include "engine/platform/resource_pack.h"
#include "engine/util/string.h"
#include "game/core/game_state.h"
#include "game/core/scene_slot.h"
#include "game/core/shared_pictures.h"

namespace gui {
class Scene;
}
namespace data {
class GameData;
}
namespace sound {
class SoundPlayer;
}
namespace platform {
class DirectInput;
}
namespace graphics {
class Transition;
class ImageLoader;
}  // namespace graphics
namespace story {
class ScenarioPlayer;
}
namespace utility {
class RandomGenerator;
}

namespace core {

class GameContext {
public:
  virtual ~GameContext() = default;

  // The game state: Set stores only and activates nothing.
  virtual GameState GetGameState() const = 0;
  virtual void SetGameState(GameState state) = 0;

  // Scene slots: Recreate deletes the slot's object (if any) and stores a
  // new, not yet set up one; Free deletes it and empties the slot (an empty
  // slot stays empty); Get returns it or null.
  virtual gui::Scene* GetScene(SceneSlot slot) = 0;
  virtual void RecreateScene(SceneSlot slot) = 0;
  virtual void FreeScene(SceneSlot slot) = 0;

  // The same by name, per slot: RecreateCampScene(), FreeCampScene().
#define CORE_SLOT_OPERATIONS(Name, slot)                    \
  void Recreate##Name() { RecreateScene(SceneSlot::slot); } \
  void Free##Name() { FreeScene(SceneSlot::slot); }
  CORE_SCENE_SLOTS(CORE_SLOT_OPERATIONS)
#undef CORE_SLOT_OPERATIONS

  // Player settings and start values the application keeps (plain values:
  // setting one changes nothing else).
  bool GetSkipMode() const { return skipMode_; }
  void SetSkipMode(bool on) { skipMode_ = on; }
  bool GetSkipUnread() const { return skipUnread_; }
  void SetSkipUnread(bool on) { skipUnread_ = on; }
  bool GetEffectCut() const { return effectCut_; }
  void SetEffectCut(bool on) { effectCut_ = on; }
  // The save slot last written or read; -1 before any.
  int GetLastSaveNo() const { return lastSaveNo_; }
  void SetLastSaveNo(int number) { lastSaveNo_ = number; }
  // The scenario sheet a new game starts with.
  const utility::String& GetStartSheet() const { return startSheet_; }
  void SetStartSheet(const utility::String& name) { startSheet_ = name; }
  // The display mode the settings screen shows (true: a window), as the
  // settings file gave it; the display itself changes through ToggleFullScreen.
  bool GetWindowedSetting() const { return windowedSetting_; }
  void SetWindowedSetting(bool windowed) { windowedSetting_ = windowed; }
  // True: the settings screen opens again at the next start.
  bool GetNextConfig() const { return nextConfig_; }
  void SetNextConfig(bool on) { nextConfig_ = on; }
  // True when the run was started by the developer file and went straight to a scenario.
  bool IsDebugStart() const { return debugStart_; }

  // Services.
  virtual data::GameData& GetGameData() = 0;
  virtual sound::SoundPlayer& GetSoundPlayer() = 0;
  virtual platform::DirectInput& GetDirectInput() = 0;
  virtual graphics::Transition& GetTransition() = 0;
  virtual gui::AnimationTable& GetAnimationMap() = 0;
  virtual story::ScenarioPlayer& GetScenarioPlayer() = 0;
  virtual platform::PackSet& GetPacks() = 0;
  platform::ResourcePack& GetTextPack() { return GetPacks().text; }
  platform::ImagePack& GetImagePack() { return GetPacks().img; }
  platform::ResourcePack& GetSePack() { return GetPacks().se; }
  platform::ResourcePack& GetVoicePack() { return GetPacks().voice; }
  platform::ResourcePack& GetBgmPack() { return GetPacks().bgm; }
  platform::ImagePack& GetMoviePack() { return GetPacks().movie; }
  // The pictures the between-story scenes share (the context owns them).
  virtual SharedPictures& GetSharedPictures() = 0;
  // Picture loader 0 or 1; null before they are made or out of range.
  virtual graphics::ImageLoader* GetImageLoader(int index) = 0;
  // The shared random generator (results 0..32767).
  virtual utility::RandomGenerator& GetRandom() = 0;
  // The current frame's length in milliseconds (the one the sprites draw with).
  virtual int GetFrameTime() const = 0;

  // Brings the display to the wanted mode (true: a window); nothing when it
  // is in that mode already, so asking twice cannot flip it back.
  virtual void ToggleFullScreen(bool windowed) = 0;
  // Keeps the story's backgrounds moving behind another screen for one frame
  // of frameMs milliseconds: the script's blocking animation, then the story
  // scene's background layers, updated and drawn. Nothing without a story scene.
  virtual void UpdateStoryBackground(int frameMs) = 0;

protected:
  // Only the application decides how the run started.
  void SetDebugStart(bool on) { debugStart_ = on; }

private:
  bool skipMode_ = false;
  bool skipUnread_ = false;
  bool effectCut_ = false;
  bool windowedSetting_ = true;
  bool nextConfig_ = false;
  int lastSaveNo_ = -1;
  utility::String startSheet_;
  bool debugStart_ = false;
};

// The context of the run (borrowed; null: none). The application installs
// itself; a test installs its fake and removes it again.
void SetContext(GameContext* context);
bool HasContext();
// The installed context, or null when there is none.
GameContext* FindContext();
// The installed context; throws std::logic_error when there is none.
GameContext& GetContext();

}  // namespace core
