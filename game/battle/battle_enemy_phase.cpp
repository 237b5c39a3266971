// The enemy's phase of a turn (entrance, movie, attacks 600 ms apart) and the
// full-screen entrances of an ultimate last spell.
#include "engine/util/sjis.h"
#include "game/battle/battle_flow.h"
#include "game/battle/state_timer.h"

namespace battle {

// Walks attackers 0 … guardsLeft, never past kEnemies − 1, and looks up each one's target in
// targets_. Targets outside 0 … kPartySlots − 1 are skipped. With `wait` it returns false at the
// first portrait still playing, so later portraits are left for another call. Without it, it
// restores the rest and reports false only at the end. A member at 0 HP keeps the picture the hit
// left.
bool BattleFlow::RestoreStruck(bool wait) {
  bool idle = true;
  for (int i = 0; i <= s().guardsLeft && i < kEnemies; ++i) {
    const int t = targets_.at(static_cast<size_t>(i));
    if (t < 0 || t >= kPartySlots) continue;
    if (stage_.IsFacePlaying(t)) {
      idle = false;
      if (wait) return false;
      continue;
    }
    if (Member(t).GetHp() > 0) stage_.RestoreFacePicture(t);
  }
  return idle;
}

// Runs one frame of the enemy phase; each case moves on to the next state, some only once CharIdle
// or the timer allows. A still picture goes from entrance to movie, while a full-screen one passes
// through kEnemyFadeBack first; the phase hands over by setting kKnockOut.
void BattleFlow::StepEnemy(int frameMs) {
  BattleState& st = s();
  // The row may be null; every use below checks it first.
  const data::EnemySpellRow* row = st.enemySpell;
  switch (st.state) {
    case SubState::kEnemyPhaseStart:
      st.attackerIndex = 0;
      Timer() = 0;
      // Each attacker's front-row target is chosen once here and kept for the whole phase;
      // EnemyAttack and RestoreStruck read the same entries.
      for (int i = 0; i <= st.guardsLeft && i < kEnemies; ++i) targets_.at(static_cast<size_t>(i)) = rules_.PickFrontTarget();
      st.state = SubState::kEnemyBackground;
      // The background starts in the same frame as the phase.
      [[fallthrough]];
    case SubState::kEnemyBackground:
      Timer() = 0;
      stage_.PlayBackground("1");
      st.state = SubState::kEnemySpellIn;
      break;
    case SubState::kEnemySpellIn:
      ShowEnemySpell(row);
      break;
    case SubState::kEnemyEntrance:
      EnemyEntrance(frameMs);
      break;
    case SubState::kEnemyFadeBack:
      if (!CharIdle()) break;
      if (!TimerPassed(frameMs, 1000)) {
        FaceFade(false, Timer());
      } else {
        // FadeAlpha stops short of full on the last fading frame (timer 990 gives 252), so the end
        // sets 255 exactly.
        stage_.SetFaceAlpha(255);
        st.state = SubState::kEnemyMovie;
      }
      break;
    case SubState::kEnemyMovie:
      if (!CharIdle()) break;
      Timer() = 0;
      // A name ending in "m1v" has those three letters swapped for "tmi", so "op.m1v" becomes
      // "op.tmi". A name of three characters or fewer starts no movie.
      if (row != nullptr && row->movie.GetLength() > 3) {
        std::string movie(row->movie.View());
        if (movie.ends_with("m1v")) movie.replace(movie.size() - 3, 3, "tmi");
        stage_.StartMovie(utility::String::FromBytes(movie));
      }
      // The hit flags and the hit count start clear before the first attack of the phase.
      st.hitReceived.fill(false);
      st.enemyHits = 0;
      st.state = SubState::kEnemyAttack;
      break;
    case SubState::kEnemyAttack:
      EnemyAttack(row);
      break;
    case SubState::kEnemyAttackPause:
      // Portraits are restored without waiting, so a face still shaking does not hold up the 600
      // ms pause.
      RestoreStruck(false);
      if (TimerPassed(frameMs, 600)) {
        ++st.attackerIndex;
        st.state = SubState::kEnemyAttack;
      }
      break;
    case SubState::kRestoreStruck:
      // Waits until no struck portrait is playing. Then every living slot is restored, which also
      // covers members hit by a whole-side attack that targets_ does not name.
      if (!RestoreStruck(true)) break;
      for (int i = 0; i < kPartySlots; ++i) {
        if (Member(i).GetHp() > 0) stage_.RestoreFacePicture(i);
      }
      st.state = SubState::kKnockOut;
      break;
    default:
      break;
  }
}

// The enemy's spell comes in: its picture (still or full-screen), its name
// plate, the party's panels out and the enemy's in.
void BattleFlow::ShowEnemySpell(const data::EnemySpellRow* row) {
  BattleState& st = s();
  const utility::String picture = row != nullptr ? row->picture : utility::String();
  // A null row gives an empty picture name, which IsAnimatedEnemy rejects, so the still-picture
  // path is taken. charAnimShown also selects the entrance path here and the sprite EnemySprite
  // returns.
  st.charAnimShown = IsAnimatedEnemy(picture) ? 1 : 0;
  const int entry = st.charAnimShown ? kCharAnimPicture : kCharPicture;
  stage_.ReleasePicture(entry);
  stage_.LoadPicture(entry, picture);
  stage_.SetVisible(Spr::kSpell, true);
  stage_.ReleasePicture(kSpellPicture);
  if (row != nullptr) {
    stage_.LoadPicture(kSpellPicture, row->namePicture);
    stage_.SetSpellCell(row->nameColumn, row->nameRow);
  }
  stage_.Play(Spr::kSpell, Anim::kMotion, "IN");
  // The outgoing bands play only when attackPanelShown is set.
  if (st.attackPanelShown) {
    stage_.Play(Spr::kAttack0, Anim::kLook, "OUT");
    stage_.Play(Spr::kAttack1, Anim::kLook, "OUT");
  }
  // The incoming bands are skipped for a full-screen picture and when panelsSkipped is set.
  if (!st.panelsSkipped && !st.charAnimShown) {
    for (Spr p : {Spr::kAttack00, Spr::kAttack11}) {
      stage_.SetVisible(p, true);
      stage_.Play(p, Anim::kLook, "IN");
    }
  }
  st.state = SubState::kEnemyEntrance;
}

// Once the party's panels are gone the enemy enters: a still picture from
// the right, or the full-screen one, after the portraits faded out over a
// second when the panels had been up.
void BattleFlow::EnemyEntrance(int frameMs) {
  BattleState& st = s();
  // Waits until the outgoing band Attack0's look has finished before the enemy enters.
  if (stage_.IsPlaying(Spr::kAttack0, Anim::kLook)) return;
  // A still picture slides in from the right and goes straight to kEnemyMovie, skipping the fade
  // back.
  if (!st.charAnimShown) {
    stage_.SetVisible(Spr::kChar, true);
    stage_.Play(Spr::kChar, Anim::kMotion, SJ("右IN"));
    st.state = SubState::kEnemyMovie;
    return;
  }
  // With the panels up, the portraits fade out over the first second. Without them the timer is
  // only reset, so the fade in kEnemyFadeBack starts at 0.
  if (st.attackPanelShown) {
    if (!TimerPassed(frameMs, 1000)) {
      FaceFade(true, Timer());
      return;
    }
    stage_.SetFaceAlpha(0);
  } else {
    Timer() = 0;
  }
  stage_.Play(Spr::kCharAnim, Anim::kMotion, SJ("右IN"));
  st.state = SubState::kEnemyFadeBack;
}

// One enemy's attack on its front-row target, or one attack on the whole
// front row that ends the phase; then the spell's and a damage sound.
void BattleFlow::EnemyAttack(const data::EnemySpellRow* row) {
  BattleState& st = s();
  // The attacks end once every attacker 0 … guardsLeft has struck.
  if (st.attackerIndex > st.guardsLeft) {
    st.state = SubState::kRestoreStruck;
    return;
  }
  Timer() = 0;
  // A "全体" spell hits each front-row member (GetRear() == 0), passing the slot as both indices;
  // rear members are skipped.
  if (row != nullptr && row->target == SJ("全体")) {
    for (int i = 0; i < kPartySlots; ++i) {
      if (Member(i).GetRear() != 0) continue;
      rules_.ApplyEnemyHit(st.nextNumber, i, i, false);
      // nextNumber wraps to 0 after kNumberSprites − 1, so each hit takes the next number sprite
      // in turn.
      st.nextNumber = (st.nextNumber + 1) % kNumberSprites;
    }
    st.attackerIndex = kEnemies;  // one hit on the whole side ends the phase
  } else {
    // A single attack goes to the target picked for this attacker at phase start.
    rules_.ApplyEnemyHit(st.nextNumber, st.attackerIndex, targets_.at(static_cast<size_t>(st.attackerIndex)), true);
    st.nextNumber = (st.nextNumber + 1) % kNumberSprites;
  }
  // The spell's own sound, if it has one, uses PlaySe's first argument 1; the damage sound from
  // PlayDamageSound uses 0.
  if (row != nullptr && !row->sound.IsEmpty()) view_.PlaySe(1, row->sound);
  PlayDamageSound();
  st.state = SubState::kEnemyAttackPause;
}

// Drives the full-screen entrance of an ultimate: the portraits fade out for a second, CharAnim
// enters, then the portraits fade back. Each pair of support and attack states shares one case.
// The state picks the direction ("右IN" for support, "左IN" for attack) and the next state
// (kSupportSpell or kAttackSpell).
void BattleFlow::StepEntrance(int frameMs) {
  BattleState& st = s();
  switch (st.state) {
    case SubState::kSupportUltimateFade:
    case SubState::kAttackUltimateFade:
      if (!TimerPassed(frameMs, 1000)) {
        FaceFade(true, Timer());
        break;
      }
      stage_.SetFaceAlpha(0);
      stage_.Play(Spr::kCharAnim, Anim::kMotion, st.state == SubState::kSupportUltimateFade ? SJ("右IN") : SJ("左IN"));
      st.state = st.state == SubState::kSupportUltimateFade ? SubState::kSupportUltimateIn : SubState::kAttackUltimateIn;
      break;
    case SubState::kSupportUltimateIn:
    case SubState::kAttackUltimateIn:
      // Waits for the entrance motion to end before the fade back begins.
      if (stage_.IsPlaying(Spr::kCharAnim, Anim::kMotion)) break;
      st.state = st.state == SubState::kSupportUltimateIn ? SubState::kSupportUltimateFadeBack : SubState::kAttackUltimateFadeBack;
      break;
    case SubState::kSupportUltimateFadeBack:
    case SubState::kAttackUltimateFadeBack:
      if (!TimerPassed(frameMs, 1000)) {
        FaceFade(false, Timer());
        break;
      }
      stage_.SetFaceAlpha(255);
      // After a support ultimate, a hidden still picture is made visible and held at its "右IN"
      // key.
      if (st.state == SubState::kSupportUltimateFadeBack && !stage_.IsVisible(Spr::kChar)) {
        stage_.SetVisible(Spr::kChar, true);
        stage_.Hold(Spr::kChar, SJ("右IN"));
      }
      st.state = st.state == SubState::kSupportUltimateFadeBack ? SubState::kSupportSpell : SubState::kAttackSpell;
      break;
    default:
      break;
  }
}

}  // namespace battle
