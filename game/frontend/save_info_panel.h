#pragma once
// Filling an information panel of the slot screens: the chapter title with
// its suffix behind it, hours against the limit, money, the game rank and the
// percentage of battles won, as labels of the panel's sprites.
#include <array>

#include "engine/gui/sprite.h"
#include "game/frontend/title_layout.h"

namespace frontend {

// The 17 sprites of one panel, indexed by InfoItem.
class InfoPanel {
public:
  gui::Sprite& operator[](InfoItem item) { return sprites_[static_cast<size_t>(item)]; }
  std::array<gui::Sprite, kInfoItemCount>& Sprites() { return sprites_; }
  void SetVisible(bool visible);

private:
  std::array<gui::Sprite, kInfoItemCount> sprites_;
};

// What a panel shows: from a slot's summary or from the game in progress.
struct ProgressValues {
  int chapter = 0;         // index 0-6
  int part = 0;            // 0-7
  int displayChapter = 0;  // the title's chapter while the part is 0
  int hours = 0;
  int hourLimit = 72;
  int money = 0;
  int wins = 0;
  int battles = 0;
};

// 100 while no battle was fought, else wins / battles × 100 with the fraction dropped.
int WinPercent(int wins, int battles);
// The rank a slot shows: "Haed" up to 7 battles, else by the win percentage
// (90 "Lunatic", 70 "Haed", 50 "Normal", below "Easy").
const char* SlotRankName(int wins, int battles);

// Shows every sprite of the panel, then the values; leading zeros of the
// money and percentage and a zero tens digit of the hours are hidden. Values
// beyond the digits there are show the largest the digits hold (0 below
// zero), money past 99990 as the shop shows it (data::ShownMoney); a chapter
// or part without a title hides the title and its suffix.
void FillInfoPanel(InfoPanel& panel, const ProgressValues& values, const utility::String& rank);

}  // namespace frontend
