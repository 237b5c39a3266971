// The generated data set holds what the scenes load: every scene is built on
// it the way the game builds it, and each sprite's looks cut only from
// pictures that loaded, inside their size, where something is drawn; its
// strips are lettered and its guide strips opaque. The sounds, music and animation groups the scenes and handlers name are there
// too.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "engine/gui/button.h"
#include "engine/gui/exit_confirm_dialog.h"
#include "engine/gui/sliderbar.h"
#include "engine/platform/close_request.h"
#include "engine/platform/files.h"
#include "engine/platform/image_decode.h"
#include "game/battle/battle_scene.h"
#include "game/camp/book_scene.h"
#include "game/camp/camp_scene.h"
#include "game/data/builtin_tables.h"
#include "game/frontend/config_scene.h"
#include "game/frontend/save_file.h"
#include "game/frontend/title_scene.h"
#include "game/map/map_scene.h"
#include "game/map/route_scene.h"
#include "game/map/shop_scene.h"
#include "game/party/equip_scene.h"
#include "game/party/party_scene.h"
#include "game/story/adv_scene.h"
#include "tests/app/app_run_fixture.h"
#include "tests/app/app_test_data.h"
#include "tools/dataset/picture_set.h"
#include "tools/dataset/story_data.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

// What a walk over a scene's sprites found wrong, one line each.
struct Findings {
  std::set<std::string> lines;
  void Add(const std::string& scene, const gui::Sprite& sprite, const std::string& what) {
    const platform::Rect& place = const_cast<gui::Sprite&>(sprite).GetMotion().GetAnimation().GetKeys().empty()
                                      ? platform::Rect{}
                                      : const_cast<gui::Sprite&>(sprite).GetMotion().GetAnimation().GetKeys()[0].imgPos;
    lines.insert(scene + " " + utility::ToUtf8(sprite.GetName()) + " at " + std::to_string(place.x) + "," +
                 std::to_string(place.y) + ": " + what);
  }
};

// The battle loads most of its pictures as the fight goes; the names it takes
// from the tables are checked on their own.
bool PicturesComeLater(const std::string& scene) { return scene == "battle"; }

// The data set's pictures as decoded BGRA, read once each.
class DrawnPixels {
public:
  explicit DrawnPixels(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // False when the cell `r` shows nothing to tell it by: every pixel the same
  // colour (all transparent, or one flat fill). A bar or gauge thinner than 20
  // pixels may be flat, and so may a picture that is one colour as a whole
  // (the fade screens).
  bool Drawn(const utility::String& name, const platform::Rect& r) {
    const Picture& picture = Get(name);
    if (r.width < 20 || r.height < 20 || (r.width == picture.width && r.height == picture.height)) return true;
    return !Flat(picture, r);
  }
  // What is missing from a strip, a cell at least ten times as wide as it is
  // high, or empty: it is lettered (inside its frame it is not one colour),
  // and a guide strip (634 x 26) is opaque, since guides lie over one
  // another and over the screen.
  std::string StripFault(const utility::String& name, const platform::Rect& r) {
    if (r.height < 20 || r.width < 10 * r.height) return {};
    const Picture& picture = Get(name);
    if (Flat(picture, {r.x + 3, r.y + 3, r.width - 6, r.height - 6})) return "a strip with nothing lettered in it";
    if (r.width == 634 && r.height == 26 && !Opaque(picture, r)) return "a guide strip that lets through what lies beneath";
    return {};
  }

private:
  struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> bgra;
  };
  const Picture& Get(const utility::String& name) {
    auto [it, added] = pictures_.try_emplace(utility::ToUtf8(name));
    if (!added) return it->second;
    Picture& picture = it->second;
    std::ifstream file(folder_ / "img" / it->first, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    if (platform::ReadImageSize(bytes.data(), bytes.size(), picture.width, picture.height)) {
      picture.bgra.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
      if (!platform::DecodeImageFromMemory(bytes.data(), bytes.size(), picture.bgra.data(), picture.bgra.size(), 4)) {
        picture = {};
      }
    }
    return picture;
  }
  static uint32_t Pixel(const Picture& picture, int x, int y) {
    uint32_t bgra = 0;
    const size_t pixel = static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x);
    std::memcpy(&bgra, &picture.bgra[pixel * 4], 4);
    return bgra;
  }
  static bool Flat(const Picture& picture, const platform::Rect& r) {
    std::optional<uint32_t> first;
    for (int y = r.y; y < r.y + r.height && y < picture.height; ++y) {
      for (int x = r.x; x < r.x + r.width && x < picture.width; ++x) {
        uint32_t bgra = Pixel(picture, x, y);
        if ((bgra >> 24) == 0) bgra = 0;  // transparent is transparent, whatever its colour
        if (first && *first != bgra) return false;
        first = bgra;
      }
    }
    return true;
  }
  static bool Opaque(const Picture& picture, const platform::Rect& r) {
    for (int y = r.y; y < r.y + r.height && y < picture.height; ++y) {
      for (int x = r.x; x < r.x + r.width && x < picture.width; ++x) {
        if ((Pixel(picture, x, y) >> 24) != 0xFF) return false;
      }
    }
    return true;
  }
  std::filesystem::path folder_;
  std::map<std::string, Picture> pictures_;
};
DrawnPixels* drawn = nullptr;

void CheckLook(const std::string& scene, const gui::Sprite& sprite, const gui::AnimSprite& look, Findings& out) {
  for (const gui::Animation& track : look.GetTracks()) {
    for (const gui::AnimationData& key : track.GetKeys()) {
      const graphics::TiledTexture* picture = key.picture ? key.picture : sprite.GetTexture();
      if (!picture) continue;
      if (!picture->HasPicture()) {
        // A hidden sprite's picture may come later, with what it shows.
        if (sprite.IsVisible() && !PicturesComeLater(scene)) out.Add(scene, sprite, "its picture did not load");
        return;
      }
      const platform::Rect& r = key.imgRect;
      if (r.width <= 0 || r.height <= 0) continue;
      const std::string cut = "cuts " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
                              std::to_string(r.width) + "x" + std::to_string(r.height) + " from " +
                              utility::ToUtf8(picture->GetName());
      if (r.x < 0 || r.y < 0 || r.x + r.width > picture->GetWidth() || r.y + r.height > picture->GetHeight()) {
        out.Add(scene, sprite,
                cut + " (" + std::to_string(picture->GetWidth()) + "x" + std::to_string(picture->GetHeight()) + ")");
      } else if (!drawn->Drawn(picture->GetName(), r)) {
        out.Add(scene, sprite, cut + ": one flat colour, nothing drawn");
      } else if (const std::string fault = drawn->StripFault(picture->GetName(), r); !fault.empty()) {
        out.Add(scene, sprite, cut + ": " + fault);
      }
    }
  }
}

void CheckScene(const std::string& name, gui::Scene* scene, Findings& out) {
  ASSERT_NE(scene, nullptr) << name;
  for (gui::Widget* widget : scene->GetWidgets()) {
    auto* sprite = dynamic_cast<gui::Sprite*>(widget);
    if (!sprite) continue;
    CheckLook(name, *sprite, sprite->GetNormalLook(), out);
    CheckLook(name, *sprite, sprite->GetDisabledLook(), out);
    if (auto* button = dynamic_cast<gui::CButton*>(sprite)) CheckLook(name, *sprite, button->GetHighlightLook(), out);
    if (auto* box = dynamic_cast<gui::CCheckBox*>(sprite)) CheckLook(name, *sprite, box->GetCheckLook(), out);
    if (auto* bar = dynamic_cast<gui::Sliderbar*>(sprite)) CheckLook(name, *sprite, bar->GetFillLook(), out);
  }
}

// A picture the tables name, with the 320 x 32 name cell it cuts.
void CheckNamedPicture(const std::string& what, const utility::String& name, Findings& out, int cellX = -1,
                       int cellY = -1) {
  graphics::TiledTexture picture;
  if (picture.Load(name) < 0 || !picture.HasPicture()) {
    out.lines.insert(what + ": " + utility::ToUtf8(name) + " did not load");
  } else if (cellX >= 0 && (cellX + 320 > picture.GetWidth() || cellY + 32 > picture.GetHeight())) {
    out.lines.insert(what + ": the name cell " + std::to_string(cellX) + "," + std::to_string(cellY) +
                     " lies outside " + utility::ToUtf8(name));
  }
}

void CheckTablePictures(const data::GameData& game, Findings& out) {
  for (const data::UniqueSpellRow& row : game.GetUniqueSpellTable()) {
    const std::string what = "unique spell " + utility::ToUtf8(row.name);
    CheckNamedPicture(what, row.cutIn, out);
    CheckNamedPicture(what, row.namePicture, out, row.nameColumn * 320, row.nameRow * 32);
  }
  for (const int id : data::EnemySpellIds) {
    for (const data::EnemySpellRow& row : game.GetEnemySpellSet(id)) {
      const std::string what = "enemy spell " + utility::ToUtf8(row.name);
      CheckNamedPicture(what, row.picture, out);
      CheckNamedPicture(what, row.namePicture, out, row.nameColumn * 320, row.nameRow * 32);
    }
  }
  // A free battle's background layers, before and after the 48th hour.
  for (const data::LocationRows* rows : {&data::LocationTable, &data::LateLocationTable}) {
    for (const data::LocationRow& row : *rows) {
      for (size_t slot = 2; slot < row.size(); ++slot) {
        if (!row[slot].IsEmpty()) CheckNamedPicture("location " + utility::ToUtf8(row[0]), row[slot], out);
      }
    }
  }
}

// The sounds the tables name, and the free battle's "背景スクロール" label of every location.
void CheckTableSoundsAndAnimations(Application& app, Findings& out) {
  const data::GameData& game = app.GetGameData();
  std::set<std::string> sounds;
  for (const data::UniqueSpellRow& row : game.GetUniqueSpellTable()) sounds.insert(utility::ToUtf8(row.sound));
  for (const int id : data::EnemySpellIds) {
    for (const data::EnemySpellRow& row : game.GetEnemySpellSet(id)) sounds.insert(utility::ToUtf8(row.sound));
  }
  for (const std::string& sound : sounds) {
    if (!sound.empty() && !platform::FileExists(utility::FromUtf8("se/" + sound).View())) out.lines.insert("no se/" + sound);
  }
  const auto scroll = app.GetAnimationMap().find(SJ("背景スクロール"));
  if (scroll == app.GetAnimationMap().end()) {
    out.lines.insert("no animation 背景スクロール");
    return;
  }
  for (const data::LocationRow& row : data::LocationTable) {
    if (!scroll->second.GetPlayer().FindLabel(row[1] + "3")) {
      out.lines.insert("背景スクロール has no label " + utility::ToUtf8(row[1]) + "3");
    }
  }
}

// The exit dialog shows a choice's piece only while it is chosen, so its
// window must read both answers where their pieces go.
void CheckExitDialogAnswers(Findings& out) {
  const gui::SpriteLayout window = gui::ExitDialogWindowLayout(nullptr);
  const platform::Rect at = window.motion.keys.front().imgPos;
  const platform::Rect cut = window.normal.tracks.front().keys.front().imgRect;
  for (const gui::CheckBoxLayout& choice : {gui::ExitDialogYesLayout(nullptr), gui::ExitDialogNoLayout(nullptr)}) {
    const platform::Rect place = choice.sprite.motion.keys.front().imgPos;
    const platform::Rect under{cut.x + place.x - at.x, cut.y + place.y - at.y, place.width, place.height};
    if (!drawn->Drawn(gui::ExitDialogPictureName(), under)) {
      out.lines.insert("exit dialog: nothing reads under " + utility::ToUtf8(choice.sprite.name));
    }
  }
}

Findings* findings = nullptr;

// Builds every scene once, on the first frame of the settings screen, then ends the run.
void WalkScenes(int /*frameMs*/) {
  Application& app = *GetApplication();
  Findings& out = *findings;
  ASSERT_TRUE(frontend::ReadSaveFile(app.GetGameData(), frontend::kAutosaveFileName));
  CheckScene("settings", app::Get<frontend::ConfigScene>(app), out);
  app.RecreateTitleScene();
  app::Get<frontend::TitleScene>(app)->SetupSprites(frontend::TitleMode::kTitle);
  CheckScene("title", app::Get<frontend::TitleScene>(app), out);
  app.RecreateRouteScene();
  app::Get<map::RouteScene>(app)->SetupSprites();
  CheckScene("route", app::Get<map::RouteScene>(app), out);
  const std::vector<std::pair<std::string, std::function<gui::Scene*()>>> camp = {
      {"camp", [&] { app.RecreateCampScene(); app::Get<camp::CampScene>(app)->SetupSprites(); return app::Get<camp::CampScene>(app); }},
      // The in-game save/load screens draw the pictures the camp has loaded.
      {"save menu", [&] { app.RecreateTitleScene(); app::Get<frontend::TitleScene>(app)->SetupSprites(frontend::TitleMode::kSave); return app::Get<frontend::TitleScene>(app); }},
      // The party's comment sprite cuts its pages from the profile it opens.
      {"party", [&] {
         app.RecreatePartyScene();
         app::Get<party::PartyScene>(app)->SetupSprites();
         app::Get<party::PartyScene>(app)->Init();
         EXPECT_TRUE(app::Get<party::PartyScene>(app)->OpenProfile());
         return app::Get<party::PartyScene>(app);
       }},
      // Entered as the party screen enters it: a member and the slot column chosen.
      {"equip", [&] {
         app.RecreateEquipScene();
         app::Get<party::EquipScene>(app)->SetupSprites();
         app::Get<party::EquipScene>(app)->Init();
         app::Get<party::EquipScene>(app)->SelectMember(0);
         app::Get<party::EquipScene>(app)->SelectSlot(2, false);
         return app::Get<party::EquipScene>(app);
       }},
      {"shop", [&] { app.RecreateShopScene(); app::Get<map::ShopScene>(app)->SetupSprites(); app::Get<map::ShopScene>(app)->Init(); return app::Get<map::ShopScene>(app); }},
      {"book", [&] { app.RecreateBookScene(); app::Get<camp::BookScene>(app)->SetupSprites(); app::Get<camp::BookScene>(app)->Init(); return app::Get<camp::BookScene>(app); }},
      {"map", [&] { app.RecreateMapScene(); app::Get<map::MapScene>(app)->SetupSprites(); return app::Get<map::MapScene>(app); }},
      {"battle", [&] { app.RecreateBattleScene(); app::Get<battle::BattleScene>(app)->SetupSprites(); return app::Get<battle::BattleScene>(app); }},
  };
  for (const auto& [name, build] : camp) CheckScene(name, build(), out);
  CheckScene("story", app::Get<story::AdvScene>(app), out);
  CheckExitDialogAnswers(out);
  CheckTablePictures(app.GetGameData(), out);
  CheckTableSoundsAndAnimations(app, out);
  platform::PostCloseRequest();
}

class DatasetAssets : public AppRunTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    ASSERT_TRUE(dataset::WriteAllPictures(dir.Path()));
    // The camp's scenes show the party of a game in progress.
    dir.Write("save/save00.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
  }
};

TEST_F(DatasetAssets, EveryScenesLooksCutDrawnCellsFromLoadedPicturesInsideTheirSize) {
  Findings out;
  findings = &out;
  DrawnPixels pixels(dir.Path());
  drawn = &pixels;
  StartApplication();
  table[core::StateIndex(core::GameState::kConfig)] = WalkScenes;
  SetStateHandlers(&table);
  EXPECT_EQ(application->Run(), 0);
  findings = nullptr;
  drawn = nullptr;
  // Only the close question: no data error on the way.
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u) << boxes[0].text;
  EXPECT_EQ(boxes[0].text, testsupport::Sjis("終了してもよいですか？"));
  for (const std::string& line : out.lines) ADD_FAILURE() << line;
}

// The sounds and music the scenes and the state handlers play by name.
TEST_F(DatasetAssets, TheNamedSoundsAndMusicAreThere) {
  const char* const kSounds[] = {
      "se/決定.wav",      "se/キャンセル.wav", "se/上下左右移動.wav", "se/オートセーブ.wav", "se/買い物.wav",
      "se/装備確定.wav",  "se/装備解除.wav",   "se/damage01.wav",     "se/damage02.wav",     "se/damage03.wav",
      "se/damage04.wav",  "se/戦闘不能.wav",   "se/kaihuku.wav",      "bgm/bgm_012.ogg",     "bgm/bgm_013.ogg",
      "bgm/bgm_015.ogg",  "bgm/bgm_104.ogg",   "bgm/bgm_105.ogg",
  };
  for (const char* sound : kSounds) EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / sound)) << sound;
}

}  // namespace
}  // namespace app
