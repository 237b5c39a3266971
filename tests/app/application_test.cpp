// The application's whole run (headless, manual clock, recorded boxes), its
// first screen, the developer start and the scene slots.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <thread>

#include "app/application.h"
#include "app/frame.h"
#include "app/global_settings.h"
#include "app/flow/handlers.h"
#include "app/scene_slots.h"
#include "app/settings_file.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/log.h"
#include "engine/platform/main_window.h"
#include "engine/platform/render_device.h"
#include "engine/platform/replacing_write.h"
#include "engine/platform/run_watch.h"
#include "engine/platform/termination.h"
#include "engine/platform/window_message_box.h"
#include "tests/support/allocation_count.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"
#include "tests/app/app_test_data.h"

namespace app {
namespace {

using platform::MessageBoxButtons;
using platform::MessageBoxRequest;
using platform::MessageBoxResult;
using testsupport::LogTexts;
using testsupport::Sjis;

class ApplicationRun : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    platform::SetClock(&clock);
    WriteLooseDataSet(dir);
    gui::ResetFrameState();
    application = std::make_unique<Application>();
    SetApplication(application.get());
    platform::TakeCloseRequest();
  }
  void TearDown() override {
    SetApplication(nullptr);
    application.reset();
    platform::SetClock(nullptr);
    CommandLine() = utility::String();
    testsupport::HeadlessTest::TearDown();
  }

  testsupport::TempDir dir;
  platform::ManualClock clock;
  std::unique_ptr<Application> application;
};

TEST_F(ApplicationRun, LogsStartUpAsksOnCloseAndWritesSettingsOnYes) {
  platform::PostCloseRequest();  // as SIGTERM or the close box would
  EXPECT_EQ(application->Run(), 0);

  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, Sjis("終了確認"));
  EXPECT_EQ(boxes[0].text, Sjis("終了してもよいですか？"));
  EXPECT_EQ(boxes[0].buttons, MessageBoxButtons::YesNo);

  // The start-up lines in order; the survey's lines (which depend on the
  // machine) come between Direct3D and the pack names.
  std::vector<std::string> expected = {Sjis("ファイルバージョン 1.0.0.1"), Sjis("COMの初期化に成功しました。"),
                                       Sjis("Direct3Dの初期化に成功しました。"),
                                       "Text=", "Img=", "SE=", "Voice=", "Bgm=", "Movie=",
                                       Sjis("DirectInputの初期化に成功しました。"),
                                       Sjis("DirectSoundの初期化に成功しました。")};
  std::vector<std::string> texts = LogTexts(dir.Read("system.log"));
  ASSERT_GE(texts.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
            std::vector<std::string>(expected.begin(), expected.begin() + 3));
  std::vector<std::string> tail(texts.end() - 8, texts.end());
  EXPECT_EQ(tail, std::vector<std::string>(expected.begin() + 3, expected.end()));
  EXPECT_GT(texts.size(), expected.size()) << "no survey lines";
  EXPECT_TRUE(dir.Exists("global.dat"));
  EXPECT_EQ(application->GetGameState(), core::GameState::kConfig);
  EXPECT_EQ(app::Get<story::AdvScene>(*application), nullptr);  // shut down
  EXPECT_FALSE(gui::IsBusy());
}

// The frames the settings state has run.
int configFrames = 0;

// Answers No once, then Yes, noting how many frames the settings state has run.
class NoThenYes final : public platform::MessageBoxService {
public:
  MessageBoxResult Show(const MessageBoxRequest&) override {
    frames.push_back(configFrames);
    return frames.size() == 1 ? MessageBoxResult::No : MessageBoxResult::Yes;
  }
  std::vector<int> frames;
};

TEST_F(ApplicationRun, AnsweringNoKeepsTheGameRunning) {
  NoThenYes boxes;
  platform::SetMessageBoxService(&boxes);
  configFrames = 0;
  StateHandlerTable table = GameStateHandlers();
  table[core::StateIndex(core::GameState::kConfig)] = [](int frameMs) {
    if (++configFrames == 1) platform::PostCloseRequest();  // the close box pressed again after No
    UpdateConfigState(frameMs);
  };
  SetStateHandlers(&table);
  platform::PostCloseRequest();
  EXPECT_EQ(application->Run(), 0);
  SetStateHandlers(nullptr);
  platform::SetMessageBoxService(&testsupport::MessageBoxes());
  ASSERT_EQ(boxes.frames.size(), 2u);
  EXPECT_EQ(boxes.frames[0], 0);
  EXPECT_EQ(boxes.frames[1], 1);  // the game ran a frame in between
}

TEST_F(ApplicationRun, ExitConfirmedByTheDialogClosesWithoutAsking) {
  gui::SetExitDialogState(gui::ExitDialogState::kConfirmed);
  platform::PostCloseRequest();
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Count(), 0u);
}

TEST_F(ApplicationRun, NoWindowIsReportedAndEndsWithAFailureCode) {
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_EQ(application->Run(), 1);
  setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  std::string log = dir.Read("system.log");
  EXPECT_NE(log.find("InitDXGraphics SDL_InitSubSystem"), std::string::npos) << log;
  EXPECT_EQ(log.find(Sjis("Direct3Dの初期化に成功しました。")), std::string::npos);
  EXPECT_FALSE(dir.Exists("global.dat"));
}

// Notes what the window had shown when a box came up: the frames the dummy
// driver saved in the working folder (SDL_VIDEO_DUMMY_SAVE_FRAMES); then
// records the box as the tests' service does.
class WindowAtBox final : public platform::MessageBoxService {
public:
  MessageBoxResult Show(const MessageBoxRequest& request) override {
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      framesShown += entry.path().extension() == ".bmp" ? 1 : 0;
    }
    return testsupport::MessageBoxes().Show(request);
  }
  int framesShown = 0;
};

// With no Japanese font the player is told which one is missing, on standard
// error and in a box over the window cleared to black, and the run ends with
// a failure code.
TEST_F(ApplicationRun, NoJapaneseFontIsReportedAndEndsWithAFailureCode) {
  dir.Write("no-fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  const char* previous = std::getenv("FONTCONFIG_FILE");
  const std::string saved = previous ? previous : "";
  setenv("FONTCONFIG_FILE", (dir.Path() / "no-fonts.conf").c_str(), 1);
  setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
  WindowAtBox atBox;
  platform::SetMessageBoxService(&atBox);
  testing::internal::CaptureStderr();
  const int code = application->Run();
  const std::string errors = testing::internal::GetCapturedStderr();
  platform::SetMessageBoxService(&testsupport::MessageBoxes());
  unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
  if (previous) {
    setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  } else {
    unsetenv("FONTCONFIG_FILE");
  }
  EXPECT_EQ(code, 1);
  EXPECT_NE(errors.find("no Japanese font"), std::string::npos) << errors;
  EXPECT_NE(errors.find("fonts-ipafont-gothic"), std::string::npos) << errors;
  const std::vector<MessageBoxRequest> boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
  EXPECT_NE(boxes[0].text.find(Sjis("日本語フォントが見つかりません。")), std::string::npos);
  EXPECT_NE(boxes[0].text.find(Sjis("HG創英ﾌﾟﾚｾﾞﾝｽEB")), std::string::npos);
  // Its first two lines read without a Japanese font, on the desktop's own box.
  const size_t secondEnd = boxes[0].text.find('\n', boxes[0].text.find('\n') + 1);
  ASSERT_NE(secondEnd, std::string::npos) << boxes[0].text;
  const std::string ascii = boxes[0].text.substr(0, secondEnd);
  EXPECT_TRUE(std::all_of(ascii.begin(), ascii.end(), [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); }))
      << ascii;
  EXPECT_NE(ascii.find("Install the Debian package fonts-ipafont-gothic (setup.sh does)"), std::string::npos) << ascii;
  // The standard error line too, up to the face's name.
  const size_t face = errors.find("\"HG");
  ASSERT_NE(face, std::string::npos) << errors;
  EXPECT_TRUE(std::all_of(errors.begin(), errors.begin() + static_cast<ptrdiff_t>(face),
                          [](char c) { return c == '\n' || (c >= 0x20 && c < 0x7F); }))
      << errors;
  // The window showed a frame before the box (its black picture: DXGraphics' own test paints it first).
  EXPECT_GE(atBox.framesShown, 1);
  EXPECT_NE(dir.Read("system.log").find(Sjis("InitDXGraphics フォントエラー")), std::string::npos);
}

// A terminating signal ends the run without the close question, and a
// "global.dat" as a run writes it (script variables included) comes back
// byte for byte, though no scenario player holds the variables yet.
TEST_F(ApplicationRun, TerminationEndsWithoutAskingAndKeepsTheSettingsFile) {
  GlobalSettings settings;
  settings.variables = {{SJ("フラグ1"), 1}, {"score", -2.5}, {"zero", 0}};
  settings.textSpeed = kPresetTextDelay;
  settings.effectCut = 1;
  settings.unread = 1;
  settings.lastSaveNo = 3;
  settings.startSheet = SJ("スタート.csv");
  const std::string file = FormatGlobalSettings(settings);
  dir.Write("global.dat", file);

  platform::PostTerminationRequest();
  EXPECT_EQ(application->Run(), 0);
  EXPECT_EQ(testsupport::MessageBoxes().Count(), 0u);
  EXPECT_FALSE(platform::TakeTerminationRequest());  // taken by the run
  EXPECT_EQ(dir.Read("global.dat"), file);
}

// A box that says the game ends ends it: no close question follows, and
// "global.dat" is written as on every end.
TEST_F(ApplicationRun, AFatalErrorEndsTheRunWithoutTheCloseQuestion) {
  std::filesystem::remove(dir.Path() / "text" / "パラメータ[キャラクタ].csv");
  EXPECT_EQ(application->Run(), 0);
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, Sjis("ファイルが開けませんでしたので終了します。\n./text/パラメータ[キャラクタ].csv"));
  for (const auto& box : boxes) EXPECT_NE(box.text, Sjis("終了してもよいですか？"));
  EXPECT_TRUE(dir.Exists("global.dat"));
}

// The close question drawn in the window: a quit signal closes it with its
// default answer and the run ends at once, writing "global.dat". Timed from
// the signal on (the start-up before it is no part of this) against the
// bound only a hang reaches.
TEST_F(ApplicationRun, AQuitSignalClosesTheCloseQuestionShownInTheWindow) {
  platform::WindowMessageBox boxes(true);
  platform::SetMessageBoxService(&boxes);
  int shown = 0;
  std::chrono::steady_clock::time_point signalled;
  boxes.SetShownHook([&](const std::vector<uint32_t>&) {
    if (shown++ > 0) return;
    signalled = std::chrono::steady_clock::now();
    platform::PostTerminationRequest();  // what the signal handler does
  });
  platform::PostCloseRequest();
  EXPECT_EQ(application->Run(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, testsupport::kEventWait);
  platform::SetMessageBoxService(&testsupport::MessageBoxes());
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(dir.Exists("global.dat"));
  platform::TakeTerminationRequest();  // the closed window left it untaken
}

// Notes each write of "global.dat" and whether the window was still open
// then (passes the writes on).
class SettingsWrites final : public platform::ReplacingWriteSteps {
public:
  SettingsWrites() { platform::SetReplacingWriteSteps(this); }
  ~SettingsWrites() override { platform::SetReplacingWriteSteps(nullptr); }
  bool Rename(const char* from, const char* to) override {
    if (std::filesystem::path(to).filename() == "global.dat") {
      platform::MainWindow* window = platform::GetMainWindow();
      windowOpen.push_back(window != nullptr && window->IsOpen());
    }
    return ReplacingWriteSteps::Rename(from, to);
  }
  std::vector<bool> windowOpen;
};

// Every end writes the settings once, before it closes the window: closing
// it can wait on a display that no longer answers.
TEST_F(ApplicationRun, EveryEndWritesTheSettingsOnceBeforeTheWindowCloses) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"termination request", [] { platform::PostTerminationRequest(); }},
      {"close question's Yes", [] { platform::PostCloseRequest(); }},
      {"exit dialog's Yes",
       [] {
         gui::SetExitDialogState(gui::ExitDialogState::kConfirmed);
         platform::PostCloseRequest();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetApplication(nullptr);
    gui::ResetFrameState();
    application = std::make_unique<Application>();
    SetApplication(application.get());
    SettingsWrites writes;
    c.end();
    EXPECT_EQ(application->Run(), 0);
    EXPECT_EQ(writes.windowOpen, std::vector<bool>{true});
    testsupport::MessageBoxes().Take();
  }
}

class ApplicationRunDeath : public ApplicationRun {
protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ApplicationRun::SetUp();
  }
};

// Says on standard error what each write of "global.dat" holds.
class SayingWrites final : public platform::ReplacingWriteSteps {
public:
  SayingWrites() { platform::SetReplacingWriteSteps(this); }
  ~SayingWrites() override { platform::SetReplacingWriteSteps(nullptr); }
  long Write(int fd, std::string_view bytes) override {
    if (bytes.find("startsheet=") != std::string_view::npos) {
      std::fprintf(stderr, "global.dat written: %.*s\n", static_cast<int>(bytes.size()), bytes.data());
    }
    return ReplacingWriteSteps::Write(fd, bytes);
  }
};

// A display lost while the game starts ends it writing nothing, also once
// the settings are read: the application is still being built, and the
// watch's thread that notices the loss must not read it.
TEST_F(ApplicationRunDeath, ADisplayLostDuringStartUpEndsWritingNothing) {
  // The fatal error's box holds start-up after the settings were read.
  std::filesystem::remove(dir.Path() / "text" / "パラメータ[キャラクタ].csv");
  struct LosingBox final : platform::MessageBoxService {
    MessageBoxResult Show(const MessageBoxRequest&) override {
      platform::SetDisplayLostQuery([] { return true; });
      std::this_thread::sleep_for(std::chrono::seconds(60));
      std::fputs("the watch did not end the process\n", stderr);
      std::_Exit(91);
    }
  };
  EXPECT_EXIT(
      {
        platform::RunWatch watch;
        LosingBox box;
        platform::SetMessageBoxService(&box);
        SayingWrites writes;
        application->Run();
      },
      ::testing::ExitedWithCode(platform::kDisplayLostExitCode),
      ::testing::AllOf(::testing::HasSubstr(platform::kDisplayLostLine),
                       ::testing::Not(::testing::HasSubstr("global.dat written"))));
}

// The main loop held with a request it has not taken: the watch writes the
// settings as they were at the last frame, not as start-up left them.
TEST_F(ApplicationRunDeath, AHeldMainLoopEndsWritingTheSettingsOfTheLastFrame) {
  EXPECT_EXIT(
      {
        platform::RunWatch watch({.running = std::chrono::milliseconds(200)});
        StateHandlerTable table = GameStateHandlers();
        static int frames = 0;
        table[core::StateIndex(core::GameState::kConfig)] = [](int frameMs) {
          UpdateConfigState(frameMs);
          if (++frames == 1) {
            GetApplication()->SetLastSaveNo(5);
            return;
          }
          platform::PostTerminationRequest();
          std::this_thread::sleep_for(std::chrono::seconds(60));
          std::fputs("the watch did not end the process\n", stderr);
          std::_Exit(91);
        };
        SetStateHandlers(&table);
        SayingWrites writes;
        application->Run();
      },
      ::testing::ExitedWithCode(0), "global.dat written: .*lastsaveno=5");
}

// A display lost once the end has begun (here once the run has released
// everything) writes nothing more: the end wrote the settings, and what is
// left of the application would write them wrong (no story scene: text
// speed 0).
TEST_F(ApplicationRunDeath, ADisplayLostAfterTheEndBeganWritesNothingMore) {
  EXPECT_EXIT(
      {
        SayingWrites writes;
        platform::PostTerminationRequest();
        application->Run();
        platform::EndForLostDisplay();
      },
      ::testing::ExitedWithCode(platform::kDisplayLostExitCode),
      ::testing::AllOf(::testing::HasSubstr("global.dat written"),
                       ::testing::Not(::testing::ContainsRegex("global.dat written.*global.dat written")),
                       ::testing::Not(::testing::HasSubstr("textspeed=0.000000"))));
}

// A settings file bloated with variables nobody holds keeps only the first
// 64 KiB of their lines, in file order, and says so in the log; volumes
// outside silence and full come back clamped in the file written at exit.
TEST_F(ApplicationRun, SettingsFileKeepsABoundedShareOfUnknownVariablesAndClampsVolumes) {
  std::string file = "1.00\r\n";
  for (int i = 0; i < 80000; ++i) file += "v" + std::to_string(i) + "=1\r\n";
  file += "v0=7\r\nvariable end\r\nvolumeBGM=2147483647\r\nvolumeVoice=-2147483648\r\nvolumeSE=-100\r\n";
  dir.Write("global.dat", file);
  platform::OpenLog("system.log");
  ASSERT_TRUE(LoadGlobalSettings());
  ASSERT_TRUE(SaveGlobalSettings());
  platform::CloseLog();

  const std::vector<GlobalVariable>& kept = KeptGlobalVariables();
  ASSERT_GT(kept.size(), 1000u);
  ASSERT_LT(kept.size(), 80000u);
  for (size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i].name.Bytes(), "v" + std::to_string(i));
  EXPECT_EQ(kept[0].value, 7);  // the later value, in the first line's place
  const std::string written = dir.Read("global.dat");
  EXPECT_LT(written.size(), 80u * 1024u);
  EXPECT_NE(written.find("\r\nvolumeBGM=0\r\nvolumeVoice=-9600\r\nvolumeSE=-100\r\n"), std::string::npos);
  const std::vector<std::string> log = LogTexts(dir.Read("system.log"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], Sjis("global.dat の変数が多すぎます。読み捨てた行: ") + std::to_string(80000 - kept.size()));
}

// Each frame the run watch's copy of the settings is checked against the
// application's: on a still screen, with global variables both held by the
// player and kept from the file, gathering them again allocates nothing.
TEST_F(ApplicationRun, GatheringUnchangedSettingsAllocatesNothing) {
  std::string file = "1.00\r\n";
  for (int i = 0; i < 200; ++i) file += "a long kept variable name " + std::to_string(i) + "=1\r\n";
  dir.Write("global.dat", file + "variable end\r\nlastsaveno=3\r\n");
  ASSERT_TRUE(LoadGlobalSettings());
  story::ScriptVariable held;
  held.name = utility::String::FromBytes(Sjis("プレイヤーの変数"));
  held.value = 2;
  application->GetScenarioPlayer().GlobalVariables().push_back(held);
  const GlobalSettings current = CurrentGlobalSettings();
  GlobalSettings gathered;
  GatherGlobalSettings(gathered);
  testsupport::AllocationCount count;
  GatherGlobalSettings(gathered);
  const bool same = gathered == current;
  const long allocations = count.Allocations();
  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(same);
  EXPECT_EQ(current.variables.size(), 201u);
  EXPECT_EQ(current.lastSaveNo, 3);
}

struct DebugStartCase {
  const char* name;
  const char* file;        // nullptr: no debug.ini
  const char* commandLine;
  core::GameState gameState;
  const char* started;     // scenario started ("" none)
  int chapter;
  int part;
};
void PrintTo(const DebugStartCase& c, std::ostream* os) { *os << c.name; }

class StartGame : public ApplicationRun, public ::testing::WithParamInterface<DebugStartCase> {};

TEST_P(StartGame, OpensTheFirstScreen) {
  const DebugStartCase& c = GetParam();
  if (c.file) dir.Write("debug.ini", c.file);
  CommandLine() = c.commandLine;
  application->GetGameData().SetChapter(5);  // as an autosave would leave it
  application->GetGameData().SetPart(4);
  application->SetGameState(core::GameState::kStory);
  application->RecreateAdvScene();
  // The sheet to start: a header and no lines, which ends at once.
  if (*c.started != '\0') dir.Write(std::string("text/") + c.started, "sheet,0,0\r\n");
  application->StartGame();

  EXPECT_FALSE(dir.Exists("debug.ini"));
  EXPECT_EQ(application->GetGameState(), c.gameState);
  EXPECT_EQ(application->IsDebugStart(), c.file != nullptr);
  EXPECT_EQ(application->GetScenarioPlayer().GetStartedScenario(), utility::String(c.started));
  if (c.file != nullptr && *c.started == '\0') {
    // No sheet name: the missing file is reported and nothing plays.
    ASSERT_EQ(testsupport::MessageBoxes().Take().size(), 1u);
  } else {
    EXPECT_EQ(application->GetScenarioPlayer().GetLineState(), story::LineState::Idle);
  }
  EXPECT_EQ(application->GetGameData().GetChapter(), c.chapter);
  EXPECT_EQ(application->GetGameData().GetPart(), c.part);
  if (c.file) {
    EXPECT_EQ(*gui::GetActiveScene(), app::Get<story::AdvScene>(*application));
    EXPECT_NE(app::Get<battle::BattleScene>(*application), nullptr);
    EXPECT_TRUE(app::Get<story::AdvScene>(*application)->GetEntryTransition());
    EXPECT_EQ(app::Get<frontend::ConfigScene>(*application), nullptr);
  } else {
    ASSERT_NE(app::Get<frontend::ConfigScene>(*application), nullptr);
    EXPECT_EQ(*gui::GetActiveScene(), app::Get<frontend::ConfigScene>(*application));
  }
  application->Shutdown();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartGame,
    ::testing::Values(DebugStartCase{"normal", nullptr, "02_00.csv", core::GameState::kConfig, "", 5, 4},
                      DebugStartCase{"crlf", "01_00.csv\r\nrest\r\n", "", core::GameState::kStory, "01_00.csv", 0, 0},
                      DebugStartCase{"lf", "03_02.csv\n", "", core::GameState::kStory, "03_02.csv", 2, 2},
                      DebugStartCase{"noLineBreak", "04_05.csv", "", core::GameState::kStory, "04_05.csv", 3, 5},
                      DebugStartCase{"commandLine", "01_00.csv\n", "07_01.csv", core::GameState::kStory, "07_01.csv", 0, 0},
                      DebugStartCase{"shortName", "a.csv\n", "", core::GameState::kStory, "a.csv", 5, 4},
                      DebugStartCase{"empty", "", "", core::GameState::kStory, "", 5, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationRun, ShutdownFreesAnyMixOfSlotsAndRecreateReplaces) {
  application->RecreateCampScene();
  app::Get<camp::CampScene>(*application)->SetState(camp::CampState::kToShop);
  application->RecreateCampScene();
  EXPECT_NE(app::Get<camp::CampScene>(*application)->GetState(), static_cast<int>(camp::CampState::kToShop));  // a fresh object
  application->RecreateMapScene();
  application->RecreateExitConfirmDialog();
  application->RecreateAdvScene();
  application->FreeMapScene();
  application->FreeMapScene();  // freeing an empty slot does nothing
  EXPECT_EQ(app::Get<map::MapScene>(*application), nullptr);
  application->Shutdown();
  EXPECT_EQ(app::Get<camp::CampScene>(*application), nullptr);
  EXPECT_EQ(app::Get<gui::ExitConfirmDialog>(*application), nullptr);
  EXPECT_EQ(app::Get<story::AdvScene>(*application), nullptr);
  application->Shutdown();  // and again with every slot empty
}

TEST_F(ApplicationRun, ConstructorValues) {
  EXPECT_EQ(application->GetTextPack().fileName, utility::String("text.dat"));
  EXPECT_EQ(application->GetMoviePack().fileName, utility::String("movie.dat"));
  EXPECT_EQ(application->GetStartSheet(), utility::String(Sjis("スタート.csv").c_str()));
  EXPECT_EQ(application->GetLastSaveNo(), -1);
  EXPECT_TRUE(gui::IsBusy());
  EXPECT_EQ(WindowTitle(), utility::String(Sjis("翠嶺奇譚　～宵霞夢譚～").c_str()));
}

}  // namespace
}  // namespace app
