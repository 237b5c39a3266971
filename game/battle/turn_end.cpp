// The end of a turn on the party's side: knock-outs and revival,
// regeneration, and the ageing of every effect.
#include <algorithm>

#include "engine/platform/saturate.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_formulas.h"
#include "game/battle/battle_rules.h"
#include "game/battle/effects.h"

namespace battle {

namespace {

constexpr size_t kMaxEffects = 6;  // a member keeps its six newest effects

}  // namespace

// Every slot's revived flag is cleared first, absent slots included, so Regenerate only sees
// revivals from this pass.
void BattleRules::KnockOutAndRevive() {
  for (int i = 0; i < kPartySlots; ++i) {
    const auto si = static_cast<size_t>(i);
    s_.revived[si] = false;
    if (IsAbsent(i)) continue;
    data::PartyMember& m = *GetMember(i);
    if (m.GetHp() > 0) {
      view_.SetFaceDimmed(i, false);
      continue;
    }
    // A member at 0 HP or below who holds 復活 comes back at 1 HP with its face restored, instead of
    // being knocked out.
    if (HasEffect(m, SJ("復活"), false, true)) {
      s_.revived[si] = true;
      m.SetHp(1);
      view_.SetFaceDimmed(i, false);
      view_.RestoreFacePicture(i);
      m.SetDown(false);
    } else {
      view_.SetFaceDimmed(i, true);
      // A knocked-out member moves to row 1 and loses every applied, received, shown and pending
      // effect.
      SetRow(i, 1);
      m.GetEffects().clear();
      m.GetReceived().clear();
      s_.shownEffects[si].clear();
      s_.pendingEffects[si].clear();
      // The down flag makes the knock-out sound play only on the pass that first finds the member
      // down.
      if (!m.IsDown()) {
        m.SetDown(true);
        PlayKnockOutSound();
      }
    }
    UpdateBattleValues();
  }
}

void BattleRules::Regenerate() {
  for (int i = 0; i < kPartySlots; ++i) {
    data::PartyMember& m = *GetMember(i);
    if (m.GetHp() <= 0) continue;
    // A member revived this pass shows a 1 and gains nothing more.
    if (s_.revived[static_cast<size_t>(i)]) {
      view_.LayoutNumber(s_.nextNumber, 1, i, 2, nullptr);  // shows the 1 it came back with
    } else {
      // Stat 2 is clamped at 0 so a negative stat never lowers HP, and the saturating add keeps HP
      // from overflowing.
      const int v = std::max(m.GetStat(2), 0);
      view_.LayoutNumber(s_.nextNumber, v, i, 2, nullptr);
      m.SetHp(platform::SaturatingAdd(m.GetHp(), v));
    }
    view_.JumpNumber(s_.nextNumber);
    AdvanceNumber();
  }
  // The sound plays once after every number is laid out, even if nobody gained HP.
  view_.PlaySe(0, "kaihuku.wav");
  UpdateBattleValues();
}

void BattleRules::EndTurn() {
  --s_.turnsLeft;
  // Effects held back as pending join the received lists only here. SortNewEffects then orders
  // them before they merge into the applied effects.
  for (int i = 0; i < kPartySlots; ++i) {
    auto& pending = s_.pendingEffects[static_cast<size_t>(i)];
    auto& received = GetMember(i)->GetReceived();
    received.insert(received.end(), pending.begin(), pending.end());
    pending.clear();
  }
  SortNewEffects();
  for (int i = 0; i < kPartySlots; ++i) {
    data::PartyMember& m = *GetMember(i);
    auto& effects = m.GetEffects();
    effects.insert(effects.end(), m.GetReceived().begin(), m.GetReceived().end());
    // Every effect, new ones included, loses a turn here. An effect added with 1 turn ends at
    // once; one added with 3 is left with 2.
    for (data::SpellEffect& e : effects) e.turns = platform::SaturatingSub(e.turns, 1);
    std::erase_if(effects, [](const data::SpellEffect& e) { return e.turns <= 0; });
    // Beyond six effects, the oldest at the front are dropped; with eight, the first two go.
    if (effects.size() > kMaxEffects) effects.erase(effects.begin(), effects.end() - kMaxEffects);
    m.GetReceived().clear();
    s_.shownEffects[static_cast<size_t>(i)] = effects;
  }
  UpdateBattleValues();
  // Every member's action resets to the spell-card kind before the next command input.
  for (data::PartyMember* m : s_.member) m->SetActionKind(kSpellCardAction);
}

bool BattleRules::IsFightLost() const {
  // The fight is lost when the turns run out or no member has HP left.
  return s_.turnsLeft <= 0 ||
         std::none_of(s_.member.begin(), s_.member.end(), [](const data::PartyMember* m) { return m->GetHp() > 0; });
}

void BattleRules::StartFreeBattle() {
  const int mode = game_.GetBattleMode();
  // Mode 0 skips the free-battle setup. RecordWin counts wins only in that mode.
  if (mode == 0) return;
  static constexpr const char* kRanks[] = {"Easy", "Normal", "Haed", "Lunatic"};  // "Haed" as the game spells it
  // Modes 1 to 4 pick a rank name; any other mode passes an empty name.
  game_.UpdateCorrection(false, mode >= 1 && mode <= 4 ? kRanks[mode - 1] : "");
  s_.roundsWon = 0;
  s_.roundCount = 0;
}

void BattleRules::RecordWin() {
  if (game_.GetBattleMode() == 0) game_.SetWins(platform::SaturatingAdd(game_.GetWins(), 1));
}

bool BattleRules::CountFreeFightWon() {
  ++s_.roundsWon;
  ++s_.roundCount;
  s_.battleLevel = platform::SaturatingAdd(s_.battleLevel, 1);
  // True while fewer than two rounds are won. The first win asks for another round, and the second
  // ends the run.
  return s_.roundsWon < 2;
}

void BattleRules::PayReward() {
  game_.SetMoney(platform::SaturatingAdd(game_.GetMoney(), FreeBattleReward(game_.GetBattleMode(), s_.roundCount)));
}

}  // namespace battle
