#pragma once
// The encyclopedia: page pictures in three tabs of topics. Left and right
// change the tab, up and down the topic, decide turns the page, cancel
// leaves. The background is the camp's and the guide's strip is cut from
// party formation's sheet: shared pictures the application owns
// (core::SharedPictures).
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/scene.h"
#include "engine/platform/buttons.h"

namespace camp {

enum class BookResult : int { kStay, kToCamp };

enum class BookState : int { kEntry = 0, kFadeIn = 1, kFadingIn = 2, kBrowsing = 3, kLeaving = 7 };

inline constexpr int kBookTabCount = 3;

// The last topic index of a tab; the last page index of a topic (0 outside the tables).
int BookLastTopic(int tab);
int BookLastPage(int tab, int topic);
// "help<tab+1>_<topic+1>_<page+1>.png".
utility::String BookPageName(int tab, int topic, int page);

class BookScene : public gui::Scene {
public:
  BookScene();
  ~BookScene() override;
  void SetupSprites();
  // Every entry starts on tab 0, topic 0, page 0.
  void Init();
  void Release();
  // kToCamp in the call that leaves (nothing drawn then).
  BookResult Run(int frameMs, bool firstRun);
  void OnButton(const platform::ButtonEvent& event);

  void SelectTab(int tab);
  void SelectTopic(int topic);
  void SelectPage(int page);
  int GetLastTopic() const { return BookLastTopic(GetCursor2()); }
  int GetLastPage() const { return BookLastPage(GetCursor2(), GetCursor()); }
  // Carries the guide's fade over to the content sprites.
  void CopyFadeAlpha();

  gui::Sprite* GetOperationSprite() { return &operation_; }
  gui::Sprite* GetBackGroundSprite() { return &background_; }
  gui::Sprite* GetTabCursorSprite() { return &cursor2_; }
  gui::Sprite* GetTopicCursorSprite() { return &cursor_; }
  const graphics::TiledTexture& GetPagePicture() const { return page_; }
  const utility::String& GetPageName() const { return pageName_; }

private:
  void LoadPage();
  void Act(int command);
  void RepeatHeldDirection(int frameMs);

  graphics::TiledTexture sheet_;
  graphics::TiledTexture page_;
  utility::String pageName_;
  // Sprites, in the order they are registered (the first drawn on top).
  gui::Sprite cursor2_;
  gui::Sprite cursor_;
  gui::Sprite operation_;
  gui::Sprite panel_;
  gui::Sprite item1_;
  gui::Sprite item0_;
  gui::Sprite background_;
};

}  // namespace camp
