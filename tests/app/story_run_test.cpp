// The story of a developer start on the generated data set, headless: the
// first story part's sheet plays in the story scene, whose layers,
// character and message window with its text reach the back buffer; an
// injected X press goes on past the pause mark.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/application.h"
#include "app/scene_slots.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/buttons.h"
#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/dx_graphics.h"
#include "game/story/adv_scene.h"
#include "tests/app/app_test_data.h"
#include "tests/support/test_support.h"
#include "tools/dataset/story_data.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/save_writer.h"

namespace app {
namespace {

// A manual clock that runs `onFrame` with the frame's number each time the
// frame loop sleeps on the main thread.
class FrameHookClock final : public platform::Clock {
public:
  explicit FrameHookClock(std::function<void(int)> onFrame) : onFrame_(std::move(onFrame)) {}
  uint32_t TimeMs() override { return clock_.TimeMs(); }
  int64_t Counter() override { return clock_.Counter(); }
  int64_t Frequency() override { return clock_.Frequency(); }
  void SleepMs(uint32_t ms) override {
    clock_.SleepMs(ms);
    if (std::this_thread::get_id() == main_) onFrame_(++frames_);
  }

private:
  platform::ManualClock clock_;
  std::thread::id main_ = std::this_thread::get_id();
  std::function<void(int)> onFrame_;
  int frames_ = 0;
};

struct Screen {
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * 640 + static_cast<size_t>(x)); }
  // Pixels of the rectangle darker than every channel 0x50: the black text.
  int DarkIn(int x0, int y0, int x1, int y1) const {
    int dark = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint32_t p = At(x, y);
        if (((p >> 16) & 0xFF) < 0x50 && ((p >> 8) & 0xFF) < 0x50 && (p & 0xFF) < 0x50) ++dark;
      }
    }
    return dark;
  }
};

bool Near(uint32_t pixel, uint32_t rgb) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF), b = static_cast<int>((rgb >> shift) & 0xFF);
    if (a - b > 8 || b - a > 8) return false;
  }
  return true;
}

TEST(StoryRun, TheFirstStoryPartDrawsItsLayersAndTextAndGoesOnWithX) {
  testsupport::TempDir dir;
  WriteLooseDataSet(dir);
  ASSERT_TRUE(dataset::WriteStoryPictures(dir.Path()));
  ASSERT_TRUE(dataset::WriteFirstStorySheet(dir.Path()));
  ASSERT_TRUE(dataset::WriteSystemPictures(dir.Path()));
  dir.Write("save/save00.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
  dir.Write("debug.ini", "01_00.csv\r\n");

  std::string renderer;
  Screen paused, proceeded;
  story::LineState pausedState{}, proceededState{};
  FrameHookClock clock([&](int frame) {
    Application* app = GetApplication();
    if (frame == 120) {  // about two seconds in: the wipe is over, the text stopped at "@"
      renderer = platform::GetD3DDevice()->RendererName();
      paused.pixels = platform::GetD3DDevice()->ReadBackBuffer();
      pausedState = app->GetScenarioPlayer().GetLineState();
      platform::ButtonEvent x;
      x.command = platform::kCommandX;
      story::AdvScene::OnButton(*app::Get<story::AdvScene>(*app), x);
    } else if (frame == 240) {
      proceeded.pixels = platform::GetD3DDevice()->ReadBackBuffer();
      proceededState = app->GetScenarioPlayer().GetLineState();
      platform::PostCloseRequest();
    }
  });
  platform::SetClock(&clock);
  gui::ResetFrameState();
  platform::TakeCloseRequest();
  {
    Application application;
    SetApplication(&application);
    EXPECT_EQ(application.Run(), 0);
    SetApplication(nullptr);
  }
  platform::SetClock(nullptr);
  const auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u) << boxes[0].text;
  EXPECT_EQ(boxes[0].text, testsupport::Sjis("終了してもよいですか？"));

  ASSERT_EQ(renderer, "software");
  ASSERT_EQ(paused.pixels.size(), 640u * 480u);
  EXPECT_EQ(pausedState, story::LineState::AtPause);
  EXPECT_TRUE(Near(paused.At(500, 200), 0x4F8F4F)) << std::hex << paused.At(500, 200);  // the meadow
  EXPECT_TRUE(Near(paused.At(150, 250), 0xC08060)) << std::hex << paused.At(150, 250);  // the hero
  EXPECT_TRUE(Near(paused.At(300, 460), 0xF0F0E0) || Near(paused.At(300, 460), 0xE2E6D6))
      << std::hex << paused.At(300, 460);  // the message box, slid in to y 380
  // "翠嶺の朝。" in the first line, nothing yet after the pause mark.
  EXPECT_GT(paused.DarkIn(22, 388, 160, 413), 40);
  EXPECT_EQ(paused.DarkIn(170, 388, 400, 413), 0);
  // X went on past the mark: the rest of the line is there.
  ASSERT_EQ(proceeded.pixels.size(), 640u * 480u);
  EXPECT_EQ(proceededState, story::LineState::PageComplete);
  EXPECT_GT(proceeded.DarkIn(170, 388, 400, 413), 40);
}

}  // namespace
}  // namespace app
