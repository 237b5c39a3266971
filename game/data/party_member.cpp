/*
 * Resets and copies a member's run fields; neither Clear nor Assign touches the battle-owned
 * fields or the three effect lists.
 */
#include "game/data/party_member.h"

namespace data {

PartyMember::PartyMember() = default;

void PartyMember::Clear() {
  character_ = -1;
  joinNumber_ = 0;
  hourCounter_ = 0;
  statusFlags_ = 0;
  equip_ = {-1, -1, -1};
}

void PartyMember::Assign(const PartyMember& other, bool withEquipment) {
  character_ = other.character_;
  joinNumber_ = other.joinNumber_;
  hourCounter_ = other.hourCounter_;
  if (withEquipment) {
    statusFlags_ = other.statusFlags_;
    equip_ = other.equip_;
  } else {
    statusFlags_ = 0;
  }
}

}  // namespace data
