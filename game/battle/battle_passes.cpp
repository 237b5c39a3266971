// The party's two passes of a turn (support, then attack) with their cut-ins,
// and the resolution of the attack spells against the enemy side.
#include "engine/platform/buttons.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_flow.h"
#include "game/battle/spell_rows.h"

namespace battle {

namespace {

int& Timer() { return platform::KeyRepeatDelay; }

constexpr int kSupportLimit = 50;  // turn-order values below it act in the support pass
constexpr int kStepMs = 199;       // a spell's steps come more than this apart

}  // namespace

bool BattleFlow::PrepareCutIn(bool support) {
  s().uniqueStep = 0;
  s().stepDone = true;
  s().firstSound = true;
  for (PopupStack& stack : s().popupStack) stack.clear();
  if (support && ActorTurnOrder() >= kSupportLimit) return false;

  data::PartyMember& actor = *s().actor.at(static_cast<size_t>(s().actorIndex));
  const int kind = actor.GetActionKind();
  const data::SpellCard* card = ChosenCard(game_, actor);
  s().charAnimShown = 0;
  if (kind == kSpellCardAction) {
    stage_.ReleasePicture(kCharPicture);
    stage_.LoadPicture(kCharPicture, utility::FormatString("bc_%02d_01.png", actor.GetCharacter()));
    const int id = card != nullptr ? actor.GetEquip(actor.GetCardSlot()) : 0;
    stage_.ReleasePicture(kSpellPicture);
    stage_.LoadPicture(kSpellPicture, utility::FormatString("spell01_0%d.png", id / 18 + 1));
    const int r = id % 18;
    stage_.SetSpellCell((r / 3) % 2 * 320, ((r / 6) * 3 + r % 3) * 32);
  } else if (const data::UniqueSpellRow* row = FindUniqueSpellRow(game_, kind, card, actor.GetCharacter())) {
    stage_.ReleasePicture(kCharPicture);
    stage_.LoadPicture(kCharPicture, row->cutIn);
    stage_.ReleasePicture(kSpellPicture);
    stage_.LoadPicture(kSpellPicture, row->namePicture);
    stage_.SetSpellCell(row->nameColumn * 320, row->nameRow * 32);
    if (kind == kLastAction && card != nullptr && card->points >= 45 &&
        card->affinityCharacter == actor.GetCharacter() && card->affinityValue % 5 == 0) {
      s().charAnimShown = 1;
      stage_.ReleasePicture(kCharAnimPicture);
      stage_.LoadPicture(kCharAnimPicture, row->cutIn);
    }
  }
  stage_.SetVisible(Spr::kSpell, true);
  stage_.Play(Spr::kSpell, Anim::kMotion, "IN");
  return true;
}

// The actor's spell takes effect: the card's heal or support effect (support
// pass only), or the next step of a unique or last spell; then its sound.
namespace {

void PanelsLook(BattleStage& stage, const char* label) {
  stage.Play(Spr::kAttack0, Anim::kLook, label);
  stage.Play(Spr::kAttack1, Anim::kLook, label);
}

// Between a spell's steps: on to `done` once the spell has no step pending,
// else back to `again` when the next step is due.
void AwaitSpellStep(BattleState& st, int frameMs, int done, int again) {
  if (st.stepDone) {
    Timer() = 0;
    st.state = done;
    return;
  }
  Timer() += frameMs;
  if (Timer() > kStepMs) {
    Timer() = 0;
    st.state = again;
  }
}

// The cut-in leaves once a step's time has passed; false while it stays.
// `charOut` is the label of the still portrait's way out on its side.
bool LeaveCutIn(BattleStage& stage, const BattleState& st, int frameMs, const utility::String& charOut) {
  Timer() += frameMs;
  if (Timer() <= kStepMs) return false;
  Timer() = 0;
  stage.Play(Spr::kSpell, Anim::kMotion, "OUT");
  if (st.charAnimShown) {
    PanelsLook(stage, "IN");
    stage.Play(Spr::kCharAnim, Anim::kMotion, "OUT");
  } else {
    stage.Play(Spr::kChar, Anim::kMotion, charOut);
  }
  return true;
}

}  // namespace

void BattleFlow::StepSupport(int frameMs) {
  BattleState& st = s();
  switch (st.state) {
    case 19:
      if (st.actorIndex >= st.actorCount) {
        st.state = 28;
      } else if (ActorTurnOrder() >= kSupportLimit) {
        st.attackPanelShown = false;
        st.state = 28;
      } else {
        st.attackPanelShown = true;
        stage_.SetVisible(Spr::kAttack0, true);
        stage_.SetVisible(Spr::kAttack1, true);
        PanelsLook(stage_, "IN");
        st.state = 20;
      }
      break;
    case 20:
      if (stage_.IsPlaying(Spr::kAttack0, Anim::kLook)) break;
      st.nextNumber = 0;
      st.nextPopup = 0;
      st.state = 21;
      break;
    case 21:
      if (!PrepareCutIn(true)) {
        st.state = 26;
      } else if (st.charAnimShown) {
        PanelsLook(stage_, "OUT");
        Timer() = 0;
        st.state = 71;
      } else {
        stage_.SetVisible(Spr::kChar, true);
        stage_.Play(Spr::kChar, Anim::kMotion, SJ("右IN"));
        st.state = 22;
      }
      break;
    case 22: {
      if (stage_.IsPlaying(Spr::kChar, Anim::kMotion)) break;
      data::PartyMember& actor = *st.actor.at(static_cast<size_t>(st.actorIndex));
      utility::String sound;
      if (actor.GetActionKind() == kSpellCardAction) {
        const data::SpellCard* card = ChosenCard(game_, actor);
        if (card != nullptr) {
          sound = card->soundName;
          const int t = actor.GetAllyTarget(0);
          if (card->effect == SJ("回復")) {
            const int heal = card->power * std::max(actor.GetStat(2), 0) / 100;
            view_.LayoutNumber(st.actorIndex, heal, t, 2, nullptr);
            data::PartyMember& m = Member(t);
            m.SetHp(std::max(m.GetHp() + heal, 0));
            view_.JumpNumber(st.actorIndex);
            view_.SetFaceDimmed(t, m.GetHp() <= 0);
          } else {
            data::SpellEffect e;
            e.target = card->target;
            e.effectName = card->effect;
            e.turns = card->effectOrder;
            e.value = card->power;
            e.purgeable = false;
            view_.LayoutEffectPopup(st.actorIndex, e, t, nullptr);
            st.shownEffects.at(static_cast<size_t>(t)).push_back(e);
            view_.JumpEffectPopup(st.actorIndex);
          }
        }
      } else if (const data::UniqueSpellRow* row = FindUniqueSpellRow(
                     game_, actor.GetActionKind(), ChosenCard(game_, actor), actor.GetCharacter())) {
        sound = rules_.RunUniqueSpellStep(*row);
      }
      rules_.UpdateBattleValues();
      SpellSound(sound);
      Timer() = 0;
      st.state = 23;
      break;
    }
    case 23:
      AwaitSpellStep(st, frameMs, 24, 22);
      break;
    case 24:
      if (!LeaveCutIn(stage_, st, frameMs, SJ("左OUT"))) break;
      ++st.actorIndex;
      st.state = 25;
      break;
    case 25:
      if (CharIdle()) st.state = st.actorIndex >= st.actorCount ? 26 : 21;
      break;
    case 26:
      if (!stage_.IsPlaying(Spr::kChar, Anim::kMotion)) st.state = 27;
      break;
    case 27:
      if (!stage_.IsPlaying(Spr::kAttack0, Anim::kLook)) st.state = 28;
      break;
    default:
      break;
  }
}

void BattleFlow::StepAttack(int frameMs) {
  BattleState& st = s();
  switch (st.state) {
    case 28:
      st.attackStart = st.actorIndex;
      Timer() = 0;
      st.state = 29;
      [[fallthrough]];
    case 29:
      Timer() = 0;
      stage_.PlayBackground("2");
      st.panelsSkipped = false;
      st.state = 30;
      break;
    case 30:
      if (st.actorIndex >= st.actorCount) {
        st.state = 53;
        break;
      }
      st.panelsSkipped = true;
      if (!st.attackPanelShown) {
        stage_.SetVisible(Spr::kAttack0, true);
        stage_.SetVisible(Spr::kAttack1, true);
        PanelsLook(stage_, "IN");
      }
      st.state = 31;
      break;
    case 31:
      st.nextNumber = 0;
      st.nextPopup = 0;
      st.state = 32;
      break;
    case 32:
      PrepareCutIn(false);
      if (st.charAnimShown) {
        PanelsLook(stage_, "OUT");
        Timer() = 0;
        st.state = 76;
      } else {
        stage_.SetVisible(Spr::kChar, true);
        stage_.Play(Spr::kChar, Anim::kMotion, SJ("左IN"));
        st.state = 33;
      }
      break;
    case 33: {
      if (stage_.IsPlaying(Spr::kChar, Anim::kMotion)) break;
      data::PartyMember& actor = *st.actor.at(static_cast<size_t>(st.actorIndex));
      const data::SpellCard* card = ChosenCard(game_, actor);
      utility::String sound;
      if (actor.GetActionKind() == kSpellCardAction) {
        if (card != nullptr) sound = card->soundName;
      } else if (const data::UniqueSpellRow* row =
                     FindUniqueSpellRow(game_, actor.GetActionKind(), card, actor.GetCharacter())) {
        sound = rules_.RunUniqueSpellStep(*row);
      }
      rules_.UpdateBattleValues();
      SpellSound(sound);
      Timer() = 0;
      st.state = 34;
      break;
    }
    case 34:
      AwaitSpellStep(st, frameMs, 35, 33);
      break;
    case 35:
      if (!LeaveCutIn(stage_, st, frameMs, SJ("右OUT"))) break;
      st.state = 36;
      break;
    case 36:
      if (!CharIdle()) break;
      ++st.actorIndex;
      st.state = st.actorIndex >= st.actorCount ? 37 : 32;
      break;
    case 37:
      if (stage_.IsPlaying(Spr::kChar, Anim::kMotion)) break;
      st.attackPanelShown = false;
      PanelsLook(stage_, "OUT");
      st.charAnimShown = st.enemySpell != nullptr && IsAnimatedEnemy(st.enemySpell->picture) ? 1 : 0;
      if (!st.charAnimShown) {
        stage_.Play(Spr::kAttack00, Anim::kLook, "IN");
        stage_.Play(Spr::kAttack11, Anim::kLook, "IN");
      }
      st.state = 38;
      break;
    case 38: {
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
      st.actorIndex = st.attackStart;
      Timer() = 0;
      st.state = 39;
      break;
    }
    case 39:
      if (!CharIdle()) break;
      Timer() += frameMs;
      if (st.charAnimShown) {
        if (Timer() <= 1000) {
          FaceFade(true, Timer());
        } else {
          Timer() = 0;
          stage_.SetFaceAlpha(0);
          stage_.Play(Spr::kCharAnim, Anim::kMotion, SJ("右IN"));
          st.state = 49;
        }
      } else if (Timer() > 10) {
        Timer() = 0;
        st.state = 40;
      }
      break;
    default:
      break;
  }
}

void BattleFlow::StepResolution(int frameMs) {
  BattleState& st = s();
  switch (st.state) {
    case 40:
      rules_.ResolvePartySpell();
      Timer() = 0;
      st.state = 41;
      break;
    case 41:
    case 43:
      Timer() += frameMs;
      if (Timer() > 100) {
        Timer() = 0;
        ++st.state;
      }
      break;
    case 42:
    case 44:
      Timer() += frameMs;
      if (stage_.StepEnemyBars(st.state == 42 ? 0 : 1, st.state == 42 ? 200 : 150, Timer())) {
        Timer() = 0;
        ++st.state;
      }
      break;
    case 45:
      Timer() += frameMs;
      if (Timer() <= 100) break;
      Timer() = 0;
      ++st.actorIndex;
      st.state = st.actorIndex < st.actorCount ? 40 : 46;
      break;
    case 46:
      if (!CharIdle()) break;
      view_.ShowEnemyBars();
      stage_.Play(EnemySprite(), Anim::kMotion, SJ("左OUT"));
      st.state = 47;
      break;
    case 47:
      if (CharIdle()) st.state = 48;
      break;
    case 48:
      if (stage_.IsPlaying(Spr::kAttack00, Anim::kLook)) break;
      rules_.AdvanceSingleTarget();
      if (rules_.IsLeaderDown()) {
        st.state = 87;
        stage_.Play(Spr::kTopBar, Anim::kMotion, "OUT");
        if (!st.charAnimShown) {
          stage_.Play(Spr::kAttack00, Anim::kLook, "OUT");
          stage_.Play(Spr::kAttack11, Anim::kLook, "OUT");
        }
        stage_.SyncAllAlpha();
      } else {
        st.state = 53;
      }
      break;
    case 49:
      if (CharIdle()) st.state = 40;
      break;
    default:
      break;
  }
}

}  // namespace battle
