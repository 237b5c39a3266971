// The end of a turn (knock-outs, regeneration, effect ageing) and the
// closing of a fight, lost or won, with the second fight of a free battle.
#include "engine/platform/buttons.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_flow.h"

namespace battle {

namespace {

int& Timer() { return platform::KeyRepeatDelay; }

}  // namespace

bool BattleFlow::StepEnd(int frameMs, int& result) {
  BattleState& st = s();
  const bool story = game_.GetBattleMode() == 0;
  switch (st.state) {
    case 64:
      // The movie must be over; a loader that does not exist counts as idle.
      if (stage_.IsMovieBusy()) break;
      rules_.KnockOutAndRevive();
      stage_.Play(EnemySprite(), Anim::kMotion, st.charAnimShown ? utility::String("OUT") : SJ("左OUT"));
      st.state = 65;
      break;
    case 65:
      if (!CharIdle()) break;
      if (!st.charAnimShown) {
        stage_.Play(Spr::kAttack00, Anim::kLook, "OUT");
        stage_.Play(Spr::kAttack11, Anim::kLook, "OUT");
      }
      stage_.Play(Spr::kSpell, Anim::kMotion, "OUT");
      st.state = 66;
      break;
    case 66:
      if (!stage_.IsPlaying(Spr::kAttack0, Anim::kLook)) st.state = 67;
      break;
    case 67:
      rules_.Regenerate();
      st.state = 68;
      break;
    case 68:
      if (stage_.AnyNumberPlaying()) break;
      Timer() = 0;
      st.state = 69;
      break;
    case 69: {
      Timer() += frameMs;
      if (Timer() <= 600) break;
      Timer() = 0;
      stage_.PlayBackground("3");
      rules_.EndTurn();
      if (rules_.IsFightLost()) {
        st.state = 81;
        stage_.Play(Spr::kTopBar, Anim::kMotion, "OUT");
        stage_.SyncAllAlpha();
        break;
      }
      int slot = -1;
      rules_.FindLivingSlot(1, slot);
      view_.ShowMemberStatus(slot, true);
      st.cursor = slot;
      stage_.SlideWindows();
      st.state = 4;
      int ignored = -1;
      return Step(frameMs, ignored);
    }
    case 81:
    case 87:
      stage_.SyncAllAlpha();
      if (stage_.IsPlaying(Spr::kTopBar, Anim::kMotion)) break;
      if (st.state == 87) rules_.RecordWin();
      Timer() = 0;
      ++st.state;
      break;
    case 82:
    case 88:
      Timer() += frameMs;
      if (Timer() <= 2000) break;
      Timer() = 0;
      ++st.state;
      break;
    case 83:
      if (stage_.IsPlaying(Spr::kWinAll, Anim::kLook)) break;
      Timer() = 0;
      st.state = story ? 85 : 84;
      break;
    case 84:
      Timer() += frameMs;
      if (Timer() <= 1000) break;
      Timer() = 0;
      stage_.ReleasePicture(kWinAllPicture);
      stage_.LoadPicture(kWinAllPicture, "black.png");
      stage_.FadeOutMusic();
      stage_.SetVisible(Spr::kWinAll, true);
      stage_.Play(Spr::kWinAll, Anim::kLook, "IN");
      st.state = 85;
      break;
    case 85:
      if (stage_.IsPlaying(Spr::kWinAll, Anim::kLook)) break;
      view_.ClearDebugText();
      if (!story) rules_.PayReward();
      rules_.ClearRoundEffects();
      if (story) stage_.DrawClosing(frameMs);
      st.state = kClosed;
      result = 0;
      return true;
    case 89:
      if (stage_.IsPlaying(Spr::kWinAll, Anim::kLook)) break;
      Timer() = 0;
      if (story) {
        st.state = 85;
      } else if (!rules_.CountFreeFightWon()) {
        st.state = 84;
      } else {
        rules_.ResetBattle();
        stage_.DrawBackground(frameMs);
        result = -1;
        return true;
      }
      break;
    default:
      break;  // states without an action only draw
  }
  return false;
}

}  // namespace battle
