#pragma once
// Records built from the rows of the CSV game database. Plain values; texts
// start empty and numbers 0.
#include <array>
#include <vector>

#include "engine/util/string.h"

namespace data {

// "ロール.csv": twelve action codes the battle reads in turn.
struct RoleRow {
  std::array<utility::String, 12> codes;
};
using RoleGroup = std::array<RoleRow, 4>;

// "ストーリー.csv": one story step. Texts are numbers; an empty text counts as absent.
struct StoryRow {
  std::array<utility::String, 8> party;    // character ids joining (part 0: the six slots, then two joiners)
  std::array<utility::String, 6> leavers;  // character ids leaving
  std::array<utility::String, 20> cards;   // card numbers learned (spell table row + 1)
  int cardPoints = 0;                      // added to every equipped card
};
using StoryChapter = std::array<StoryRow, 8>;

// One enemy routine step: three spell set ids and six actions the role codes select.
struct EnemyRoutineAction {
  int number = -1;       // an enemy spell id, −1 none
  utility::String text;  // the key looked up in field 4 of that id's spell rows
};
struct EnemyRoutineRow {
  int a = 0;
  int b = -1;
  int c = -1;
  std::array<EnemyRoutineAction, 6> actions;  // codes s, d, k, x, y, z
};
using EnemyRoutineTable = std::vector<EnemyRoutineRow>;

// One row of an enemy spell file, fields 0 … 24 in order.
struct EnemySpellRow {
  utility::String name;
  utility::String picture;
  utility::String sound;
  utility::String movie;
  utility::String key;  // matched against the routine action text
  int power = 0;
  utility::String target;
  double coefficient = 0;
  utility::String attackKind;
  int skillDefence = 0;
  int magicDefence = 0;
  int effectLimit = 0;
  utility::String extra3Name;
  int extra3Value = 0;
  int extra3Turns = 0;
  utility::String extra4Name;
  int extra4Value = 0;
  int extra4Turns = 0;
  utility::String extra1Name;
  int extra1Turns = 0;
  utility::String extra2Name;
  int extra2Turns = 0;
  utility::String namePicture;
  int nameColumn = 0;
  int nameRow = 0;
};
using EnemySpellSet = std::vector<EnemySpellRow>;

// One effect group of a unique or last spell (fields 4 … 17 for group 0,
// 18 … 31 for group 1, in this order).
struct UniqueSpellGroup {
  utility::String target;
  int damage = 0;
  utility::String damageEffect;
  int heal = 0;
  utility::String statusA;
  int statusAValue = 0;
  int statusATurns = 0;
  utility::String statusB;
  int statusBValue = 0;
  int statusBTurns = 0;
  utility::String statusC;
  int statusCTurns = 0;
  utility::String statusD;
  int statusDTurns = 0;
};

// "固有・ラストスペルデータ.csv": five rows per character.
struct UniqueSpellRow {
  utility::String name;
  utility::String sound;
  utility::String cutIn;
  int turnOrder = 0;
  std::array<UniqueSpellGroup, 2> groups;
  utility::String namePicture;
  int nameColumn = 0;
  int nameRow = 0;
};

}  // namespace data
