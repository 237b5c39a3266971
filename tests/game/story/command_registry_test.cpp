// The command registry: a parsed column runs its first tag's command once;
// script errors, unknown tags and failing commands end in the fixed box and
// the line goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story/command_registry.h"
#include "tests/game/story/story_test_support.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

using storytest::RecordingCommand;
using testsupport::Sjis;

class ThrowingCommand final : public tesk::SCommand {
protected:
  bool Execute() override { throw tesk::script_exception(); }
};

class CommandRegistryTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    registry.Register("wait", storytest::RecordingFactory());
    registry.Register("bgm", storytest::RecordingFactory());
    RecordingCommand::Body() = [this](const tesk::STagScope& tag) {
      runs.push_back(tag.name);
      return tag.attributes.count("block") != 0;
    };
  }
  void TearDown() override {
    RecordingCommand::Body() = nullptr;
    testsupport::HeadlessTest::TearDown();
  }
  // The boxes shown since the last call; each must be the parse-error box.
  size_t TakeScriptErrorBoxes() {
    const auto boxes = testsupport::MessageBoxes().Take();
    for (const auto& box : boxes) {
      EXPECT_EQ(box.title, Sjis("エラーでございます"));
      EXPECT_EQ(box.text, Sjis("スクリプトの解析で例外が発生しました。"));
      EXPECT_EQ(box.buttons, platform::MessageBoxButtons::Ok);
    }
    return boxes.size();
  }
  // One line's tag column as the player runs it: parse, then run.
  bool RunColumn(const char* column) {
    registry.Parse(column);
    return registry.ExecuteNext();
  }

  CommandRegistry registry;
  std::vector<std::string> runs;
};

TEST_F(CommandRegistryTest, ColumnsRunTheirFirstTagOnceOrShowTheBox) {
  struct Case {
    const char* column;
    bool result;
    std::vector<std::string> runs;
    size_t boxes;
  };
  const Case cases[] = {
      {"<wait time=\"500\"/><bgm volume='0'/>", false, {"wait"}, 0},
      {"<!-- music --><bgm volume='-600' block='1'>", true, {"bgm"}, 0},
      {"<!-- only a comment -->", false, {}, 0},
      {"<wait time=500/>", false, {}, 1},
      {"<wait time=\"500/>", false, {}, 1},
      {"</wait>", false, {}, 1},
      {"plain words", false, {}, 1},
      {"words <wait/>", false, {}, 1},  // text before the tag
      {"<Wait/>", false, {}, 1},  // names are case-sensitive: no such command
      {"<shake power='3'/>", false, {}, 1},
  };
  for (const Case& c : cases) {
    runs.clear();
    EXPECT_EQ(RunColumn(c.column), c.result) << c.column;
    EXPECT_EQ(runs, c.runs) << c.column;
    EXPECT_EQ(TakeScriptErrorBoxes(), c.boxes) << c.column;
    EXPECT_EQ(registry.QueuedParsers(), 0u) << c.column;
    // The next line's tag still runs, and nothing is left to run after it.
    runs.clear();
    EXPECT_FALSE(RunColumn("<wait/>")) << c.column;
    EXPECT_EQ(runs, std::vector<std::string>{"wait"}) << c.column;
    EXPECT_FALSE(registry.ExecuteNext());
  }
}

TEST_F(CommandRegistryTest, AFailingCommandShowsTheBoxAndNamesItsTag) {
  registry.Register("boom", boost::intrusive_ptr<tesk::SComFactory>(new tesk::SComFactoryT<ThrowingCommand>));
  EXPECT_FALSE(RunColumn("<boom/>"));
  EXPECT_EQ(TakeScriptErrorBoxes(), 1u);
  EXPECT_EQ(registry.QueuedParsers(), 0u);

  for (const bool withTag : {true, false}) {
    boost::intrusive_ptr<tesk::SCommandBs> command(new ThrowingCommand);
    if (withTag) command->SetTag(boost::shared_ptr<tesk::STagScope>(new tesk::STagScope{"boom", {}, false, {}}));
    try {
      command->Invoke();
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.what(), Sjis(withTag ? "コマンド <boom> の実行中に例外が発生しました"
                                           : "コマンド <unknow> の実行中に例外が発生しました"));
    }
  }
}

TEST(ScriptObjects, CommandsRunTheirBodyOnceAndDieWithTheirLastReference) {
  static int alive = 0;
  static int bodies = 0;
  class Counted final : public tesk::SCommand {
  public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }

  protected:
    bool Execute() override {
      ++bodies;
      return true;
    }
  };
  {
    boost::intrusive_ptr<tesk::SCommandBs> command = tesk::SComFactoryT<Counted>().Create();
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(command->Invoke());
    EXPECT_FALSE(command->Invoke());  // done: the body does not run again
    EXPECT_EQ(bodies, 1);
    boost::intrusive_ptr<refobject> result(command.get());
    command->GetResult(result);
    EXPECT_FALSE(result);
  }
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace story
