// Effect popups and number popups: the cells they show and where they stand.
#include <numeric>

#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_screen.h"
#include "game/battle/screen_cells.h"

namespace battle {
namespace {

// Sets piece 0's source origin and the track's alpha together.
void SetCell(gui::Animation& track, int x, int y, int alpha) {
  platform::Rect src = track.GetPieceRect(0);
  src.x = x;
  src.y = y;
  track.SetPieceRect(src);
  track.GetColor().alpha = static_cast<uint8_t>(alpha);
}

void Hide(gui::Animation& track) { track.GetColor().alpha = 0; }

// Popups rise by the total of the stack's entries: {40, 40} gives −80. No stack gives 0.
int Raise(const PopupStack* stack) { return stack ? -std::accumulate(stack->begin(), stack->end(), 0) : 0; }

}  // namespace

void BattleScreen::ShowEffectPopup(gui::Sprite& sprite, const data::SpellEffect& effect, int slot,
                                   const PopupStack* stack) {
  const EffectPopupCells cells = LayoutEffectCells(effect.effectName, effect.value, effect.turns, effect.purgeable);
  // An unknown name shows a message box, but layout continues with the fallback cell from
  // EffectNameCell.
  if (!cells.nameKnown) {
    platform::ShowMessageBox(SJ("効果名が一致しません").View(), SJ("エラーでございます").View());
  }
  using namespace face_track;
  std::vector<gui::Animation>& tracks = sprite.GetNormalLook().GetTracks();
  const auto first = [&tracks](int t) { return tracks.at(static_cast<size_t>(t)).GetKeys().front().imgRect; };
  gui::Animation& tens = tracks.at(kTens);
  gui::Animation& units = tracks.at(kUnits);
  gui::Animation& sign = tracks.at(kSign);
  if (!cells.showNumber) {
    Hide(tens);
    Hide(units);
    Hide(sign);
  } else {
    if (cells.showTens) {
      SetCell(tens, first(kTens).x + cells.tensX, first(kTens).y + cells.digitY, 255);
    } else {
      Hide(tens);
    }
    SetCell(units, first(kUnits).x + cells.unitsX, first(kUnits).y + cells.digitY, 255);
    // Only the sign's x moves; it keeps its current source y.
    SetCell(sign, first(kSign).x + cells.signX, sign.GetPieceRect(0).y, 255);
  }
  gui::Animation& turns = tracks.at(kTurns);
  // Turns and name keep their current alpha; only their source cells change.
  SetCell(turns, first(kTurns).x + cells.turnsX, first(kTurns).y + cells.turnsY, turns.GetColor().alpha);
  gui::Animation& name = tracks.at(kName);
  // The name's y is absolute, taken from the row rather than offset from the first key.
  SetCell(name, first(kName).x + cells.nameX, cells.nameY, name.GetColor().alpha);

  gui::Animation& motion = sprite.GetMotion().GetAnimation();
  // A slot of 0 or more puts the popup 105 px per slot to the right; other slots leave it at x 0.
  motion.GetPositionX() = slot >= 0 ? 105.0 * slot : 0.0;
  motion.GetPositionY() = Raise(stack);
}

void BattleScreen::ShowNumber(gui::Sprite& sprite, int number, int slot, int style, const PopupStack* stack) {
  const DigitRow<4> digits = NumberDigits(number);
  std::vector<gui::Animation>& tracks = sprite.GetNormalLook().GetTracks();
  for (size_t i = 0; i < 4 && i < tracks.size(); ++i) {
    gui::Animation& track = tracks[i];
    if (!digits.shown[i]) {
      Hide(track);
      // Key alphas are zeroed too, or the track's animation would show the hidden digit again.
      for (gui::AnimationData& k : track.GetKeys()) k.color.alpha = 0;
      continue;
    }
    // The bounce keys are written too, or they would bring back the old cell.
    const platform::Point cell = NumberCell(style, digits.digit[i]);
    SetCell(track, cell.x, cell.y, 255);
    for (gui::AnimationData& k : track.GetKeys()) {
      k.imgRect.x = cell.x;
      k.imgRect.y = cell.y;
      k.color.alpha = 255;
    }
  }
  gui::Animation& motion = sprite.GetMotion().GetAnimation();
  // Slot −1 puts the number at (100, −120); a stack then replaces that y.
  motion.GetPositionX() = slot == -1 ? 100.0 : 105.0 * slot;
  motion.GetPositionY() = slot == -1 ? -120.0 : 0.0;
  if (stack) motion.GetPositionY() = Raise(stack);
}

}  // namespace battle
