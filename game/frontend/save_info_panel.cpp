#include "game/frontend/save_info_panel.h"

#include <algorithm>

#include "game/data/builtin_tables.h"
#include "game/data/shown_money.h"
#include "game/frontend/progress_looks.h"

namespace frontend {
namespace {

void ShowDigit(gui::Sprite& sprite, int digit) {
  const char label[2] = {static_cast<char>('0' + digit), '\0'};
  sprite.GetNormalLook().ShowLabel(label);
}

// Shows `value` on the digit sprites, highest place first; zeros before the
// first other digit are hidden, the last digit always shows.
void ShowNumber(InfoPanel& panel, std::initializer_list<InfoItem> digits, int value) {
  int limit = 1;
  for (size_t i = 0; i < digits.size(); ++i) limit *= 10;
  value = std::clamp(value, 0, limit - 1);
  int place = limit / 10;
  bool shown = false;
  size_t index = 0;
  for (InfoItem item : digits) {
    const int digit = value / place % 10;
    const bool last = ++index == digits.size();
    gui::Sprite& sprite = panel[item];
    if (digit == 0 && !shown && !last) {
      sprite.SetVisible(false);
    } else {
      shown = true;
      ShowDigit(sprite, digit);
    }
    place /= 10;
  }
}

// The chapter title, and the suffix moved 4 pixels behind the shown strip.
void ShowTitle(InfoPanel& panel, int chapter, int part) {
  gui::Sprite& title = panel[InfoItem::kTitle];
  gui::Sprite& suffix = panel[InfoItem::kTitle2];
  if (chapter < 0 || chapter >= kChapterCount || part < 0 || part >= kPartCount) {
    title.SetVisible(false);
    suffix.SetVisible(false);
    return;
  }
  title.GetNormalLook().ShowLabel(data::EventKeyTable[static_cast<size_t>(chapter)][static_cast<size_t>(part)]);
  const auto& tracks = title.GetNormalLook().GetTracks();
  if (tracks.empty()) return;
  const int x = title.GetMotion().GetAnimation().GetPieceDest(0).x + tracks[0].GetPieceRect(0).width + 4;
  gui::Animation& motion = suffix.GetMotion().GetAnimation();
  platform::Rect place = motion.GetPieceDest(0);
  place.x = x;
  motion.SetPieceDest(place);
  // The key too, so that a replay of the motion keeps the place.
  for (gui::AnimationData& key : motion.GetKeys()) key.imgPos.x = x;
}

}  // namespace

void InfoPanel::SetVisible(bool visible) {
  for (gui::Sprite& sprite : sprites_) sprite.SetVisible(visible);
}

int WinPercent(int wins, int battles) {
  if (battles <= 0) return 100;
  // Bounded before the conversion, so no pair of counts overflows it; the
  // three digits show no more than that anyway.
  constexpr double kPercentBound = 1000.0;
  const double percent = static_cast<double>(wins) / static_cast<double>(battles) * 100.0;
  return static_cast<int>(std::clamp(percent, -kPercentBound, kPercentBound));
}

const char* SlotRankName(int wins, int battles) {
  if (battles <= 7) return "Haed";
  const int percent = WinPercent(wins, battles);
  if (percent >= 90) return "Lunatic";
  if (percent >= 70) return "Haed";
  if (percent >= 50) return "Normal";
  return "Easy";
}

void FillInfoPanel(InfoPanel& panel, const ProgressValues& values, const utility::String& rank) {
  panel.SetVisible(true);
  ShowTitle(panel, values.part == 0 ? values.displayChapter : values.chapter, values.part);
  ShowNumber(panel, {InfoItem::kTimeL1, InfoItem::kTimeL0}, values.hours);
  ShowNumber(panel, {InfoItem::kTimeR1, InfoItem::kTimeR0}, values.hourLimit);
  ShowNumber(panel, {InfoItem::kScore4, InfoItem::kScore3, InfoItem::kScore2, InfoItem::kScore1, InfoItem::kScore0},
             data::ShownMoney(values.money));
  ShowNumber(panel, {InfoItem::kWinPercent2, InfoItem::kWinPercent1, InfoItem::kWinPercent0},
             WinPercent(values.wins, values.battles));
  panel[InfoItem::kGameRank].GetNormalLook().ShowLabel(rank);
}

}  // namespace frontend
