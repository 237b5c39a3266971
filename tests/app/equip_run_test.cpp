// Spell-card equipment in a whole headless run on the generated data set:
// from the camp menu the party formation opens, two members swap places, the
// equipment screen opens on the first member and takes the card the other
// member holds, and the way back leads to the camp. A battle set up over the
// same game data then counts the card for its new holder only.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "app/application.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/platform/clock.h"
#include "engine/platform/dx_graphics.h"
#include "game/battle/battle_scene.h"
#include "game/data/spell_card.h"
#include "game/party/equip_scene.h"
#include "game/party/party_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_script.h"
#include "tests/support/test_support.h"
#include "tools/dataset/battle_pictures.h"
#include "tools/dataset/camp_pictures.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/equip_pictures.h"
#include "tools/dataset/map_pictures.h"
#include "tools/dataset/party_pictures.h"
#include "tools/dataset/title_pictures.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

using party::EquipSubState;
using party::PartySubState;
using Values = std::array<int, 5>;  // 技量, 魔力, 霊感, 攻撃, 防御

struct Script : RunScript {
  bool look = false;  // read the equipment screen after this frame's drawing
  uint32_t slotCard = 0, background = 0;
  int digitInk = 0;  // pixels of the base stats' digits that differ from the bare panel
};
Script* script = nullptr;

constexpr int kCard = 0;         // top left of the first page; the trial party's first member holds it
constexpr int kCardPoints = 45;  // 30 to the first kind, 0.667 × 15 = 10 to the second

void EquipFrame(int ms) {
  script->Frame(ms, UpdateEquipState);
  if (!script->look || GetApplication()->GetGameState() != core::GameState::kEquip) return;
  script->look = false;
  SaveScreenshot("EQUIP_SCREENSHOT");
  const std::vector<uint32_t> screen = platform::GetD3DDevice()->ReadBackBuffer();
  const auto pixel = [&screen](int x, int y) { return screen.at(static_cast<size_t>(y) * 640 + static_cast<size_t>(x)); };
  const platform::Rect& slot = app::Get<party::EquipScene>(*GetApplication())->GetSlotCard(0).GetMotion().GetAnimation().GetPieceDest(0);
  script->slotCard = pixel(slot.x + slot.width / 2, slot.y + slot.height / 2);
  script->background = pixel(320, 5);
  // The base stats' digits come from the party screen's sheet; the panel is bare right of them.
  for (int y = 18; y < 39; ++y) {
    for (int x = 91; x < 198; ++x) script->digitInk += pixel(x, y) != pixel(205, 28);
  }
}

bool EquipIn(Application& app, EquipSubState state) {
  party::EquipScene* scene = app::Get<party::EquipScene>(app);
  return app.GetGameState() == core::GameState::kEquip && scene && scene->GetSubState() == state &&
         !scene->GetOperationSprite()->GetNormalLook().GetPlayer().IsPlaying();
}

RunStep InEquip(EquipSubState state, int command) {
  return PressWhen([state](Application& app) { return EquipIn(app, state); }, command);
}

// The battle values of each character of the party, as a battle over the application's game data computes them.
std::map<int, Values> BattleValues(Application& app) {
  app.RecreateBattleScene();
  battle::BattleScene& scene = *app::Get<battle::BattleScene>(app);
  scene.SetupSprites();
  std::map<int, Values> values;
  for (int slot = 0; slot < 6; ++slot) {
    const data::PartyMember& m = *scene.Rules().GetMember(slot);
    values[m.GetCharacter()] = {m.GetStat(0), m.GetStat(1), m.GetStat(2), m.GetStat(3), m.GetStat(4)};
  }
  app.FreeBattleScene();
  return values;
}

class EquipRun : public ScriptedRunTest<Script, &script> {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    for (auto write : {dataset::WriteTitlePictures, dataset::WriteCampPictures, dataset::WritePartyPictures,
                       dataset::WriteEquipPictures, dataset::WriteMapPictures, dataset::WriteBattlePictures}) {
      ASSERT_TRUE(write(dir.Path()));
    }
    fixture::SaveImage game = dataset::MakeTrialSave();
    game.cards[kCard].points = kCardPoints;
    dir.Write("save/save01.dat", fixture::MakeSaveFile(game));
    StartApplication();
    table[core::StateIndex(core::GameState::kConfig)] = EnterCampFromSlot1;
    table[core::StateIndex(core::GameState::kCamp)] = [](int ms) { script->Frame(ms, UpdateCampState); };
    table[core::StateIndex(core::GameState::kParty)] = [](int ms) { script->Frame(ms, UpdatePartyState); };
    table[core::StateIndex(core::GameState::kEquip)] = EquipFrame;
    StartScript();
  }

  std::map<int, Values> before, after;
};

TEST_F(EquipRun, ACardTakenFromAnotherMemberCountsInTheNextBattle) {
  int first = 0, second = 0;  // the characters in party slots 0 and 1 at the start
  s.steps = {
      [&](Application& app) {
        if (!CampTakesKeys(app)) return false;
        first = app.GetGameData().GetPartyMember(0)->GetCharacter();
        second = app.GetGameData().GetPartyMember(1)->GetCharacter();
        EXPECT_EQ(app.GetGameData().GetPartyMember(0)->GetEquip(0), kCard);
        before = BattleValues(app);
        return true;
      },
      InCamp(platform::kCommandX),  // the cursor starts on the party formation
      // Slots 0 and 1 trade places.
      InParty(PartySubState::Browse, platform::kCommandS),
      InParty(PartySubState::PickPartner, platform::kCommandRight),
      InParty(PartySubState::PickPartner, platform::kCommandS),
      [&](Application& app) {
        party::PartyScene* scene = app::Get<party::PartyScene>(app);
        if (app.GetGameState() != core::GameState::kParty || scene->GetSubState() != PartySubState::Browse) return false;
        EXPECT_EQ(app.GetGameData().GetPartyMember(0)->GetCharacter(), second);
        EXPECT_EQ(app.GetGameData().GetPartyMember(1)->GetCharacter(), first);
        return true;
      },
      // Back to slot 0 when the cursor stayed on the partner, then the equipment.
      [](Application& app) {
        if (app::Get<party::PartyScene>(app)->GetCursor() == 0) return true;
        InParty(PartySubState::Browse, platform::kCommandLeft)(app);
        return false;
      },
      InParty(PartySubState::Browse, platform::kCommandX),
      // The slot list opens on the last slot; down leads to the grid's top left card.
      InEquip(EquipSubState::SlotList, platform::kCommandDown),
      InEquip(EquipSubState::CardGrid, platform::kCommandX),
      InEquip(EquipSubState::PlaceCard, platform::kCommandX),
      [](Application& app) {
        if (!EquipIn(app, EquipSubState::CardGrid)) return false;
        EXPECT_EQ(app::Get<party::EquipScene>(app)->GetMemberSlot(), 0);
        EXPECT_EQ(app.GetGameData().GetPartyMember(0)->GetEquip(0), kCard);
        EXPECT_NE(app.GetGameData().GetPartyMember(1)->GetEquip(0), kCard);
        return script->look = true;
      },
      InEquip(EquipSubState::CardGrid, platform::kCommandZ),
      InParty(PartySubState::Browse, platform::kCommandZ),
      [&](Application& app) {
        if (!CampTakesKeys(app)) return false;
        after = BattleValues(app);
        return true;
      },
  };
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Take().size(), 1u);  // the close question only
  ASSERT_EQ(s.next, s.steps.size()) << "stopped before step " << s.next;

  // The card's two bonuses move from the member who held it to the one who took it.
  const data::SpellCard& card = data::SpellTable[kCard];
  Values bonus{};
  bonus.at(static_cast<size_t>(card.paramKind1)) += data::FirstKindBonus(kCardPoints);
  bonus.at(static_cast<size_t>(card.paramKind2)) += data::SecondKindBonus(kCardPoints);
  EXPECT_EQ(bonus[0] + bonus[1] + bonus[2] + bonus[3] + bonus[4], 40);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(after[second][k] - before[second][k], bonus[k]) << "value " << k;
    EXPECT_EQ(after[first][k] - before[first][k], -bonus[k]) << "value " << k;
  }
  EXPECT_NE(s.slotCard, s.background);  // the taken card shows in the member's slot
  EXPECT_GT(s.digitInk, 30);            // the shared sheet holds the equipment's pieces too
}

}  // namespace
}  // namespace app
