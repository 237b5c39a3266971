#pragma once
// The battle screen's sprites as data (battle_layout.cpp): forty sprites in
// the order the scene builds them, which is also their widget order (the
// first is drawn on top), and the twelve picture slots they draw from.
#include <array>

#include "engine/graphics/tiled_texture.h"
#include "engine/gui/layout_kit.h"
#include "engine/util/string.h"

namespace battle {

enum class BattleSprite : int {
  WinAll, Number0, SWindow6, Spell, TopBar, Cursor3, Attack11, Attack00, Attack1, Attack0, Char,
  SWindow5, SWindow4, SWindow3, SWindow2, SWindow1, SWindow0,
  Window2, Window1, Window0, Z, X, S, Window3,
  Face2_5, Face2_4, Face2_3, Face2_2, Face2_1, Face2_0,
  Cursor2, Cursor,
  Face5, Face4, Face3, Face2, Face1, Face0,
  CharAnim, Operation,
};
constexpr int kBattleSpriteCount = 40;
constexpr int kPictureSlots = 12;
using PictureSlots = std::array<graphics::TiledTexture, kPictureSlots>;

// Picture slots with fixed contents.
constexpr int kCursorSheet = 0;    // "data020.png"
constexpr int kPortraitSheet = 1;  // "data900.png"
constexpr int kPanelSheet = 2;     // "data040.png"
constexpr int kPartsSheet = 3;     // "data050.png": popups, bars, bands, plates' frame
constexpr int kFaceIcons = 4;      // "data920.png"
constexpr int kPlateSlot = 5;      // never loaded: the card plate's keys point here until a plate is set
constexpr int kWindowPicture = 6;  // the command panel's picture window
constexpr int kSpecialPlates = 7;  // "data712.png"
constexpr int kCutInPicture = 8;
constexpr int kBannerSheet = 9;
constexpr int kBlackPicture = 10;
constexpr int kAnimPicture = 11;

// The member name a sprite is bound by ("m_sprWinAll" …).
const char* BattleSpriteName(BattleSprite sprite);
// The layout of one sprite; its pictures point into `pictures` (borrowed).
gui::SpriteLayout BattleSpriteLayout(BattleSprite sprite, PictureSlots& pictures);

// The pictures the set-up loads into fixed slots, in loading order.
struct SlotPicture {
  int slot;
  const char* name;
};
constexpr std::array<SlotPicture, 7> kSetupPictures{{{kCursorSheet, "data020.png"},
                                                     {kPortraitSheet, "data900.png"},
                                                     {kPanelSheet, "data040.png"},
                                                     {kPartsSheet, "data050.png"},
                                                     {kFaceIcons, "data920.png"},
                                                     {kSpecialPlates, "data712.png"},
                                                     {kCutInPicture, "bc_02_01.png"}}};

// Effect-window face tracks, shared by the popups and the status panel's windows.
namespace face_track {
inline constexpr int kTens = 0, kUnits = 1, kSign = 2, kTurns = 3, kName = 4, kBack = 5;
}  // namespace face_track
// Top-bar tracks of enemy k (0 the leader): bar, trail, end line, frame.
constexpr int BarTrack(int enemy) { return 4 * enemy + 2; }
constexpr int TrailTrack(int enemy) { return 4 * enemy + 3; }
constexpr int EndTrack(int enemy) { return 4 * enemy + 4; }
constexpr int FrameTrack(int enemy) { return 4 * enemy + 5; }
// Where a guard's bar group starts after set-up (guard 1 … 5).
constexpr int GuardBarX(int guard) { return 561 - 63 * (guard - 1); }

}  // namespace battle
