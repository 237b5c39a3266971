/*
 * Runs the battle one frame at a time. Run calls Step, which picks the phase's step function from
 * the numeric range the current SubState falls in, then draws the frame unless the step ended it
 * early. All state lives in the rules' BattleState through s(), and Timer() is the one countdown
 * that every phase resets and reads. SetBattleState is the setter that also starts the enemy's
 * turn; the rest are small helpers for sounds, the portrait fade and the full-screen enemy test.
 */
#include "game/battle/battle_flow.h"

#include "engine/util/sjis.h"
#include "game/battle/battle_formulas.h"
#include "game/battle/spell_rows.h"
#include "game/battle/state_timer.h"

namespace battle {

namespace {

// Portrait alpha of a fade over one second.
int FadeAlpha(bool out, int timer) {
  // Timer 500 gives 127 faded, so alpha 128 when fading out and 127 when fading in; timer 0 gives
  // 255 out and 0 in.
  const int faded = static_cast<int>(static_cast<double>(timer) / 1000.0 * 255.0);
  return out ? 255 - faded : faded;
}

}  // namespace

bool IsAnimatedEnemy(const utility::String& picture) {
  const std::string_view v = picture.View();
  // Needs both more than eight characters and the prefix: "ctn012345" (nine) qualifies, "ctn1.bmp"
  // (eight) does not.
  return v.size() > 8 && v.starts_with("ctn");
}

BattleFlow::BattleFlow(data::GameData& game, BattleRules& rules, BattleView& view, BattleStage& stage,
                       RandomSource random)
    : game_(game), rules_(rules), view_(view), stage_(stage), random_(std::move(random)) {}

// Only kEnemyAction does more than store the state. The timer restarts for the 800 ms rise in
// Step, the turn list is built, and the confirmation window and operation bar play their way out.
void BattleFlow::SetBattleState(SubState state) {
  s().state = state;
  if (state != SubState::kEnemyAction) return;
  Timer() = 0;
  rules_.BuildTurnList();
  stage_.Play(Spr::kWindow2, Anim::kLook, "OFF");
  stage_.Play(Spr::kOperation, Anim::kMotion, "ROLL_OUT");
}

BattleResult BattleFlow::Run(int frameMs) {
  // Any exception drops the frame: DrawFrame is skipped and kStay returned, while state changes
  // made before the throw remain.
  try {
    BattleResult result = BattleResult::kStay;
    // A true Step ends the frame at once with its result, without DrawFrame.
    if (Step(frameMs, result)) return result;
    stage_.DrawFrame(frameMs);
  } catch (...) {
    // a failed frame is dropped; the next one runs the state it reached
  }
  return BattleResult::kStay;
}

bool BattleFlow::Step(int frameMs, BattleResult& result) {
  using enum SubState;
  const SubState st = s().state;
  // Dispatch relies on SubState's declaration order: each phase owns a contiguous range, so a new
  // state must sit inside its phase's range. Opening states return StepOpening's answer, which is
  // true for the two that draw only the background.
  if (st <= kTurnFadeIn) return StepOpening(frameMs);
  if (st >= kConfirm && st <= kAllyTarget) StepInput(frameMs);
  else if (st == kEnemyAction) {
    Timer() += frameMs;
    stage_.RiseCommands(Timer());
    // After more than 800 ms of rising commands, the enemy's action is chosen and the support pass
    // begins.
    if (Timer() > 800) {
      Timer() = 0;
      rules_.ChooseEnemyAction();
      stage_.PlayBackground("1");
      s().state = kSupportStart;
    }
  } else if (st >= kSupportStart && st <= kSupportPanelsIdle) StepSupport(frameMs);
  else if (st >= kAttackStart && st <= kEnemyShown) StepAttack(frameMs);
  else if (st >= kResolveSpell && st <= kAnimatedEnemyIn) StepResolution(frameMs);
  else if (st >= kEnemyPhaseStart && st <= kRestoreStruck) StepEnemy(frameMs);
  else if (st >= kSupportUltimateFade && st <= kAttackUltimateFadeBack) StepEntrance(frameMs);
  else if (st >= kKnockOut) return StepEnd(frameMs, result);
  return false;
}

bool BattleFlow::StepOpening(int frameMs) {
  switch (s().state) {
    case SubState::kOpening:
      // The wait counts down from 1500 ms; at 16 ms a frame it ends on the 94th frame of
      // kOpeningWait.
      Timer() = 1500;
      s().state = SubState::kOpeningWait;
      stage_.DrawBackground(frameMs);
      return true;
    case SubState::kOpeningWait:
      Timer() -= frameMs;
      if (Timer() < 0) {
        Timer() = 0;
        s().state = SubState::kTopBarIn;
      }
      stage_.DrawBackground(frameMs);
      return true;
    case SubState::kTopBarIn:
      stage_.Play(Spr::kTopBar, Anim::kMotion, "IN");
      s().state = SubState::kFadeIn;
      [[fallthrough]];
    case SubState::kFadeIn:
      stage_.SyncAllAlpha();
      // The command input opens only after the top bar's motion ends; until then every frame keeps
      // syncing alpha.
      if (!stage_.IsPlaying(Spr::kTopBar, Anim::kMotion)) {
        s().state = SubState::kCommand;
        for (Spr c : {Spr::kCursor, Spr::kCursor3}) {
          stage_.SetVisible(c, true);
          stage_.Refresh(c);
        }
      }
      return false;
    case SubState::kTurnOpening:
      stage_.SetVisible(Spr::kWindow1, true);
      stage_.Hold(Spr::kOperation, "START");
      stage_.Play(Spr::kTopBar, Anim::kMotion, "IN");
      s().state = SubState::kTurnFadeIn;
      [[fallthrough]];
    case SubState::kTurnFadeIn:
      stage_.SyncWindowAlpha(rules_.AnyMemberBack());
      if (!stage_.IsPlaying(Spr::kTopBar, Anim::kMotion)) {
        s().state = SubState::kCommand;
        for (Spr c : {Spr::kCursor, Spr::kCursor3}) {
          stage_.SetVisible(c, true);
          stage_.Refresh(c);
        }
        // The kind cursor moves to member 0's action kind; Cursor3's motion labels are "0" … "2".
        stage_.Play(Spr::kCursor3, Anim::kMotion, utility::FormatString("%d", Member(0).GetActionKind()));
      }
      return false;
    default:
      return false;  // numbers without a name have no action
  }
}

int BattleFlow::ActorTurnOrder() { return rules_.TurnOrder(*s().actor.at(static_cast<size_t>(s().actorIndex))); }

bool BattleFlow::CharIdle() const {
  return !stage_.IsPlaying(Spr::kChar, Anim::kMotion) && !stage_.IsPlaying(Spr::kCharAnim, Anim::kMotion);
}

void BattleFlow::SpellSound(const utility::String& name) {
  if (!name.IsEmpty()) view_.PlaySe(0, name);
}

void BattleFlow::PlayDamageSound() {
  static constexpr const char* kSounds[] = {"damage01.wav", "damage02.wav", "damage03.wav", "damage04.wav"};
  // RandomIndex(4, r) maps a draw 0 … 32767 onto 0 … 3, so r = 16384 picks damage03.wav.
  view_.PlaySe(0, kSounds[RandomIndex(4, random_())]);
}

void BattleFlow::FaceFade(bool out, int timer) { stage_.SetFaceAlpha(FadeAlpha(out, timer)); }

}  // namespace battle
