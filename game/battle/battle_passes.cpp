// The party's two passes of a turn (support, then attack) with their cut-ins,
// and the resolution of the attack spells against the enemy side.
#include "engine/platform/saturate.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_formulas.h"
#include "game/battle/battle_flow.h"
#include "game/battle/spell_rows.h"
#include "game/battle/state_timer.h"

namespace battle {

namespace {

constexpr int kSupportLimit = 50;  // turn-order values below it act in the support pass
constexpr int kStepMs = 199;       // a spell's steps come more than this apart

}  // namespace

// Resets the step flags and empties every popup stack before the support check, so they are
// cleared even when it returns false. Only the support pass can return false; with support false
// it always returns true.
bool BattleFlow::PrepareCutIn(bool support) {
  s().uniqueStep = 0;
  s().stepDone = true;
  s().firstSound = true;
  for (PopupStack& stack : s().popupStack) stack.clear();
  // In the support pass, an actor whose turn order is kSupportLimit or more is turned away here.
  // That actor keeps its index, so the attack pass begins with it.
  if (support && ActorTurnOrder() >= kSupportLimit) return false;

  // at() checks actorIndex against the container, so callers must keep actorIndex below the actor
  // count.
  data::PartyMember& actor = *s().actor.at(static_cast<size_t>(s().actorIndex));
  const int kind = actor.GetActionKind();
  const data::SpellCard* card = ChosenCard(game_, actor);
  // Cleared for every actor, so the full-screen portrait is used only when the last-action test
  // below sets it again.
  s().charAnimShown = 0;
  if (kind == kSpellCardAction) {
    stage_.ReleasePicture(kCharPicture);
    stage_.LoadPicture(kCharPicture, utility::FormatString("bc_%02d_01.png", actor.GetCharacter()));
    // Without a card, id 0 selects the first sheet and cell.
    const int id = card != nullptr ? actor.GetEquip(actor.GetCardSlot()) : 0;
    stage_.ReleasePicture(kSpellPicture);
    // Each sheet holds 18 names. For example, id 25 loads sheet number 2, and the remainder 7
    // gives cell (7/3)%2 = 0 and (7/6)*3 + 7%3 = 4.
    stage_.LoadPicture(kSpellPicture, utility::FormatString("spell01_0%d.png", id / 18 + 1));
    const int r = id % 18;
    stage_.SetSpellCell((r / 3) % 2, (r / 6) * 3 + r % 3);
  } else if (const data::UniqueSpellRow* row = FindUniqueSpellRow(game_, kind, card, actor.GetCharacter())) {
    stage_.ReleasePicture(kCharPicture);
    stage_.LoadPicture(kCharPicture, row->cutIn);
    stage_.ReleasePicture(kSpellPicture);
    stage_.LoadPicture(kSpellPicture, row->namePicture);
    stage_.SetSpellCell(row->nameColumn, row->nameRow);
    // The full-screen portrait needs all four: a last action, a card worth at least 45 points, the
    // card's affinity naming this character, and an affinity value that is a multiple of 5.
    if (kind == kLastAction && card != nullptr && card->points >= 45 &&
        card->affinityCharacter == actor.GetCharacter() && card->affinityValue % 5 == 0) {
      s().charAnimShown = 1;
      stage_.ReleasePicture(kCharAnimPicture);
      stage_.LoadPicture(kCharAnimPicture, row->cutIn);
    }
  }
  // The spell name plays in even when the action kind matches neither branch and no picture was
  // loaded.
  stage_.SetVisible(Spr::kSpell, true);
  stage_.Play(Spr::kSpell, Anim::kMotion, "IN");
  return true;
}

namespace {

// Both attack panels get the same label. Callers wait on kAttack0 alone to know the move has
// finished.
void PanelsLook(BattleStage& stage, const char* label) {
  stage.Play(Spr::kAttack0, Anim::kLook, label);
  stage.Play(Spr::kAttack1, Anim::kLook, label);
}

// Between a spell's steps: on to `done` once the spell has no step pending,
// else back to `again` when the next step is due.
void AwaitSpellStep(BattleState& st, int frameMs, SubState done, SubState again) {
  if (st.stepDone) {
    // Resetting the timer here makes LeaveCutIn hold the cut-in for kStepMs after the last step.
    Timer() = 0;
    st.state = done;
    return;
  }
  // While steps are pending, the state returns to `again` only after kStepMs, so consecutive steps
  // are spaced out.
  if (TimerPassed(frameMs, kStepMs)) st.state = again;
}

// The cut-in comes in: a full-screen one once the panels have left (on to
// `ultimate`), else the still portrait from its side, `charIn` (on to `spell`).
void EnterCutIn(BattleStage& stage, BattleState& st, const utility::String& charIn, SubState ultimate,
                SubState spell) {
  // Set by PrepareCutIn. A full-screen cut-in first sends both panels out and restarts the timer
  // for the next state.
  if (st.charAnimShown) {
    PanelsLook(stage, "OUT");
    Timer() = 0;
    st.state = ultimate;
  } else {
    stage.SetVisible(Spr::kChar, true);
    stage.Play(Spr::kChar, Anim::kMotion, charIn);
    st.state = spell;
  }
}

// The cut-in leaves once a step's time has passed; false while it stays.
// `charOut` is the label of the still portrait's way out on its side.
bool LeaveCutIn(BattleStage& stage, const BattleState& st, int frameMs, const utility::String& charOut) {
  // The timer was zeroed by AwaitSpellStep, so the cut-in leaves kStepMs after the spell's last
  // step.
  if (!TimerPassed(frameMs, kStepMs)) return false;
  stage.Play(Spr::kSpell, Anim::kMotion, "OUT");
  if (st.charAnimShown) {
    // The panels that left for the full-screen portrait come back in.
    PanelsLook(stage, "IN");
    stage.Play(Spr::kCharAnim, Anim::kMotion, "OUT");
  } else {
    stage.Play(Spr::kChar, Anim::kMotion, charOut);
  }
  return true;
}

}  // namespace

// The actor's spell takes effect: a card's sound, with its heal or support
// effect in the support pass, or the next step of a unique or last spell;
// then the battle values, the sound, and `next` with the timer at 0.
void BattleFlow::CastSpell(bool support, SubState next) {
  data::PartyMember& actor = *s().actor.at(static_cast<size_t>(s().actorIndex));
  const data::SpellCard* card = ChosenCard(game_, actor);
  utility::String sound;
  if (actor.GetActionKind() == kSpellCardAction) {
    if (card != nullptr) {
      sound = card->soundName;
      // Card effects are applied only in the support pass, and only to the first ally target. In
      // the attack pass a card only plays its sound here.
      if (support) ApplySupportCard(*card, actor.GetAllyTarget(0));
    }
  } else if (const data::UniqueSpellRow* row =
                 FindUniqueSpellRow(game_, actor.GetActionKind(), card, actor.GetCharacter())) {
    // Each call runs one step of the unique spell and returns that step's sound.
    sound = rules_.RunUniqueSpellStep(*row);
  }
  // Battle values are refreshed after every cast or step, including a card that applies nothing.
  rules_.UpdateBattleValues();
  SpellSound(sound);
  Timer() = 0;
  s().state = next;
}

// A support card on slot `t`: "回復" heals by the caster's power, any other
// effect joins the slot's strip.
void BattleFlow::ApplySupportCard(const data::SpellCard& card, int t) {
  BattleState& st = s();
  data::PartyMember& actor = *st.actor.at(static_cast<size_t>(st.actorIndex));
  // The effect name is compared as an SJ-converted string, so the text must match the card data's
  // encoding exactly.
  if (card.effect == SJ("回復")) {
    // Heal is computed from the card's power and the caster's stat 2, not from the target's stats.
    const int heal = HealAmount(card.power, actor.GetStat(2));
    view_.LayoutNumber(st.actorIndex, heal, t, 2, nullptr);
    data::PartyMember& m = Member(t);
    // SaturatingAdd stops HP from overflowing, and max with 0 keeps HP from going negative if the
    // heal amount is negative.
    m.SetHp(std::max(platform::SaturatingAdd(m.GetHp(), heal), 0));
    view_.JumpNumber(st.actorIndex);
    // A target still at 0 HP after the heal keeps its dimmed face.
    view_.SetFaceDimmed(t, m.GetHp() <= 0);
    return;
  }
  // Every non-heal effect becomes a non-purgeable entry. Its turn count is taken from the card's
  // effectOrder.
  data::SpellEffect e;
  e.target = card.target;
  e.effectName = card.effect;
  e.turns = card.effectOrder;
  e.value = card.power;
  e.purgeable = false;
  view_.LayoutEffectPopup(st.actorIndex, e, t, nullptr);
  // The effect is appended without merging, so the same card cast twice leaves two entries on the
  // slot.
  st.shownEffects.at(static_cast<size_t>(t)).push_back(e);
  view_.JumpEffectPopup(st.actorIndex);
}

void BattleFlow::StepSupport(int frameMs) {
  BattleState& st = s();
  switch (st.state) {
    case SubState::kSupportStart:
      // With no actors left, the support pass is skipped entirely.
      if (st.actorIndex >= st.actorCount) {
        st.state = SubState::kAttackStart;
      } else if (ActorTurnOrder() >= kSupportLimit) {
        // The panels were not shown here, so the attack pass must bring them in itself.
        st.attackPanelShown = false;
        st.state = SubState::kAttackStart;
      } else {
        // Tells StepAttack that the panels are already in, so it does not play them in a second
        // time.
        st.attackPanelShown = true;
        stage_.SetVisible(Spr::kAttack0, true);
        stage_.SetVisible(Spr::kAttack1, true);
        PanelsLook(stage_, "IN");
        st.state = SubState::kSupportPanels;
      }
      break;
    case SubState::kSupportPanels:
      if (stage_.IsPlaying(Spr::kAttack0, Anim::kLook)) break;
      // The number and popup counters restart once per pass, not once per actor.
      st.nextNumber = 0;
      st.nextPopup = 0;
      st.state = SubState::kSupportCutIn;
      break;
    case SubState::kSupportCutIn:
      if (!PrepareCutIn(true)) {
        st.state = SubState::kSupportEnd;
      } else {
        EnterCutIn(stage_, st, SJ("右IN"), SubState::kSupportUltimateFade, SubState::kSupportSpell);
      }
      break;
    case SubState::kSupportSpell:
      if (stage_.IsPlaying(Spr::kChar, Anim::kMotion)) break;
      // Reached again from the step wait for each further step of a unique spell.
      CastSpell(true, SubState::kSupportStepWait);
      break;
    case SubState::kSupportStepWait:
      AwaitSpellStep(st, frameMs, SubState::kSupportCutOut, SubState::kSupportSpell);
      break;
    case SubState::kSupportCutOut:
      if (!LeaveCutIn(stage_, st, frameMs, SJ("左OUT"))) break;
      // The index advances only after the cut-in has left, so the next PrepareCutIn reads the next
      // actor.
      ++st.actorIndex;
      st.state = SubState::kSupportNext;
      break;
    case SubState::kSupportNext:
      // The next actor's cut-in waits until the previous portrait is idle.
      if (CharIdle()) st.state = st.actorIndex >= st.actorCount ? SubState::kSupportEnd : SubState::kSupportCutIn;
      break;
    case SubState::kSupportEnd:
      if (!stage_.IsPlaying(Spr::kChar, Anim::kMotion)) st.state = SubState::kSupportPanelsIdle;
      break;
    case SubState::kSupportPanelsIdle:
      // The pass ends only after the panels' look animation has stopped.
      if (!stage_.IsPlaying(Spr::kAttack0, Anim::kLook)) st.state = SubState::kAttackStart;
      break;
    default:
      break;
  }
}

void BattleFlow::StepAttack(int frameMs) {
  BattleState& st = s();
  switch (st.state) {
    case SubState::kAttackStart:
      // Marks the first attacker. LoadEnemyPicture rewinds actorIndex to this value so resolution
      // covers exactly the attack-pass actors.
      st.attackStart = st.actorIndex;
      Timer() = 0;
      st.state = SubState::kAttackBackground;
      // The background starts in the same frame as kAttackStart.
      [[fallthrough]];
    case SubState::kAttackBackground:
      Timer() = 0;
      stage_.PlayBackground("2");
      st.panelsSkipped = false;
      st.state = SubState::kAttackPanels;
      break;
    case SubState::kAttackPanels:
      // If the support pass used up every actor, there is nothing to attack with and the flow
      // moves on.
      if (st.actorIndex >= st.actorCount) {
        st.state = SubState::kEnemyPhaseStart;
        break;
      }
      st.panelsSkipped = true;
      // Panels already shown by the support pass are not played in again.
      if (!st.attackPanelShown) {
        stage_.SetVisible(Spr::kAttack0, true);
        stage_.SetVisible(Spr::kAttack1, true);
        PanelsLook(stage_, "IN");
      }
      st.state = SubState::kAttackCounters;
      break;
    case SubState::kAttackCounters:
      st.nextNumber = 0;
      st.nextPopup = 0;
      st.state = SubState::kAttackCutIn;
      break;
    case SubState::kAttackCutIn:
      // The return value is ignored because the attack pass always gets true.
      PrepareCutIn(false);
      EnterCutIn(stage_, st, SJ("左IN"), SubState::kAttackUltimateFade, SubState::kAttackSpell);
      break;
    case SubState::kAttackSpell:
      if (stage_.IsPlaying(Spr::kChar, Anim::kMotion)) break;
      CastSpell(false, SubState::kAttackStepWait);
      break;
    case SubState::kAttackStepWait:
      AwaitSpellStep(st, frameMs, SubState::kAttackCutOut, SubState::kAttackSpell);
      break;
    case SubState::kAttackCutOut:
      if (!LeaveCutIn(stage_, st, frameMs, SJ("右OUT"))) break;
      st.state = SubState::kAttackNext;
      break;
    case SubState::kAttackNext:
      if (!CharIdle()) break;
      ++st.actorIndex;
      // After the last attacker, the flow goes to the enemy side instead of another cut-in.
      st.state = st.actorIndex >= st.actorCount ? SubState::kEnemyPanelsIn : SubState::kAttackCutIn;
      break;
    case SubState::kEnemyPanelsIn:
      if (stage_.IsPlaying(Spr::kChar, Anim::kMotion)) break;
      st.attackPanelShown = false;
      PanelsLook(stage_, "OUT");
      // A full-screen enemy needs an enemy spell whose picture IsAnimatedEnemy accepts. In that
      // case the enemy panels stay out.
      st.charAnimShown = st.enemySpell != nullptr && IsAnimatedEnemy(st.enemySpell->picture) ? 1 : 0;
      if (!st.charAnimShown) {
        stage_.Play(Spr::kAttack00, Anim::kLook, "IN");
        stage_.Play(Spr::kAttack11, Anim::kLook, "IN");
      }
      st.state = SubState::kEnemyPicture;
      break;
    case SubState::kEnemyPicture:
      LoadEnemyPicture();
      break;
    case SubState::kEnemyShown:
      ShowEnemy(frameMs);
      break;
    default:
      break;
  }
}

// The enemy's picture for the resolution: still, entering from the right, or
// the full-screen one; the actors resolve again from the first attacker.
void BattleFlow::LoadEnemyPicture() {
  BattleState& st = s();
  // Without an enemy spell, an empty picture name is loaded.
  const utility::String picture = st.enemySpell != nullptr ? st.enemySpell->picture : utility::String();
  if (st.charAnimShown) {
    stage_.ReleasePicture(kCharPicture);
    stage_.ReleasePicture(kCharAnimPicture);
    stage_.LoadPicture(kCharAnimPicture, picture);
  } else {
    stage_.ReleasePicture(kCharPicture);
    stage_.LoadPicture(kCharPicture, picture);
    stage_.Play(Spr::kChar, Anim::kMotion, SJ("右IN"));
  }
  // Resolution walks the same actors again, from attackStart to actorCount.
  st.actorIndex = st.attackStart;
  Timer() = 0;
  st.state = SubState::kEnemyShown;
}

// Once the cut-ins are gone: a still enemy is resolved after 10 ms; for a
// full-screen one the portraits fade out over a second before it enters.
void BattleFlow::ShowEnemy(int frameMs) {
  if (!CharIdle()) return;
  if (!s().charAnimShown) {
    // A still enemy waits only 10 ms, after the cut-ins are idle, before resolution starts.
    if (TimerPassed(frameMs, 10)) s().state = SubState::kResolveSpell;
    return;
  }
  if (!TimerPassed(frameMs, 1000)) {
    // Over the 1000 ms, the faces fade according to the elapsed time.
    FaceFade(true, Timer());
    return;
  }
  // Faces are forced to fully transparent in case the last fade frame did not reach 0.
  stage_.SetFaceAlpha(0);
  stage_.Play(Spr::kCharAnim, Anim::kMotion, SJ("右IN"));
  s().state = SubState::kAnimatedEnemyIn;
}

void BattleFlow::StepResolution(int frameMs) {
  BattleState& st = s();
  switch (st.state) {
    case SubState::kResolveSpell:
      // One attacker's spell is resolved per loop, then the enemy bars animate before the next
      // attacker.
      rules_.ResolvePartySpell();
      Timer() = 0;
      st.state = SubState::kTrailPause;
      break;
    case SubState::kTrailPause:
      if (TimerPassed(frameMs, 100)) st.state = SubState::kBarTrails;
      break;
    case SubState::kBarTrails:
      Timer() += frameMs;
      // The timer accumulates frames, and the trail stage (0) lasts until StepEnemyBars reports it
      // done over its 200 span.
      if (stage_.StepEnemyBars(0, 200, Timer())) {
        Timer() = 0;
        st.state = SubState::kFramePause;
      }
      break;
    case SubState::kFramePause:
      if (TimerPassed(frameMs, 100)) st.state = SubState::kBarFrames;
      break;
    case SubState::kBarFrames:
      Timer() += frameMs;
      // The frame stage (1) then runs the same way over 150.
      if (stage_.StepEnemyBars(1, 150, Timer())) {
        Timer() = 0;
        st.state = SubState::kResolveNext;
      }
      break;
    case SubState::kResolveNext:
      if (!TimerPassed(frameMs, 100)) break;
      ++st.actorIndex;
      // After the last attacker, the enemy picture leaves.
      st.state = st.actorIndex < st.actorCount ? SubState::kResolveSpell : SubState::kEnemyPictureOut;
      break;
    case SubState::kEnemyPictureOut:
      if (!CharIdle()) break;
      view_.ShowEnemyBars();
      stage_.Play(EnemySprite(), Anim::kMotion, SJ("左OUT"));
      st.state = SubState::kAwaitEnemyOut;
      break;
    case SubState::kAwaitEnemyOut:
      if (CharIdle()) st.state = SubState::kRecountGuards;
      break;
    case SubState::kRecountGuards:
      // The enemy panels' look must finish before the target advances and the leader is checked.
      if (stage_.IsPlaying(Spr::kAttack00, Anim::kLook)) break;
      rules_.AdvanceSingleTarget();
      // A downed leader ends the battle with the top bar and panels going out. Otherwise the enemy
      // acts next.
      if (rules_.IsLeaderDown()) {
        st.state = SubState::kWonFade;
        stage_.Play(Spr::kTopBar, Anim::kMotion, "OUT");
        if (!st.charAnimShown) {
          stage_.Play(Spr::kAttack00, Anim::kLook, "OUT");
          stage_.Play(Spr::kAttack11, Anim::kLook, "OUT");
        }
        stage_.SyncAllAlpha();
      } else {
        st.state = SubState::kEnemyPhaseStart;
      }
      break;
    case SubState::kAnimatedEnemyIn:
      // A full-screen enemy starts resolution only once its entry animation is idle.
      if (CharIdle()) st.state = SubState::kResolveSpell;
      break;
    default:
      break;
  }
}

}  // namespace battle
