// The end of a turn (knock-outs, regeneration, effect ageing) and the
// closing of a fight, lost or won, with the second fight of a free battle.
#include "engine/util/sjis.h"
#include "game/battle/battle_flow.h"
#include "game/battle/state_timer.h"

namespace battle {

// 600 ms after the numbers: the turn ends; a lost fight fades out, else the
// next turn opens in the same frame from the first living member.
bool BattleFlow::StepTurnEnd(int frameMs) {
  BattleState& st = s();
  // Nothing happens until TimerPassed reports 600 ms. kAwaitNumbers zeroed the timer, so the count
  // starts when the numbers stopped.
  if (!TimerPassed(frameMs, 600)) return false;
  stage_.PlayBackground("3");
  rules_.EndTurn();
  // A lost fight stops here, before a new turn opens. The top bar's OUT motion starts here, and
  // kLostFade waits on it.
  if (rules_.IsFightLost()) {
    st.state = SubState::kLostFade;
    stage_.Play(Spr::kTopBar, Anim::kMotion, "OUT");
    stage_.SyncAllAlpha();
    return false;
  }
  int slot = -1;
  rules_.FindLivingSlot(1, slot);
  // The member found becomes both the shown status and the cursor.
  view_.ShowMemberStatus(slot, true);
  st.cursor = slot;
  stage_.SlideWindows();
  st.state = SubState::kTurnOpening;
  BattleResult ignored = BattleResult::kStay;
  // Step runs at once in kTurnOpening, so the next turn starts in this frame. Its result is
  // dropped and its return value passed on.
  return Step(frameMs, ignored);
}

bool BattleFlow::StepEnd(int frameMs, BattleResult& result) {
  BattleState& st = s();
  // Battle mode 0 is taken as a story fight. Any other mode takes the free-battle paths: blackout,
  // reward and the next fight.
  const bool story = game_.GetBattleMode() == 0;
  switch (st.state) {
    case SubState::kKnockOut:
      // The movie must be over; a loader that does not exist counts as idle.
      if (stage_.IsMovieBusy()) break;
      rules_.KnockOutAndRevive();
      // charAnimShown picks the enemy's OUT. When it is false, kPanelsOut also sends both attack
      // panels out.
      stage_.Play(EnemySprite(), Anim::kMotion, st.charAnimShown ? utility::String("OUT") : SJ("左OUT"));
      st.state = SubState::kPanelsOut;
      break;
    case SubState::kPanelsOut:
      if (!CharIdle()) break;
      if (!st.charAnimShown) {
        stage_.Play(Spr::kAttack00, Anim::kLook, "OUT");
        stage_.Play(Spr::kAttack11, Anim::kLook, "OUT");
      }
      stage_.Play(Spr::kSpell, Anim::kMotion, "OUT");
      st.state = SubState::kAwaitPanels;
      break;
    case SubState::kAwaitPanels:
      // Only kAttack0's look is watched to know the panels are gone.
      if (!stage_.IsPlaying(Spr::kAttack0, Anim::kLook)) st.state = SubState::kRegenerate;
      break;
    case SubState::kRegenerate:
      rules_.Regenerate();
      st.state = SubState::kAwaitNumbers;
      break;
    case SubState::kAwaitNumbers:
      if (stage_.AnyNumberPlaying()) break;
      Timer() = 0;
      st.state = SubState::kTurnEnd;
      break;
    case SubState::kTurnEnd:
      return StepTurnEnd(frameMs);
    case SubState::kLostFade:
    case SubState::kWonFade:
      stage_.SyncAllAlpha();
      if (stage_.IsPlaying(Spr::kTopBar, Anim::kMotion)) break;
      // The win is recorded once, when the fade ends and before the two-second pause.
      if (st.state == SubState::kWonFade) rules_.RecordWin();
      Timer() = 0;
      st.state = st.state == SubState::kWonFade ? SubState::kWonPause : SubState::kLostPause;
      break;
    case SubState::kLostPause:
    case SubState::kWonPause:
      if (!TimerPassed(frameMs, 2000)) break;
      st.state = st.state == SubState::kWonPause ? SubState::kAfterWin : SubState::kAwaitLostPicture;
      break;
    case SubState::kAwaitLostPicture:
      if (stage_.IsPlaying(Spr::kWinAll, Anim::kLook)) break;
      Timer() = 0;
      // A lost story fight closes at once. A lost free battle first fades in a black picture after
      // one second.
      st.state = story ? SubState::kClosing : SubState::kBlackout;
      break;
    case SubState::kBlackout:
      if (!TimerPassed(frameMs, 1000)) break;
      stage_.ReleasePicture(kWinAllPicture);
      stage_.LoadPicture(kWinAllPicture, "black.png");
      stage_.FadeOutMusic();
      stage_.SetVisible(Spr::kWinAll, true);
      stage_.Play(Spr::kWinAll, Anim::kLook, "IN");
      st.state = SubState::kClosing;
      break;
    case SubState::kClosing:
      if (stage_.IsPlaying(Spr::kWinAll, Anim::kLook)) break;
      view_.ClearDebugText();
      // Only free battles are paid and only story fights draw the closing; round effects are
      // cleared in both.
      if (!story) rules_.PayReward();
      rules_.ClearRoundEffects();
      if (story) stage_.DrawClosing(frameMs);
      st.state = SubState::kClosed;
      // kOver is returned once. In kClosed the default case returns false.
      result = BattleResult::kOver;
      return true;
    case SubState::kAfterWin:
      if (stage_.IsPlaying(Spr::kWinAll, Anim::kLook)) break;
      Timer() = 0;
      if (story) {
        st.state = SubState::kClosing;
      } else if (!rules_.CountFreeFightWon()) {
        st.state = SubState::kBlackout;
      } else {
        rules_.ResetBattle();
        stage_.DrawBackground(frameMs);
        result = BattleResult::kStay;
        return true;
      }
      break;
    default:
      break;  // states without an action only draw
  }
  return false;
}

}  // namespace battle
