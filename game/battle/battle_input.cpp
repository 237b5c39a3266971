// The command input of a turn: member by member the action kind, the card
// slot, the row and, for a spell on one ally, its target; then the
// confirmation. Presses come through OnButton, held directions through Run.
#include "engine/platform/buttons.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_flow.h"
#include "game/battle/spell_rows.h"
#include "game/battle/state_timer.h"
#include "game/core/scene_kit.h"

namespace battle {

namespace {

using core::scene_kit::SystemSound;

// The label matches Cursor3's motion labels "0" … "2", which place the cursor on the kind's row.
utility::String KindLabel(int kind) { return utility::FormatString("%d", kind); }

}  // namespace

void BattleFlow::StepKind(int delta) {
  data::PartyMember& m = Member(s().cursor);
  // Kinds wrap through 0 … 2: kind 0 stepped by −1 gives (0 − 1 + 3) % 3 = 2.
  m.SetActionKind((m.GetActionKind() + delta + 3) % 3);
  stage_.ShowCommandPanel(s().cursor);
  stage_.Play(Spr::kCursor3, Anim::kMotion, KindLabel(m.GetActionKind()));
  stage_.PlaySlot(SystemSound::kCursor);
}

void BattleFlow::StepTarget(int delta) {
  // Wraps over every slot, so slot 0 stepped left lands on kPartySlots − 1.
  s().cursor2 = (s().cursor2 + delta + kPartySlots) % kPartySlots;
  stage_.MoveTargetCursor(s().cursor2);
  stage_.PlaySlot(SystemSound::kCursor);
}

void BattleFlow::PollHeld(int frameMs) {
  // Nothing repeats until KeyRepeatDue says so, nor while the exit dialog is open.
  if (!platform::KeyRepeatDue(frameMs)) return;
  if (stage_.IsExitDialogOpen()) return;
  // Each repeat restarts the delay before the next.
  Timer() = core::scene_kit::kRepeatDelayMs;
  if (s().state == SubState::kCommand) {
    // Up and Down held together step both ways, leaving the kind unchanged. For an ally target,
    // Left wins over Right.
    if (stage_.IsHeld(platform::kCommandUp)) StepKind(-1);
    if (stage_.IsHeld(platform::kCommandDown)) StepKind(1);
  } else if (stage_.IsHeld(platform::kCommandLeft)) {
    StepTarget(-1);
  } else if (stage_.IsHeld(platform::kCommandRight)) {
    StepTarget(1);
  }
}

void BattleFlow::StepInput(int frameMs) {
  switch (s().state) {
    case SubState::kAwaitTargetCursor:
      // Waits while Cursor2 is still playing its look, the SELECT blink left by an ally target.
      if (stage_.IsVisible(Spr::kCursor2) && stage_.IsPlaying(Spr::kCursor2, Anim::kLook)) break;
      Timer() = 0;
      SetBattleState(SubState::kConfirmDelay);
      break;
    case SubState::kConfirmDelay:
      // After 200 ms, fear and rampage are applied once, before the confirmation window slides in.
      if (!TimerPassed(frameMs, 200)) break;
      rules_.ApplyFearAndRampage();
      stage_.SetVisible(Spr::kWindow2, true);
      stage_.Refresh(Spr::kWindow2);
      stage_.Play(Spr::kWindow2, Anim::kMotion, "IN");
      SetBattleState(SubState::kConfirm);
      break;
    case SubState::kCommand:
    case SubState::kAllyTarget:
      PollHeld(frameMs);
      break;
    default:
      break;  // the confirmation and a chosen command wait for OnButton
  }
}

// Back to the command of `slot` after a cancel of a chosen command or an ally target.
void BattleFlow::ReopenCommand(int slot) {
  // The state is set first, because SetBattleState only stores kCommand; the cursor and status
  // then follow.
  SetBattleState(SubState::kCommand);
  s().cursor = slot;
  view_.ShowMemberStatus(slot, true);
  stage_.SetVisible(Spr::kWindow1, true);
  stage_.SetVisible(Spr::kCursor2, false);
  stage_.Refresh(Spr::kCursor);
  stage_.Refresh(Spr::kCursor3);
  stage_.PlaySlot(SystemSound::kCancel);
}

// After a decided command: the next living member's command, or the confirmation.
void BattleFlow::NextMember(int from, bool allyCursorBlinking) {
  // FindLivingSlot searches forward from `from` and leaves the slot it finds in b.
  int b = from;
  if (rules_.FindLivingSlot(1, b)) {
    stage_.Play(Spr::kCursor3, Anim::kMotion, KindLabel(Member(b).GetActionKind()));
    stage_.SetVisible(Spr::kWindow1, true);
    SetBattleState(SubState::kCommand);
    s().cursor = b;
    view_.ShowMemberStatus(b, true);
  } else {
    stage_.SetVisible(Spr::kCursor, false);
    if (!allyCursorBlinking) stage_.SetVisible(Spr::kCursor2, false);
    stage_.SetVisible(Spr::kCursor3, false);
    // With nobody left to choose, kAwaitTargetCursor waits out any ally-cursor blink before the
    // confirmation.
    SetBattleState(SubState::kAwaitTargetCursor);
  }
}

void BattleFlow::OnButton(int command) {
  // The slot whose command is being chosen, read before any state change below.
  const int a = s().cursor;
  const bool decide = command == platform::kCommandX;
  const bool cancel = command == platform::kCommandZ;
  switch (s().state) {
    case SubState::kConfirm:
      if (decide) {
        Timer() = 0;
        SetBattleState(SubState::kEnemyAction);
        stage_.PlaySlot(SystemSound::kDecide);
      } else if (cancel) {
        // The search starts past the last slot, so cancelling the confirmation reopens the last
        // living member's command.
        int b = kPartySlots;
        rules_.FindLivingSlot(-1, b);
        SetBattleState(SubState::kCommand);
        s().cursor = b;
        view_.ShowMemberStatus(b, true);
        stage_.Play(Spr::kWindow2, Anim::kMotion, "OUT");
        stage_.SetVisible(Spr::kCursor2, false);
        for (Spr c : {Spr::kCursor, Spr::kCursor3}) {
          stage_.SetVisible(c, true);
          stage_.Refresh(c);
        }
        stage_.PlaySlot(SystemSound::kCancel);
      }
      break;
    case SubState::kCommand: {
      data::PartyMember& m = Member(a);
      if (command == platform::kCommandUp || command == platform::kCommandDown) {
        // A press sets the repeat delay so that holding the button repeats only after it, through
        // PollHeld.
        Timer() = core::scene_kit::kRepeatDelayMs;
        StepKind(command == platform::kCommandUp ? -1 : 1);
      } else if (command == platform::kCommandLeft || command == platform::kCommandRight) {
        stage_.CycleCardSlot(command == platform::kCommandLeft ? -1 : 1);
        stage_.PlaySlot(SystemSound::kCursor);
      } else if (command == platform::kCommandS) {
        // Toggles the row: a member at rear 1 moves to 0; any other value moves to 1.
        const int row = m.GetRear() == 1 ? 0 : 1;
        rules_.SetRow(a, row);
        stage_.SetActorCursorRow(row);
        stage_.ShowCommandPanel(a);
        stage_.PlaySlot(SystemSound::kCursor);
      } else if (cancel) {
        int b = a;
        // A cancel at the first living member does nothing.
        if (!rules_.FindLivingSlot(-1, b)) break;
        stage_.SetVisible(Spr::kCursor3, true);
        stage_.Refresh(Spr::kCursor3);
        s().cursor = b;
        view_.ShowMemberStatus(b, true);
        stage_.Play(Spr::kCursor3, Anim::kMotion, KindLabel(Member(b).GetActionKind()));
        stage_.PlaySlot(SystemSound::kCancel);
      } else if (decide) {
        // The target kind comes from the chosen card for a spell-card action, or from the first
        // group of the unique or last spell row. Any other kind shows an error box and leaves the
        // target empty, which continues as an ordinary chosen command.
        const data::SpellCard* card = ChosenCard(game_, m);
        utility::String target;
        const int kind = m.GetActionKind();
        if (kind == kSpellCardAction) {
          if (card != nullptr) target = card->target;
        } else if (kind == kUniqueAction || kind == kLastAction) {
          if (const data::UniqueSpellRow* row = FindUniqueSpellRow(game_, kind, card, m.GetCharacter()))
            target = row->groups[0].target;
        } else {
          platform::ShowMessageBox(SJ("選択番号不明").View(), SJ("エラーでございます").View());
        }
        // "味方" opens ally selection starting on the member's own slot.
        if (target == SJ("味方")) {
          Timer() = core::scene_kit::kRepeatDelayMs;
          SetBattleState(SubState::kAllyTarget);
          stage_.SetVisible(Spr::kCursor2, true);
          stage_.Refresh(Spr::kCursor2);
          stage_.Play(Spr::kCursor, Anim::kLook, "SELECT");
          stage_.Play(Spr::kCursor3, Anim::kLook, "SELECT");
          s().cursor2 = a;
          stage_.MoveTargetCursor(a);
        } else {
          // "自分" stores the member's own slot as ally target 0; other targets store none.
          if (target == SJ("自分")) m.SetAllyTarget(0, a);
          SetBattleState(SubState::kCommandChosen);
          stage_.Play(Spr::kCursor, Anim::kLook, "SELECT");
        }
        stage_.PlaySlot(SystemSound::kDecide);
      }
      break;
    }
    case SubState::kCommandChosen:
      if (decide) {
        NextMember(a);
        stage_.PlaySlot(SystemSound::kDecide);
      } else if (cancel) {
        ReopenCommand(a);
      }
      break;
    case SubState::kAllyTarget:
      if (command == platform::kCommandLeft || command == platform::kCommandRight) {
        Timer() = core::scene_kit::kRepeatDelayMs;
        StepTarget(command == platform::kCommandLeft ? -1 : 1);
      } else if (decide) {
        // The chosen slot becomes ally target 0. NextMember gets allyCursorBlinking so Cursor2
        // stays visible for the SELECT blink that kAwaitTargetCursor waits on.
        Member(a).SetAllyTarget(0, s().cursor2);
        NextMember(a, true);
        stage_.Refresh(Spr::kCursor);
        stage_.Play(Spr::kCursor2, Anim::kLook, "SELECT");
        stage_.Refresh(Spr::kCursor3);
        stage_.PlaySlot(SystemSound::kDecide);
      } else if (cancel) {
        ReopenCommand(a);
      }
      break;
    default:
      break;
  }
}

}  // namespace battle
