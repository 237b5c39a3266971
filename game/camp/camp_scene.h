#pragma once
// The camp menu between story parts: six entries (party formation, shop,
// rest, save, load, encyclopedia), the party's faces, the record panel and
// the operation guide over the shared background. Its set-up loads the
// camp's six shared pictures (core::SharedPictures) the other between-story
// scenes draw from.
#include <array>
#include <functional>
#include <utility>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/scene.h"
#include "engine/platform/buttons.h"
#include "game/camp/camp_layout.h"
#include "game/camp/camp_state.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"
#include "game/frontend/save_info_panel.h"

namespace camp {

class CampScene : public gui::Scene {
public:
  CampScene();
  ~CampScene() override;

  // Loads the six pictures, builds the sprites and leaves the scene in
  // sub-state kFresh on entry 0 with the faces and the record panel filled.
  void SetupSprites();
  // Reloads pictures 1, 3, 4 and 5 after a sub-screen; Release frees them.
  void Init();
  void Release();
  // One frame; the result names the screen the camp hands over to.
  CampResult Run(int frameMs, bool firstRun);
  void OnButton(const platform::ButtonEvent& event);

  // Fills the record panel from the game data and stores the game rank.
  void UpdateRecordPanel();
  // The faces, the record panel and, through the map refresh, the map.
  void Refresh();
  // What refreshes the map's offers and background after a rest or a sub-screen.
  void SetMapRefresh(std::function<void()> refresh) { refreshMap_ = std::move(refresh); }
  void SelectItem(int entry);
  // The fade level of the entries, cursor, faces and record panel.
  void SetMenuAlpha(uint8_t alpha);

  gui::Sprite* GetBlackSprite() { return &black_; }
  gui::Sprite* GetItem0Sprite() { return &items_[0]; }
  gui::Sprite* GetCommentSprite() { return &comment_; }
  gui::Sprite* GetOperationSprite() { return &operation_; }
  gui::Sprite* GetCursorSprite() { return &cursor_; }
  gui::Sprite* GetFaceSprite(int slot) { return faces_.at(static_cast<size_t>(slot)); }
  frontend::InfoPanel& GetRecordPanel() { return record_; }

private:
  void ShowFaces();
  void RepeatHeldDirection(int frameMs);
  void MoveCursor(int step);
  void Decide();
  void LeaveMenu(CampState next, core::scene_kit::SystemSound effect);
  void OpenComment(bool allowed);
  void CloseComment();
  void Rest();
  void StartOpeningWipe();
  void StartMusic();
  CampResult FinishLeaving();

  std::function<void()> refreshMap_;
  std::array<gui::Sprite*, kFaceCount> faces_{};
  // Sprites, in the order they are registered (the first drawn on top). The
  // record panel's plate is the camp's panel, registered after the captions.
  gui::Sprite black_;
  frontend::InfoPanel record_;
  std::array<gui::Sprite, kFaceCount> faceSprites_;
  gui::Sprite cursor_;
  std::array<gui::Sprite, kMenuEntryCount> items_;
  gui::Sprite comment_;
  gui::Sprite operation_;
  gui::Sprite background_;
};

// Resting is allowed while the hours after it plus 8 for every part still to
// come (the current one included) stay within 72.
bool RestAllowed(int hours, int part);
// A rest's effect on the game: 12 hours pass (up to the limit), the party
// wakes with hour counter 8 and its bought items used up, the reserve with 0.
void RestParty(data::GameData& game);

}  // namespace camp
