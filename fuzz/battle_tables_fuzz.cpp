// Damaged character and spell tables carried into a fight. The input is a
// small header (battle mode, a seed, and a member's hour counter, card points
// and money as they would come from a save), then "パラメータ[キャラクタ].csv",
// a zero byte, and "汎用スペルデータ.csv". Both load over the generated
// database as far as their loaders accept them; the fight then runs frame by
// frame with every question decided, through the battle values, the damage
// on both sides, the support cards, the turn ends and the reward.
#include <array>
#include <cstring>
#include <string>

#include "engine/platform/buttons.h"
#include "engine/platform/close_request.h"
#include "engine/util/sjis.h"
#include "engine/util/text_split.h"
#include "fuzz/fuzz_support.h"
#include "game/battle/battle_flow.h"
#include "game/battle/instant_stage.h"
#include "game/battle/screen_cells.h"
#include "game/data/correction_coefficients.h"
#include "game/data/game_data.h"
#include "tools/dataset/memory_database.h"

namespace {

// Numbers and popups go through the screen's own cell arithmetic; nothing is drawn.
class CellsView : public battle::BattleView {
public:
  void ResetScreen() override {}
  void SetPortrait(int, int character) override { battle::PortraitCell(character); }
  void ShowActionKind(int) override {}
  void SetBattleCounter(int) override {}
  void ShowMemberStatus(int, bool) override {}
  void ClearDebugText() override {}
  void ShiftFaceRow(int, int) override {}
  void SetStatusStrip(int, const battle::StatusStrip&) override {}
  void SetFaceDimmed(int, bool) override {}
  void RestoreFacePicture(int) override {}
  void FaceShock(int, bool) override {}
  void LayoutNumber(int, int number, int, int, const battle::PopupStack*) override { battle::NumberDigits(number); }
  void JumpNumber(int) override {}
  void LayoutEffectPopup(int, const data::SpellEffect& e, int, const battle::PopupStack*) override {
    battle::LayoutEffectCells(e.effectName, e.value, e.turns, e.purgeable);
  }
  void JumpEffectPopup(int) override {}
  void ShowEnemyBars() override {}
  void ShowEnemyHit(int) override {}
  void PackEnemyBars() override {}
  void EnemyShock() override {}
  void PlaySe(int, const utility::String&) override {}
};

// The generated database, loaded once; each input starts from a copy.
struct Loaded {
  data::GameData game;
  std::array<data::SpellCard, data::kSpellTableRows> spells;
  data::CorrectionTables corrections;
};

const Loaded& Base() {
  static const Loaded* loaded = [] {
    auto* out = new Loaded;
    out->game.LoadAllTables(dataset::MemoryDatabase().Source());
    out->spells = data::SpellTable;
    out->corrections = data::CorrectionCoefficients;
    return out;
  }();
  return *loaded;
}

struct Header {
  uint8_t mode;
  uint8_t seed;
  int32_t hours;
  int32_t points;
  int32_t money;
};
constexpr size_t kHeaderSize = 2 + 3 * sizeof(int32_t);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::QuietBoxes();
  if (size < kHeaderSize) return 0;
  Header h{};
  h.mode = data[0];
  h.seed = data[1];
  std::memcpy(&h.hours, data + 2, sizeof h.hours);
  std::memcpy(&h.points, data + 6, sizeof h.points);
  std::memcpy(&h.money, data + 10, sizeof h.money);
  const std::string_view rest = fuzzing::Text(data + kHeaderSize, size - kHeaderSize);
  const size_t zero = rest.find('\0');
  platform::CsvRows params, spells;
  utility::SplitCsvText(utility::String::FromBytes(std::string(rest.substr(0, zero))), params);
  if (zero != std::string_view::npos) {
    utility::SplitCsvText(utility::String::FromBytes(std::string(rest.substr(zero + 1))), spells);
  }

  const Loaded& base = Base();
  data::GameData game = base.game;
  data::SpellTable = base.spells;
  data::CorrectionCoefficients = base.corrections;
  const auto source = [&](const utility::String& name, platform::CsvRows& rows) {
    const std::string file = utility::ToUtf8(name);
    const platform::CsvRows& given = file == "パラメータ[キャラクタ].csv" ? params : spells;
    rows.insert(rows.end(), given.begin(), given.end());
    return true;
  };
  game.LoadCharacterParamTable(source);
  game.LoadCommonSpellTable(source);

  // The party, its cards and the progress, as a save could leave them.
  const int seed = h.seed;
  for (int slot = 0; slot < data::GameData::kPartySlots; ++slot) {
    data::PartyMember& m = *game.GetPartyMember(slot);
    m.SetCharacter(slot == 5 && (seed & 1) ? -1 : 1 + (seed + 5 * slot) % data::GameData::kCharacters);
    m.SetHourCounter(slot == 0 ? h.hours : (seed >> 2) % 40);
    m.SetStatusFlags(seed & 15);
    for (int e = 0; e < data::PartyMember::kEquipSlots; ++e) {
      const int card = (seed * 7 + slot * 3 + e) % data::kSpellTableRows;
      m.SetEquip(e, card);
      if (slot == 0) data::SpellTable[static_cast<size_t>(card)].points = h.points;
    }
  }
  game.SetBattleMode(h.mode % 6);
  game.SetChapter(seed % data::GameData::kChapters);
  game.SetPart((seed >> 3) % data::GameData::kParts);
  game.SetRunBattleCount(seed % 5);
  game.SetFreeBattles(h.hours);
  game.SetBattles(h.points);
  game.SetWins(h.money);
  game.SetMoney(h.money);

  uint32_t state = seed * 2654435761u + 1;
  const battle::RandomSource random = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF);
  };
  CellsView view;
  battle::InstantStage stage;
  battle::BattleRules rules(game, view, random);
  battle::BattleFlow flow(game, rules, view, stage, random);
  platform::KeyRepeatDelay = 0;
  rules.StartFreeBattle();
  rules.ResetBattle();
  for (int frame = 0; frame < 4000 && rules.State().state != battle::SubState::kClosed; ++frame) {
    const battle::SubState st = rules.State().state;
    if (st == battle::SubState::kConfirm || st == battle::SubState::kCommand ||
        st == battle::SubState::kCommandChosen || st == battle::SubState::kAllyTarget) {
      flow.OnButton(platform::kCommandX);
    }
    flow.Run(200);
  }
  platform::TakeCloseRequest();
  return 0;
}
