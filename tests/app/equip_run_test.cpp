// Spell-card equipment in a whole headless run on the generated data set:
// from the camp menu the party formation opens, two members swap places, the
// equipment screen opens on the first member and takes the card the other
// member holds, and the way back leads to the camp. A battle set up over the
// same game data then counts the card for its new holder only.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

#include "app/application.h"
#include "app/camp_scenes.h"
#include "app/frame.h"
#include "app/state_handlers.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "game/battle/battle_scene.h"
#include "game/camp/camp_scene.h"
#include "game/data/spell_card.h"
#include "game/frontend/save_file.h"
#include "game/party/equip_rules.h"
#include "game/party/equip_scene.h"
#include "game/party/party_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tests/app/run_screenshot.h"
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

using camp::CampState;
using party::EquipSubState;
using party::PartySubState;
using Values = std::array<int, 5>;  // 技量, 魔力, 霊感, 攻撃, 防御

using Step = std::function<bool(Application&)>;
struct Script {
  std::vector<Step> steps;
  size_t next = 0;
  int frames = 0;
  bool look = false;  // keep a picture of the equipment screen after this frame's drawing
  uint32_t slotCard = 0, background = 0;
};
Script* script = nullptr;

constexpr int kCard = 0;        // top left of the first page; the trial party's first member holds it
constexpr int kCardPoints = 45;  // 30 to the first kind, 0.667 × 15 = 10 to the second

void Press(int command) {
  const platform::ButtonEvent event{0, platform::kNotSet, command, platform::kNotSet};
  gui::CallHandler(*gui::GetActiveHandlers(), &gui::SceneHandlerTable::buttonDown, *gui::GetActiveScene(), event);
}

uint32_t Pixel(int x, int y) {
  return platform::GetD3DDevice()->ReadBackBuffer().at(static_cast<size_t>(y) * 640 + static_cast<size_t>(x));
}

void Frame(int frameMs, void (*handler)(int)) {
  ++script->frames;
  if (script->next < script->steps.size() && script->steps[script->next](*GetApplication())) ++script->next;
  if (script->next == script->steps.size() || script->frames > 4000) platform::PostCloseRequest();
  handler(frameMs);
}

// The settings are skipped: the first frame loads slot 1 and enters the camp as the title would.
void StartFrame(int) {
  Application& app = *GetApplication();
  ASSERT_TRUE(frontend::ReadSaveFile(app.GetGameData(), frontend::SaveSlotFileName(1)));
  app.SetGameState(core::GameState::kCamp);
  RebuildCampScenes(app);
  app.GetCampScene()->SetState(CampState::kStart);
  app.GetCampScene()->Activate(gui::GetActiveScene(), gui::GetActiveHandlers());
}

void EquipFrame(int ms) {
  Frame(ms, UpdateEquipState);
  if (!script->look || GetApplication()->GetGameState() != core::GameState::kEquip) return;
  script->look = false;
  SaveScreenshot("EQUIP_SCREENSHOT");
  const platform::Rect& at = GetApplication()->GetEquipScene()->GetSlotCard(0).GetMotion().GetAnimation().GetPieceDest(0);
  script->slotCard = Pixel(at.x + at.width / 2, at.y + at.height / 2);
  script->background = Pixel(320, 5);
}

Step InCamp(int command) {
  return [command](Application& app) {
    camp::CampScene* camp = app.GetCampScene();
    if (app.GetGameState() != core::GameState::kCamp || !camp ||
        camp->GetState() != static_cast<int>(CampState::kChoosing) ||
        camp->GetOperationSprite()->GetNormalLook().GetPlayer().IsPlaying())
      return false;
    if (command) Press(command);
    return true;
  };
}

Step InParty(PartySubState state, int command) {
  return [state, command](Application& app) {
    party::PartyScene* scene = app.GetPartyScene();
    if (app.GetGameState() != core::GameState::kParty || !scene || scene->GetSubState() != state ||
        scene->GetSprite(party::PartySprite::kOperation).GetNormalLook().GetPlayer().IsPlaying())
      return false;
    Press(command);
    return true;
  };
}

Step InEquip(EquipSubState state, int command) {
  return [state, command](Application& app) {
    party::EquipScene* scene = app.GetEquipScene();
    if (app.GetGameState() != core::GameState::kEquip || !scene || scene->GetSubState() != state ||
        scene->GetOperationSprite()->GetNormalLook().GetPlayer().IsPlaying())
      return false;
    if (command) Press(command);
    return true;
  };
}

// The battle values of each character of the party, as a battle over the application's game data computes them.
std::map<int, Values> BattleValues(Application& app) {
  app.RecreateBattleScene();
  battle::BattleScene& scene = *app.GetBattleScene();
  scene.SetupSprites();
  std::map<int, Values> values;
  for (int slot = 0; slot < 6; ++slot) {
    const data::PartyMember& m = *scene.Rules().GetMember(slot);
    values[m.GetCharacter()] = {m.GetStat(0), m.GetStat(1), m.GetStat(2), m.GetStat(3), m.GetStat(4)};
  }
  app.FreeBattleScene();
  return values;
}

class EquipRun : public AppRunTest {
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
    table[core::StateIndex(core::GameState::kConfig)] = StartFrame;
    table[core::StateIndex(core::GameState::kCamp)] = [](int ms) { Frame(ms, UpdateCampState); };
    table[core::StateIndex(core::GameState::kParty)] = [](int ms) { Frame(ms, UpdatePartyState); };
    table[core::StateIndex(core::GameState::kEquip)] = EquipFrame;
    SetStateHandlers(&table);
    script = &s;
  }
  void TearDown() override {
    AppRunTest::TearDown();
    script = nullptr;
  }

  Script s;
  std::map<int, Values> before, after;
};

TEST_F(EquipRun, ACardTakenFromAnotherMemberCountsInTheNextBattle) {
  int first = 0, second = 0;  // the characters in party slots 0 and 1 at the start
  s.steps = {
      [&](Application& app) {
        if (!InCamp(0)(app)) return false;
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
        party::PartyScene* scene = app.GetPartyScene();
        if (app.GetGameState() != core::GameState::kParty || scene->GetSubState() != PartySubState::Browse) return false;
        EXPECT_EQ(app.GetGameData().GetPartyMember(0)->GetCharacter(), second);
        EXPECT_EQ(app.GetGameData().GetPartyMember(1)->GetCharacter(), first);
        return true;
      },
      // Back to slot 0 when the cursor stayed on the partner, then the equipment.
      [](Application& app) {
        party::PartyScene* scene = app.GetPartyScene();
        if (scene->GetCursor() == 0) return true;
        InParty(PartySubState::Browse, platform::kCommandLeft)(app);
        return false;
      },
      InParty(PartySubState::Browse, platform::kCommandX),
      // The slot list opens on the last slot; down leads to the grid's top left card.
      InEquip(EquipSubState::SlotList, platform::kCommandDown),
      InEquip(EquipSubState::CardGrid, platform::kCommandX),
      InEquip(EquipSubState::PlaceCard, platform::kCommandX),
      [](Application& app) {
        if (!InEquip(EquipSubState::CardGrid, 0)(app)) return false;
        EXPECT_EQ(app.GetEquipScene()->GetMemberSlot(), 0);
        EXPECT_EQ(app.GetGameData().GetPartyMember(0)->GetEquip(0), kCard);
        EXPECT_NE(app.GetGameData().GetPartyMember(1)->GetEquip(0), kCard);
        return script->look = true;
      },
      InEquip(EquipSubState::CardGrid, platform::kCommandZ),
      InParty(PartySubState::Browse, platform::kCommandZ),
      [&](Application& app) {
        if (!InCamp(0)(app)) return false;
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
  int total = 0;
  for (int b : bonus) total += b;
  EXPECT_EQ(total, 40);
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(after[second][k] - before[second][k], bonus[k]) << "value " << k;
    EXPECT_EQ(after[first][k] - before[first][k], -bonus[k]) << "value " << k;
  }
  EXPECT_NE(s.slotCard, s.background);  // the taken card shows in the member's slot
}

}  // namespace
}  // namespace app
