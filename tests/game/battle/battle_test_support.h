/*
 * Builds a battle fixture with no screen: BattleTest owns a GameData, a RecordingView and a queue
 * of scripted draws, and builds BattleRules over all three, so each rule call reads and writes
 * that data and reports to the view. SetUp gives every character the same step values, gives each
 * party slot its own character and three equips, sets every spell card to one plain form and then
 * resets the battle. TearDown restores the global spell table. RecordingView keeps each view call
 * as data, so tests compare whole call lists with ==. Row and Load pass CSV rows built in the test
 * to the table loaders, with each file led by a header row.
 */
#pragma once
// A battle with no screen: the game data of six members, a recording view,
// scripted random draws, and tables loaded from rows built in the test.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <ostream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/platform/close_request.h"
#include "engine/util/sjis.h"
#include "game/battle/battle_rules.h"
#include "game/data/builtin_tables.h"
#include "game/data/game_data.h"
#include "tests/support/test_support.h"

namespace battle {
// Failures show a battle state by its number.
inline void PrintTo(SubState state, std::ostream* os) { *os << static_cast<int>(state); }
}  // namespace battle

namespace battle::battletest {

// Turns a UTF-8 literal into the game's string type, so tests can write game text and expected
// names directly.
inline utility::String U(const char* utf8) { return utility::FromUtf8(utf8); }

// The ends of an int, for values no table holds.
inline constexpr int kMax = std::numeric_limits<int>::max();
inline constexpr int kMin = std::numeric_limits<int>::min();

// One record per LayoutNumber call, compared field by field so a test can list the exact calls it
// expects.
struct NumberShown {
  int sprite, number, slot, style, raise;  // raise −1: no stack
  bool operator==(const NumberShown&) const = default;
};
// One record per LayoutEffectPopup call, keeping the effect's name as UTF-8 and its value, so
// tests can compare them against plain literals.
struct PopupShown {
  int sprite;
  std::string name;
  int value, slot, raise;
  bool operator==(const PopupShown&) const = default;
};

// Implements every BattleView call by recording it: the vectors keep each call in order, and the
// maps keep only the last value per slot. Calls a test does not check are no-ops.
class RecordingView : public BattleView {
public:
  std::vector<NumberShown> numbers;
  std::vector<int> numberJumps;
  std::vector<PopupShown> popups;
  std::vector<int> popupJumps;
  std::vector<std::pair<int, std::string>> sounds;  // channel, UTF-8 name
  std::map<int, StatusStrip> strips;
  // A slot is absent until ShiftFaceRow is called for it, so count() shows whether the call
  // happened at all.
  std::map<int, int> rows;        // last row per slot
  std::map<int, bool> dimmed;     // last colour per slot
  std::map<int, int> portraits;   // character per slot
  std::vector<std::pair<int, bool>> shocks;
  std::vector<int> restored, enemyHits;
  // The starting values -999 and -1 mark a call that never happened; resets and enemyShocks count
  // calls.
  int counterWidth = -999, actionKind = -1, memberStatus = -1, resets = 0, enemyShocks = 0;

  void ResetScreen() override { ++resets; }
  void SetPortrait(int slot, int character) override { portraits[slot] = character; }
  void ShowActionKind(int kind) override { actionKind = kind; }
  void SetBattleCounter(int width) override { counterWidth = width; }
  void ShowMemberStatus(int slot, bool) override { memberStatus = slot; }
  void ClearDebugText() override {}
  void ShiftFaceRow(int slot, int row) override { rows[slot] = row; }
  void SetStatusStrip(int slot, const StatusStrip& strip) override { strips[slot] = strip; }
  void SetFaceDimmed(int slot, bool dim) override { dimmed[slot] = dim; }
  void RestoreFacePicture(int slot) override { restored.push_back(slot); }
  void FaceShock(int slot, bool restore) override { shocks.emplace_back(slot, restore); }
  void LayoutNumber(int sprite, int number, int slot, int style, const PopupStack* stack) override {
    // Stores the sum of the stack's entries as raise. For example, a stack holding 48 and 48 gives
    // 96, and a null stack gives -1.
    numbers.push_back({sprite, number, slot, style, stack ? std::accumulate(stack->begin(), stack->end(), 0) : -1});
  }
  void JumpNumber(int sprite) override { numberJumps.push_back(sprite); }
  void LayoutEffectPopup(int sprite, const data::SpellEffect& e, int slot, const PopupStack* stack) override {
    popups.push_back({sprite, utility::ToUtf8(e.effectName), e.value, slot,
                      stack ? std::accumulate(stack->begin(), stack->end(), 0) : -1});
  }
  void JumpEffectPopup(int sprite) override { popupJumps.push_back(sprite); }
  void ShowEnemyBars() override {}
  void ShowEnemyHit(int enemy) override { enemyHits.push_back(enemy); }
  void PackEnemyBars() override {}
  void EnemyShock() override { ++enemyShocks; }
  void PlaySe(int channel, const utility::String& name) override { sounds.emplace_back(channel, utility::ToUtf8(name)); }
};

// Cells by column for one CSV row of `width` fields (UTF-8 in, CP932 out).
inline platform::CsvRow Row(size_t width, const std::map<size_t, std::string>& cells) {
  platform::CsvRow row(width);
  for (const auto& [column, text] : cells) row.at(column) = utility::FromUtf8(text);
  return row;
}

class BattleTest : public testsupport::HeadlessTest {
protected:
  // The draw source is a lambda bound to NextDraw, so each random draw the rules make takes the
  // next value a test put in draws.
  BattleTest() : rules(game, view, [this] { return NextDraw(); }) {}

  void SetUp() override {
    // SpellTable is global state, so it is reset here and again in TearDown, and a test that
    // replaces it cannot affect the next test.
    data::SpellTable = data::BuiltInSpellTable();
    for (int c = 0; c < data::GameData::kCharacters; ++c) {
      for (int step = 0; step < data::CharacterParams::kSteps; ++step) {
        game.GetCharacterParams(c)->SetSkill(step, 50);
        game.GetCharacterParams(c)->SetMagic(step, 40);
        game.GetCharacterParams(c)->SetSpirit(step, 30);
      }
    }
    for (int slot = 0; slot < kPartySlots; ++slot) {
      data::PartyMember* m = game.GetPartyMember(slot);
      // Slot n plays character n+1 and equips cards 3n to 3n+2, so no two members share a card and
      // Card(slot) edits only that member's card.
      m->SetCharacter(slot + 1);
      for (int e = 0; e < 3; ++e) m->SetEquip(e, slot * 3 + e);
    }
    for (int id = 0; id < data::kSpellCardCount; ++id) {
      data::SpellCard& card = *game.GetSpellCard(id);
      card.points = 0;
      card.target = U("単体");
      card.effect = U("技量");
      card.damageKind = U("技量");
      card.affinityCharacter = 0;
    }
    // Called last so the battle starts from the data set above.
    rules.ResetBattle();
  }

  void TearDown() override {
    data::SpellTable = data::BuiltInSpellTable();
    // Takes any close request a test raised, so the next test does not start with one pending.
    platform::TakeCloseRequest();
    testsupport::HeadlessTest::TearDown();
  }

  // Hands out the scripted draws front first. Once the queue runs out, every draw is 0.
  int NextDraw() {
    if (draws.empty()) return 0;
    const int r = draws.front();
    draws.pop_front();
    return r;
  }

  data::PartyMember& M(int slot) { return *game.GetPartyMember(slot); }
  // The card the member currently uses is the equip its card slot points at.
  data::SpellCard& Card(int slot) { return *game.GetSpellCard(M(slot).GetEquip(M(slot).GetCardSlot())); }
  BattleState& S() { return rules.State(); }

  // Loads tables from rows given per file name (UTF-8); a file not given is a header alone.
  void Load(bool (data::GameData::*loader)(const data::CsvSource&),
            const std::map<std::string, std::vector<platform::CsvRow>>& files) {
    // Each requested file yields a header row and then the test's rows for that file name. The
    // source returns true even for files the test did not give, so only the row content can make a
    // load fail.
    const auto source = [&](const utility::String& name, platform::CsvRows& rows) {
      rows.push_back(platform::CsvRow{"header"});
      const auto found = files.find(utility::ToUtf8(name));
      if (found != files.end()) rows.insert(rows.end(), found->second.begin(), found->second.end());
      return true;
    };
    // ASSERT_TRUE ends only this helper on failure, not the calling test.
    ASSERT_TRUE((game.*loader)(source));
  }

  // A unique-spell table of five rows per character, every row empty.
  std::vector<platform::CsvRow> EmptyUniqueRows() {
    // Five rows per character, each 36 empty fields wide.
    return std::vector<platform::CsvRow>(5 * data::GameData::kCharacters, Row(36, {}));
  }
  void LoadUniqueRows(const std::vector<platform::CsvRow>& rows) {
    Load(&data::GameData::LoadUniqueSpellTable, {{"固有・ラストスペルデータ.csv", rows}});
  }

  // Takes the message boxes shown so far and converts their text from CP932, so later calls see
  // only new boxes.
  std::vector<std::string> TakeBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : testsupport::MessageBoxes().Take()) texts.push_back(platform::Cp932ToUtf8(box.text));
    return texts;
  }

  data::GameData game;
  RecordingView view;
  std::deque<int> draws;
  // Declared after game, view and draws, so all three are already built when the constructor
  // passes them to rules.
  BattleRules rules;
};

}  // namespace battle::battletest
