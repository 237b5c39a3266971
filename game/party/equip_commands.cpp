// The equipment scene's buttons: moving between slot list, card grid and
// filter panel, turning pages, and picking, placing and taking out cards.
#include "engine/platform/buttons.h"
#include "engine/util/sjis.h"
#include "game/core/game_context.h"
#include "game/core/scene_kit.h"
#include "game/data/game_data.h"
#include "game/party/equip_rules.h"
#include "game/party/equip_scene.h"

namespace party {
namespace {

using namespace core::scene_kit;

// Groups sub-states by the part of the screen that takes input.
enum class Area { kNone, kSlots, kGrid, kFilter, kPlace };

// Each entering state maps to the same area as its settled state, so input already acts during the
// transition. EnterPlaceCard, Leave and every other state give kNone, and input is then ignored.
Area AreaOf(EquipSubState state) {
  switch (state) {
    case EquipSubState::SlotList:
    case EquipSubState::EnterSlotList:
      return Area::kSlots;
    case EquipSubState::CardGrid:
    case EquipSubState::EnterCardGrid:
      return Area::kGrid;
    case EquipSubState::FilterPanel:
    case EquipSubState::EnterFilterPanel:
      return Area::kFilter;
    case EquipSubState::PlaceCard:
      return Area::kPlace;
    default:
      return Area::kNone;
  }
}

}  // namespace

// The card at the grid cursor's column (cursor 2) and row (cursor 3) on the current page.
int EquipScene::CardUnderGridCursor() const { return PageCard(page_, GetCursor2(), GetCursor3()); }

void EquipScene::CycleMember(int step, bool keepCursors) {
  // Steps to the next occupied party slot in the direction `step`, then reselects the current
  // equip slot so it shows the new member's card.
  SelectMember(NextOccupiedSlot(Game(), memberSlot_, step));
  SelectSlot(GetCursor(), keepCursors);
}

// A direction in the area that has the focus; pressed or held alike.
void EquipScene::Move(int command) {
  // Read before any call below moves a cursor.
  const int slot = GetCursor(), column = GetCursor2(), row = GetCursor3();
  // Cleared only by a blocked horizontal move in the grid or filter, or by kNone; the cursor sound
  // plays only when it stays true.
  bool moved = true;
  switch (AreaOf(GetSubState())) {
    case Area::kSlots:
      // Left and right change member. Up and down move within slots 0-2.
      if (command == platform::kCommandLeft) CycleMember(-1, false);
      else if (command == platform::kCommandRight) CycleMember(1, false);
      else if (command == platform::kCommandUp && slot > 0) SelectSlot(slot - 1, false);
      else if (command == platform::kCommandDown && slot < 2) SelectSlot(slot + 1, false);
      else {
        // Reached only by up at slot 0 or down at slot 2. Either one leaves for grid column 0: up
        // enters at the bottom row 8, down at row 0.
        SetGridCursor(0, command == platform::kCommandUp ? 8 : 0);
        PlayGuide("OUT_1");
        SetSubState(EquipSubState::EnterCardGrid);
      }
      break;
    case Area::kGrid:
      // Left is allowed only from column 1 and right only from column 0; a blocked press moves
      // nothing and plays no sound.
      if (command == platform::kCommandLeft) moved = column == 1;
      else if (command == platform::kCommandRight) moved = column == 0;
      if (!moved) break;
      if (command == platform::kCommandLeft || command == platform::kCommandRight) {
        // With two columns, 1 − column switches between them.
        SetGridCursor(1 - column, row);
      } else if (command == platform::kCommandUp && row > 0) {
        SetGridCursor(column, row - 1);
      } else if (command == platform::kCommandDown && row < 8) {
        SetGridCursor(column, row + 1);
      } else {
        // A vertical press past the grid's edge leaves the grid. Column 0 goes to the slot list
        // (up gives slot 2, down gives slot 0). Column 1 goes to filter column 1, at row 3 or row
        // 0.
        const bool up = command == platform::kCommandUp;
        if (column == 0) {
          SelectSlot(up ? 2 : 0, false);
          SetSubState(EquipSubState::EnterSlotList);
        } else {
          SetFilterCursor(1, up ? 3 : 0);
          SetSubState(EquipSubState::EnterFilterPanel);
        }
        PlayGuide("OUT_2");
      }
      break;
    case Area::kFilter:
      if (command == platform::kCommandLeft) {
        // The filter has columns 0-2 and does not wrap; a blocked press is silent.
        moved = filterColumn_ > 0;
        if (moved) SetFilterCursor(filterColumn_ - 1, filterRow_);
      } else if (command == platform::kCommandRight) {
        moved = filterColumn_ < 2;
        if (moved) SetFilterCursor(filterColumn_ + 1, filterRow_);
      } else if (command == platform::kCommandUp && filterRow_ > 0) {
        SetFilterCursor(filterColumn_, filterRow_ - 1);
      } else if (command == platform::kCommandDown && filterRow_ < 3) {
        SetFilterCursor(filterColumn_, filterRow_ + 1);
      } else {
        // Past the top or bottom of the filter's four rows, focus returns to grid column 1, at row
        // 8 on up and row 0 on down.
        SetGridCursor(1, command == platform::kCommandUp ? 8 : 0);
        PlayGuide("OUT_4");
        SetSubState(EquipSubState::EnterCardGrid);
      }
      break;
    case Area::kPlace:
      // Slots wrap. Up from slot 0 gives (0+2)%3 = 2; the last branch takes down, so down from
      // slot 2 gives 0.
      if (command == platform::kCommandLeft) CycleMember(-1, true);
      else if (command == platform::kCommandRight) CycleMember(1, true);
      else if (command == platform::kCommandUp) SelectSlot((slot + 2) % 3, true);
      else SelectSlot((slot + 1) % 3, true);
      break;
    case Area::kNone:
      moved = false;
      break;
  }
  if (moved) PlayEffect(SystemSound::kCursor);
}

void EquipScene::OnButton(const platform::ButtonEvent& event) {
  // No button acts outside the five areas.
  const Area area = AreaOf(GetSubState());
  if (area == Area::kNone) return;
  const int command = event.command;
  // The range test treats every command from kCommandUp to kCommandRight as a direction.
  if (command >= platform::kCommandUp && command <= platform::kCommandRight) {
    // Resets the shared repeat delay on every direction press before the move.
    platform::KeyRepeatDelay = kRepeatDelayMs;
    Move(command);
    return;
  }
  switch (area) {
    case Area::kSlots:
      // S empties every slot (all = true) and X empties only the slot under the cursor. The sound
      // plays only if something was removed.
      if (command == platform::kCommandS || command == platform::kCommandX) {
        if (UnequipCards(command == platform::kCommandS)) PlayOwnSound(SJ("装備解除.wav"));
      } else if (command == platform::kCommandA) {
        SetFilterCursor(1, 1);
        PlayGuide("OUT_1");
        SetSubState(EquipSubState::EnterFilterPanel);
        PlayEffect(SystemSound::kCursor);
      } else if (command == platform::kCommandZ) {
        PlayGuide("OUT_1");
        SetSubState(EquipSubState::Leave);
        PlayEffect(SystemSound::kCancel);
      }
      break;
    case Area::kGrid:
    case Area::kFilter: {
      const char* out = area == Area::kGrid ? "OUT_2" : "OUT_4";
      if (command == platform::kCommandA || command == platform::kCommandS) {
        // A turns back a page and S turns forward. The grid cursor is set again at its same column
        // and row so that it refreshes on the new page.
        ShowPage(TurnPage(page_, command == platform::kCommandA ? -1 : 1), true);
        if (area == Area::kGrid) SetGridCursor(GetCursor2(), GetCursor3());
        PlayEffect(SystemSound::kCursor);
      } else if (command == platform::kCommandZ) {
        PlayGuide(out);
        SetSubState(EquipSubState::Leave);
        PlayEffect(SystemSound::kCancel);
      } else if (command == platform::kCommandX && area == Area::kFilter) {
        ToggleFilter();
        PlayEffect(SystemSound::kCursor);
      } else if (command == platform::kCommandX && PickCard()) {
        PlayGuide(out);
        SetSubState(EquipSubState::EnterPlaceCard);
        SelectSlot(0, true);
        PlayEffect(SystemSound::kDecide);
      }
      break;
    }
    case Area::kPlace:
      // X places the picked card into the slot under the cursor. Only on success does focus return
      // to the grid with the slot cursor hidden.
      if (command == platform::kCommandX && EquipCard(GetCursor())) {
        PlayGuide("OUT_3");
        SetSubState(EquipSubState::EnterCardGrid);
        slotCursor_.SetVisible(false);
        SetGridCursor(GetCursor2(), GetCursor3());
        PlayOwnSound(SJ("装備確定.wav"));
      } else if (command == platform::kCommandZ) {
        PlayGuide("OUT_3");
        // Cancelling replays "START" on the grid cursor, replacing the "SELECT" look that PickCard
        // played.
        gridCursor_.GetNormalLook().PlayLabel("START", nullptr);
        SetSubState(EquipSubState::EnterCardGrid);
        slotCursor_.SetVisible(false);
        SetGridCursor(GetCursor2(), GetCursor3());
        PlayEffect(SystemSound::kCancel);
      }
      break;
    case Area::kNone:
      break;
  }
}

bool EquipScene::PickCard() {
  // Reads the learned flag of the card under the grid cursor; unlearned cards leave the state
  // unchanged.
  if (!Game().GetSpellCard(CardUnderGridCursor())->learned) return false;
  gridCursor_.GetNormalLook().PlayLabel("SELECT", nullptr);
  return true;
}

bool EquipScene::EquipCard(int slot) {
  // On success, the page, the grid cursor's look and the member's display are refreshed, in that
  // order.
  if (!party::EquipCard(Game(), memberSlot_, slot, CardUnderGridCursor())) return false;
  ShowPage(page_, false);
  gridCursor_.GetNormalLook().PlayLabel("START", nullptr);
  SelectMember(memberSlot_);
  return true;
}

bool EquipScene::UnequipCards(bool all) {
  // Fails with no member shown, or when party::UnequipCards removes nothing.
  if (member_ == nullptr || !party::UnequipCards(*member_, GetCursor(), all)) return false;
  SelectSlot(GetCursor(), false);
  SelectMember(memberSlot_);
  ShowPage(page_, false);
  return true;
}

}  // namespace party
