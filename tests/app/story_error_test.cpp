// An expression error in the running game: its box, then the normal shutdown
// without the close question, with exit code 0 and "global.dat" written.
#include <gtest/gtest.h>

#include <thread>

#include "app/application.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"

namespace app {
namespace {

using testsupport::Sjis;

// A manual clock that runs an expression column on the main thread once the
// frame loop has slept `frames` times.
class ErrorOnFrameClock final : public platform::Clock {
public:
  explicit ErrorOnFrameClock(int frames) : frames_(frames) {}
  uint32_t TimeMs() override { return clock_.TimeMs(); }
  int64_t Counter() override { return clock_.Counter(); }
  int64_t Frequency() override { return clock_.Frequency(); }
  void SleepMs(uint32_t ms) override {
    clock_.SleepMs(ms);
    if (std::this_thread::get_id() != main_ || --frames_ != 0) return;
    result = GetApplication()->GetScenarioPlayer().EvaluateAssignment(Sjis("count = count / 0").c_str());
  }
  int result = -1;

private:
  platform::ManualClock clock_;
  std::thread::id main_ = std::this_thread::get_id();
  int frames_;
};

TEST(StoryError, EndsTheGameWithoutTheCloseQuestionWithTheSettingsWritten) {
  testsupport::TempDir dir;
  WriteLooseDataSet(dir);
  ErrorOnFrameClock clock(5);
  platform::SetClock(&clock);
  gui::ResetFrameState();
  platform::TakeCloseRequest();
  {
    Application application;
    SetApplication(&application);
    application.GetScenarioPlayer().GlobalVariables() = {{"count", 4}};
    EXPECT_EQ(application.Run(), 0);
    SetApplication(nullptr);
  }
  platform::SetClock(nullptr);

  EXPECT_EQ(clock.result, 1);
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);  // the box said the game ends: nothing is asked after it
  EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
  EXPECT_EQ(boxes[0].text, Sjis("変数管理が不正です。count = count / 0\n"));
  EXPECT_NE(dir.Read("system.log").find("line 1: " + Sjis("0で除算（/）することはできません")), std::string::npos);
  EXPECT_NE(dir.Read("global.dat").find("count=4.000000"), std::string::npos) << dir.Read("global.dat");
}

}  // namespace
}  // namespace app
