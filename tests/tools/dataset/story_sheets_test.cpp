// Every scenario sheet the game can start loads from the generated data set's
// text pack and holds only what plays: tags the story knows, closed ruby
// groups, animation labels of the animation file, and pictures, sounds and
// music the data set has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gui/lao_reader.h"
#include "engine/platform/pack_config.h"
#include "engine/platform/resource_pack.h"
#include "engine/util/sjis.h"
#include "game/data/builtin_tables.h"
#include "game/story/command_registry.h"
#include "game/story/scenario_player.h"
#include "game/story/tag_commands.h"
#include "tests/support/test_support.h"

namespace {

using utility::String;

// ScenarioFileTable is read as kChapters rows of kParts sheet names.
constexpr int kChapters = 7;
constexpr int kParts = 8;

// The sheets the game starts: the story parts of the table, and the side
// stories the map's shop spot starts after parts 0 … 6.
std::vector<String> GameSheets() {
  std::vector<String> names;
  for (int chapter = 0; chapter < kChapters; ++chapter) {
    for (int part = 0; part < kParts; ++part) {
      names.push_back(data::ScenarioFileTable[chapter][part]);
      // Side stories exist after parts 0 to 6 only, so each chapter gives 8 + 7 = 15 names, 105 in
      // all.
      if (part + 1 < kParts) {
        const std::string name(data::ScenarioFileTable[chapter][part].View());
        // Drops the last four bytes, the extension, and appends "+.csv", so "s01.csv" becomes
        // "s01+.csv".
        names.push_back(String::FromBytes(name.substr(0, name.size() - 4) + "+.csv"));
      }
    }
  }
  return names;
}

size_t Count(std::string_view text, std::string_view mark) {
  size_t n = 0;
  // Non-overlapping matches: the search resumes after the whole mark.
  for (size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + mark.size())) ++n;
  return n;
}

class StorySheets : public testsupport::HeadlessTest {
protected:
  static void SetUpTestSuite() {
    folder_ = new testsupport::TempDir;
    const std::string command = std::string("'") + MAKE_DATASET_PATH + "' data";
    // The data set is generated once per suite; each test then reads it from the data folder.
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    // Sheets, packs and loose files are all reached by paths relative to the data folder.
    std::filesystem::current_path(folder_->Path() / "data");
    packs_ = platform::MakeDefaultPackSet();
    platform::LoadPackConfig(packs_);
    // Installs packs_ for the whole process; TearDown removes it before packs_ is destroyed with
    // the fixture.
    platform::SetPacks(&packs_);
    story::RegisterTagCommands(registry_);
    // The loader's picture callback returns null for every name, so only the animations and their
    // labels are loaded.
    ASSERT_TRUE(gui::LoadAnimationFile(SJ("アニメーション.lao"), animations_, [](const String&) { return nullptr; }));
  }
  void TearDown() override {
    platform::SetPacks(nullptr);
    std::filesystem::current_path(folder_->Path());
    testsupport::HeadlessTest::TearDown();
  }

  bool HasFile(const char* kind, const String& name) const {
    // Pictures and sounds are checked as loose files under img, se, voice and bgm in the data
    // folder.
    return std::filesystem::is_regular_file(std::filesystem::current_path() / kind / utility::ToUtf8(name));
  }
  // What in one line would not play; empty when all does.
  std::vector<std::string> Faults(const story::ScenarioLine& line) {
    std::vector<std::string> faults;
    if (!line.GetTag().IsEmpty()) {
      tesk::ScriptParser parser;
      parser.SetText(line.GetTag().View());
      try {
        parser.BuildTagTree(nullptr);
        // A tag is known only if it parses and its first open scope names a registered command. A
        // parse error throws and is reported as a bad tag instead.
        if (parser.OpenScopes().empty() || !registry_.IsRegistered(parser.OpenScopes().front()->name)) {
          faults.push_back("unknown tag " + utility::ToUtf8(line.GetTag()));
        }
      } catch (...) {
        faults.push_back("bad tag " + utility::ToUtf8(line.GetTag()));
      }
    }
    const std::string_view text = line.GetText().View();
    const std::string bar = testsupport::Sjis("｜");
    // The ｜ marks must come in pairs, and every 《 needs a 》. The marks are counted in SJIS bytes,
    // which matches how the line's text is held.
    if (Count(text, bar) % 2 != 0 || Count(text, testsupport::Sjis("《")) != Count(text, testsupport::Sjis("》"))) {
      faults.push_back("open ruby in " + utility::ToUtf8(line.GetText()));
    }
    if (!line.GetAnimationLabel().IsEmpty()) {
      const auto found = animations_.find(line.GetAnimationName());
      // The animation must exist by name, and its player must also hold the label.
      if (found == animations_.end() || !found->second.GetPlayer().FindLabel(line.GetAnimationLabel())) {
        faults.push_back("no animation " + utility::ToUtf8(line.GetAnimationName()) + " / " +
                         utility::ToUtf8(line.GetAnimationLabel()));
      }
    }
    auto need = [&](const char* kind, const String& name) {
      // Entries that clear a layer or a sound name no file, so they are not looked up.
      if (!name.IsEmpty() && !story::ScenarioPlayer::IsClearEntry(name) && !HasFile(kind, name)) {
        faults.push_back(std::string("no ") + kind + "/" + utility::ToUtf8(name));
      }
    };
    for (int layer = 0; layer < story::ScenarioLine::kLayers; ++layer) need("img", line.GetLayerPicture(layer));
    need("se", line.GetSoundEffect());
    need("voice", line.GetVoice());
    need("bgm", line.GetMusic());
    return faults;
  }

  static inline testsupport::TempDir* folder_ = nullptr;
  platform::PackSet packs_;
  story::CommandRegistry registry_;
  gui::AnimationTable animations_;
};

TEST_F(StorySheets, EverySheetTheGameStartsLoadsAndPlaysOnTheDataSet) {
  const std::vector<String> sheets = GameSheets();
  ASSERT_EQ(sheets.size(), size_t{kChapters * kParts + kChapters * (kParts - 1)});
  story::ScenarioPlayer player;
  for (const String& name : sheets) {
    SCOPED_TRACE(utility::ToUtf8(name));
    // ASSERT ends the test at the first sheet that fails to load, since its lines would be stale.
    ASSERT_TRUE(player.LoadScript(name));
    EXPECT_GE(player.GetLineCount(), 3);
    for (int i = 0; i < player.GetLineCount(); ++i) {
      // Checks the lines the player loaded into the global story::ScenarioLines. Reports use i +
      // 1, counting lines from 1.
      for (const std::string& fault : Faults(story::ScenarioLines[static_cast<size_t>(i)])) {
        ADD_FAILURE() << "line " << i + 1 << ": " << fault;
      }
    }
  }
  // Problems met while loading are shown as message boxes, so any left after every sheet is a
  // failure.
  EXPECT_TRUE(testsupport::MessageBoxes().Take().empty());
}

// The main parts before the last have a battle; the first keeps its battle line.
TEST_F(StorySheets, StoryPartsBeforeTheLastFightABattle) {
  story::ScenarioPlayer player;
  for (int chapter = 0; chapter < kChapters; ++chapter) {
    for (int part = 0; part < kParts; ++part) {
      const String& name = data::ScenarioFileTable[chapter][part];
      SCOPED_TRACE(utility::ToUtf8(name));
      ASSERT_TRUE(player.LoadScript(name));
      int battles = 0;
      for (int i = 0; i < player.GetLineCount(); ++i) {
        // The trailing space matches only the battle tag itself, not longer tag names that begin
        // with "battle".
        battles += story::ScenarioLines[static_cast<size_t>(i)].GetTag().View().starts_with("<battle ") ? 1 : 0;
      }
      // Parts 0 to 6 each hold exactly one battle tag; part 7 holds none.
      EXPECT_EQ(battles, part < 7 ? 1 : 0);
    }
  }
}

}  // namespace
