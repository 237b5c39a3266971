#pragma once
// One party or reserve member. The records live in GameData for the whole run;
// scenes and the battle hold pointers to them and never own them.
#include <array>

#include "game/data/spell_effect.h"

namespace data {

class PartyMember {
public:
  static constexpr int kEquipSlots = 3;

  // Character −1 (empty), every number 0, equipment −1, empty lists.
  PartyMember();

  // Character −1; join number, hour counter and status flags 0; equipment −1.
  // The battle fields and the lists stay as they are.
  void Clear();
  // Copies character, join number and hour counter; with `withEquipment` also
  // the status flags and equipment, otherwise status flags 0 and own equipment kept.
  void Assign(const PartyMember& other, bool withEquipment);

  int GetCharacter() const { return character_; }  // 1 … 34, −1 empty
  void SetCharacter(int id) { character_ = id; }
  int GetJoinNumber() const { return joinNumber_; }
  void SetJoinNumber(int n) { joinNumber_ = n; }
  // Hours of fatigue; reserve members hold 0 or less and rise toward 0.
  int GetHourCounter() const { return hourCounter_; }
  void SetHourCounter(int hours) { hourCounter_ = hours; }
  // Equipment slot 0 … 2: a spell table index or −1. Other slots throw std::out_of_range.
  int GetEquip(int slot) const { return equip_.at(slot); }
  void SetEquip(int slot, int card) { equip_.at(slot) = card; }
  // Shop items for the next battle: bit 0 技量, 1 魔力, 2 防御, 3 霊感 (+20 each).
  int GetStatusFlags() const { return statusFlags_; }
  void SetStatusFlags(int flags) { statusFlags_ = flags; }
  void AddStatusFlags(int flags) { statusFlags_ |= flags; }

  // Fields owned by the battle (stored and copied here, never read).
  int GetSlot() const { return slot_; }
  void SetSlot(int slot) { slot_ = slot; }
  int GetCardSlot() const { return cardSlot_; }
  void SetCardSlot(int slot) { cardSlot_ = slot; }
  int GetActionKind() const { return actionKind_; }
  void SetActionKind(int kind) { actionKind_ = kind; }
  int GetStat(int i) const { return stat_.at(i); }  // 0 技量, 1 魔力, 2 霊感, 3 攻撃, 4 防御
  void SetStat(int i, int value) { stat_.at(i) = value; }
  int GetHp() const { return hp_; }
  void SetHp(int hp) { hp_ = hp; }
  int GetAllyTarget(int group) const { return allyTarget_.at(group); }
  void SetAllyTarget(int group, int slot) { allyTarget_.at(group) = slot; }
  int GetRear() const { return rear_; }
  void SetRear(int rear) { rear_ = rear; }
  bool IsDown() const { return down_; }
  void SetDown(bool down) { down_ = down; }
  bool IsKindUsable(int kind) const { return kindUsable_.at(kind); }
  void SetKindUsable(int kind, bool usable) { kindUsable_.at(kind) = usable; }
  bool IsLastUsable(int which) const { return lastUsable_.at(which); }
  void SetLastUsable(int which, bool usable) { lastUsable_.at(which) = usable; }
  SpellEffectList& GetEffects() { return effects_; }
  SpellEffectList& GetReceived() { return received_; }
  SpellEffectList& GetThirdList() { return thirdList_; }
  const SpellEffectList& GetEffects() const { return effects_; }
  const SpellEffectList& GetReceived() const { return received_; }
  const SpellEffectList& GetThirdList() const { return thirdList_; }

private:
  int character_ = -1;
  int joinNumber_ = 0;
  int slot_ = 0;
  int hourCounter_ = 0;
  int cardSlot_ = 0;
  std::array<int, kEquipSlots> equip_{-1, -1, -1};
  int actionKind_ = 0;
  int statusFlags_ = 0;
  std::array<int, 5> stat_{};
  int hp_ = 0;
  std::array<int, 2> allyTarget_{};
  int rear_ = 0;
  bool down_ = false;
  std::array<bool, 3> kindUsable_{};
  std::array<bool, 2> lastUsable_{};
  SpellEffectList effects_;
  SpellEffectList received_;
  SpellEffectList thirdList_;
};

}  // namespace data
