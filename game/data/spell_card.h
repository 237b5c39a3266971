#pragma once
// One row of the spell table: a spell card and what the party has made of it.
#include "engine/util/string.h"

namespace data {

struct SpellCard {
  bool learned = false;     // the party owns the card
  bool isNew = false;       // learned since the NEW marks were last cleared
  int points = 0;           // experience of the card
  utility::String category; // one of SpellCategoryNames
  utility::String target;   // targeting word ("味方", "直撃", "単体", …)
  utility::String effect;   // the stat or effect the card acts on ("回復" heals)
  utility::String name;
  int paramKind1 = 0;       // 0 技量, 1 魔力, 2 霊感, 3 攻撃, 4 防御
  int paramKind2 = 0;
  int cost = 0;             // also the acting order in battle: smaller acts first
  int power = 0;
  int effectOrder = 0;      // turns of the effect the battle creates from the card
  int affinityCharacter = 0;// the character id the card belongs to
  int affinityValue = 0;    // 1-based row of the unique spell table
  // Read by the battle, filled at load: an attack card's damage kind is its
  // effect ("技量" or "魔力"; empty for other cards), the value is the power,
  // and a card has no sound of its own (the name stays empty).
  utility::String damageKind;
  utility::String soundName;
  int value = 0;
};

// The stat bonuses of one equipped card: min(points, 30) to the first
// parameter kind and the integer part of 0.667 × clamp(points − 30, 0, 30)
// to the second.
int FirstKindBonus(int points);
int SecondKindBonus(int points);

}  // namespace data
