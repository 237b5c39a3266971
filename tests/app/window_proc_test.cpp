// The window's events: mouse routing to the active or overlay handler table,
// the wheel, and the close question.
#include <gtest/gtest.h>

#include "app/window_proc.h"
#include "engine/gui/frame_state.h"
#include "engine/platform/close_request.h"
#include "engine/platform/main_window.h"
#include "tests/support/test_support.h"

namespace app {
namespace {

using platform::WindowEventKind;

struct Call {
  const gui::Scene* scene;
  size_t slot;
  platform::Point point;
  int delta;
  bool operator==(const Call&) const = default;
};
std::vector<Call> calls;

// Handler slot numbers, as the records name them.
enum : size_t { kMouseDownSlot = 2, kMouseUpSlot, kRightDownSlot, kRightUpSlot, kMouseMoveSlot, kWheelSlot };

template <size_t Slot>
void RecordPoint(gui::Scene& scene, const platform::Point& point) {
  calls.push_back({&scene, Slot, point, 0});
}
void RecordWheel(gui::Scene& scene, int delta) { calls.push_back({&scene, kWheelSlot, {}, delta}); }

class RecordingScene : public gui::Scene {
public:
  explicit RecordingScene(bool withRightUp) {
    SetHandler(&gui::SceneHandlerTable::mouseDown, RecordPoint<kMouseDownSlot>);
    SetHandler(&gui::SceneHandlerTable::mouseUp, RecordPoint<kMouseUpSlot>);
    SetHandler(&gui::SceneHandlerTable::rightDown, RecordPoint<kRightDownSlot>);
    SetHandler(&gui::SceneHandlerTable::rightUp, withRightUp ? RecordPoint<kRightUpSlot> : nullptr);
    SetHandler(&gui::SceneHandlerTable::mouseMove, RecordPoint<kMouseMoveSlot>);
    SetHandler(&gui::SceneHandlerTable::wheel, RecordWheel);
  }
};

class WindowEvents : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    gui::ResetFrameState();
    gui::MakeActive(active);
    overlay.Activate(gui::GetOverlayScene(), gui::GetOverlayHandlers());
    calls.clear();
  }
  void TearDown() override {
    gui::ResetFrameState();
    testsupport::HeadlessTest::TearDown();
  }
  RecordingScene active{true};
  RecordingScene overlay{false};  // the dialog installs no right-up handler
  WindowProc proc;
};

TEST_F(WindowEvents, MouseAndWheelReachTheRightTable) {
  struct Case {
    int dialogState;
    WindowEventKind kind;
    platform::Point point;
    int delta;
    std::vector<Call> expected;
  };
  const gui::Scene* a = &active;
  const gui::Scene* o = &overlay;
  const Case cases[] = {
      {0, WindowEventKind::LeftDown, {10, 20}, 0, {{a, kMouseDownSlot, {10, 20}, 0}}},
      {0, WindowEventKind::LeftUp, {11, 21}, 0, {{a, kMouseUpSlot, {11, 21}, 0}}},
      {0, WindowEventKind::RightDown, {1, 2}, 0, {{a, kRightDownSlot, {1, 2}, 0}}},
      {0, WindowEventKind::RightUp, {3, 4}, 0, {{a, kRightUpSlot, {3, 4}, 0}}},
      // Dragged beyond the left and top edges: negative coordinates reach the scene.
      {0, WindowEventKind::MouseMove, {-35, -2}, 0, {{a, kMouseMoveSlot, {-35, -2}, 0}}},
      {0, WindowEventKind::Wheel, {}, -120, {{a, kWheelSlot, {}, -120}}},
      {0, WindowEventKind::Wheel, {}, 240, {{a, kWheelSlot, {}, 240}}},
      {1, WindowEventKind::LeftDown, {5, 6}, 0, {{o, kMouseDownSlot, {5, 6}, 0}}},
      {1, WindowEventKind::MouseMove, {7, 8}, 0, {{o, kMouseMoveSlot, {7, 8}, 0}}},
      {1, WindowEventKind::RightUp, {7, 8}, 0, {}},  // an empty slot is skipped
      {1, WindowEventKind::Wheel, {}, 120, {}},      // the wheel never goes to the dialog
      {2, WindowEventKind::LeftUp, {9, 9}, 0, {{o, kMouseUpSlot, {9, 9}, 0}}},
      {2, WindowEventKind::Wheel, {}, 120, {}},
  };
  for (const Case& c : cases) {
    calls.clear();
    gui::SetExitDialogState(static_cast<gui::ExitDialogState>(c.dialogState));
    proc.OnWindowEvent({c.kind, c.point, c.delta});
    EXPECT_EQ(calls, c.expected) << "state " << c.dialogState << " kind " << static_cast<int>(c.kind);
  }
}

TEST_F(WindowEvents, CloseAsksOnlyWithoutTheDialogAndClosesOnYes) {
  std::string error;
  auto window = platform::MainWindow::Create("test", error);
  ASSERT_TRUE(window) << error;
  platform::SetMainWindow(window.get());
  auto& boxes = testsupport::MessageBoxes();

  gui::SetExitDialogState(gui::ExitDialogState::kOpen);  // the dialog decides: nothing happens
  proc.OnWindowEvent({WindowEventKind::Close, {}, 0});
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_TRUE(window->IsOpen());

  gui::SetExitDialogState(gui::ExitDialogState::kNone);
  boxes.QueueAnswer(platform::MessageBoxResult::No);
  proc.OnWindowEvent({WindowEventKind::Close, {}, 0});
  auto shown = boxes.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, testsupport::Sjis("終了してもよいですか？"));
  EXPECT_EQ(shown[0].title, testsupport::Sjis("終了確認"));
  EXPECT_TRUE(window->IsOpen());  // No: the game goes on

  proc.OnWindowEvent({WindowEventKind::Close, {}, 0});  // Yes, the default answer
  EXPECT_EQ(boxes.Take().size(), 1u);
  EXPECT_FALSE(window->IsOpen());

  auto second = platform::MainWindow::Create("test", error);
  ASSERT_TRUE(second) << error;
  platform::SetMainWindow(second.get());
  gui::SetExitDialogState(gui::ExitDialogState::kConfirmed);  // confirmed by the dialog: no second question
  proc.OnWindowEvent({WindowEventKind::Close, {}, 0});
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_FALSE(second->IsOpen());

  // A terminating signal closes without asking, the dialog shown or not.
  for (gui::ExitDialogState state : {gui::ExitDialogState::kNone, gui::ExitDialogState::kOpen}) {
    auto third = platform::MainWindow::Create("test", error);
    ASSERT_TRUE(third) << error;
    platform::SetMainWindow(third.get());
    gui::SetExitDialogState(state);
    proc.OnWindowEvent({WindowEventKind::Terminate, {}, 0});
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_FALSE(third->IsOpen()) << "dialog state " << static_cast<int>(state);
  }
  platform::SetMainWindow(nullptr);
}

// The close box pressed again while the close question is open (the window
// posts a close request from inside the box) asks nothing more after No.
TEST_F(WindowEvents, CloseRequestsWhileTheQuestionIsOpenAskNothingMore) {
  struct PressedAgain final : platform::MessageBoxService {
    platform::MessageBoxResult Show(const platform::MessageBoxRequest&) override {
      ++shown;
      platform::PostCloseRequest();
      platform::PostCloseRequest();
      return platform::MessageBoxResult::No;
    }
    int shown = 0;
  } boxes;
  platform::SetMessageBoxService(&boxes);
  proc.OnWindowEvent({WindowEventKind::Close, {}, 0});
  platform::SetMessageBoxService(&testsupport::MessageBoxes());
  EXPECT_EQ(boxes.shown, 1);
  EXPECT_FALSE(platform::HasCloseRequest());

  platform::PostCloseRequest();  // once the question is answered, the close box asks again
  EXPECT_TRUE(platform::TakeCloseRequest());
}

}  // namespace
}  // namespace app
