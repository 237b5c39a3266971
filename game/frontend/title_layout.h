#pragma once
// The sprite layouts of the title and save/load screens: the slot list with
// its cursor, the three confirmation plates, the black overlay, the guide
// strip, the background and the two information panels.
#include <array>

#include "engine/gui/layout_kit.h"

namespace frontend {

// The four pictures the screens draw from.
struct TitlePictures {
  graphics::TiledTexture* background = nullptr;  // 640 x 480
  graphics::TiledTexture* black = nullptr;       // 640 x 480
  graphics::TiledTexture* menu = nullptr;        // "data010.png"
  graphics::TiledTexture* titles = nullptr;      // "data930.png"
};

inline constexpr int kSlotEntryCount = 8;  // slots 0-6 and the new-game entry
inline constexpr int kNewGameEntry = 7;

// The items of an information panel, in the order the game panel registers them.
enum class InfoItem : int {
  kTitle2,
  kTitle,
  kTimeL1,
  kTimeL0,
  kTimeR1,
  kTimeR0,
  kScore4,
  kScore3,
  kScore2,
  kScore1,
  kScore0,
  kGameRank,
  kWinPercent2,
  kWinPercent1,
  kWinPercent0,
  kPercent,
  kPanel,
};
inline constexpr int kInfoItemCount = 17;

// The slot panel summarises the slot under the cursor; the game panel, 106
// pixels lower and hidden at first, the game about to be saved.
enum class InfoPanelKind { kSlot, kGame };

// The slot panel's registration order (the game panel's is InfoItem's own).
extern const std::array<InfoItem, kInfoItemCount> kSlotPanelOrder;

gui::SpriteLayout InfoItemLayout(InfoPanelKind kind, InfoItem item, const TitlePictures& pictures);

gui::SpriteLayout BlackLayout(const TitlePictures& pictures);
gui::SpriteLayout SavePlateLayout(const TitlePictures& pictures);
gui::SpriteLayout LoadPlateLayout(const TitlePictures& pictures);
gui::SpriteLayout FirstPlateLayout(const TitlePictures& pictures);
gui::SpriteLayout ArrowLayout(const TitlePictures& pictures);
gui::SpriteLayout CursorLayout(const TitlePictures& pictures);
// Entry 0-7; entry 0's motion leads the list's fades.
gui::SpriteLayout SlotEntryLayout(int entry, const TitlePictures& pictures);
gui::SpriteLayout OperationLayout(const TitlePictures& pictures);
gui::SpriteLayout BackGroundLayout(const TitlePictures& pictures);

}  // namespace frontend
