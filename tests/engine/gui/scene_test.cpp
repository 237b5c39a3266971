// The scene base: drawing order, the hit test, hover, click, capture and
// slider drags through the default handlers, and activation.
#include "engine/gui/scene.h"

#include <array>
#include <memory>

#include "engine/gui/frame_state.h"
#include "engine/gui/widget_focus.h"
#include "engine/platform/clock.h"
#include "tests/engine/gui/gui_test_scene.h"
#include "engine/platform/dx_graphics.h"
#include "tests/support/test_support.h"

namespace gui {
namespace {

using testing::DrawnTags;
using testing::TestScene;

struct Events {
  std::vector<std::string> log;
};

void Move(Scene& scene, platform::Point p) { CallHandler(scene.Handlers(), &SceneHandlerTable::mouseMove, &scene, p); }
void Down(Scene& scene, platform::Point p) { CallHandler(scene.Handlers(), &SceneHandlerTable::mouseDown, &scene, p); }
void Up(Scene& scene, platform::Point p) { CallHandler(scene.Handlers(), &SceneHandlerTable::mouseUp, &scene, p); }

class SceneTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    SetSpritePieceSink(&sink);
    platform::SetFrameTime(0);
    platform::SetClock(&clock);
    ResetFrameState();
    SetBusy(false);
    ResetWidgetFocus();
  }
  void TearDown() override {
    ResetWidgetFocus();
    ResetFrameState();
    platform::SetClock(nullptr);
    SetSpritePieceSink(nullptr);
    HeadlessTest::TearDown();
  }
  // Every click, press and move callback of the scene's controls writes "<event> <name>".
  struct Listener {
    const Sprite* sprite = nullptr;
    void OnClick(const platform::Point&) { Log("click "); }
    void OnDown(const platform::Point&) { Log("down "); }
    void Log(const char* event) { events.log.push_back(event + std::string(sprite->GetName().View())); }
  };
  void Listen(TestScene& scene) {
    size_t i = 0;
    for (Sprite* s : std::initializer_list<Sprite*>{&scene.first, &scene.second, &scene.slider, &scene.box}) {
      listeners[i].sprite = s;
      s->SetClickCallback<&Listener::OnClick>(&listeners[i]);
      s->SetMouseDownCallback<&Listener::OnDown>(&listeners[i]);
      ++i;
    }
  }
  std::array<Listener, 4> listeners;
  static inline Events events;
  testing::RecordingSink sink;
  platform::ManualClock clock{5000};
};

TEST_F(SceneTest, DrawsRegisteredWidgetsLastFirstAndSkipsHiddenOrSuspended) {
  TestScene scene;
  EXPECT_EQ(scene.GetWidgets().size(), 5u);  // the unregistered sprite is left out
  scene.DrawWidgets();
  // Last registered first, so the first registered lies on top; the slider adds its fill after itself.
  EXPECT_EQ(DrawnTags(sink), (std::vector<int>{5, 4, 3, 30, 2, 1}));

  sink.pieces.clear();
  scene.second.SetVisible(false);
  CallHandler(scene.Handlers(), &SceneHandlerTable::draw, &scene);  // the draw slot's default is the same
  EXPECT_EQ(DrawnTags(sink), (std::vector<int>{5, 4, 3, 30, 1}));

  sink.pieces.clear();
  scene.SetSuspended(true);
  scene.DrawWidgets();
  EXPECT_TRUE(sink.pieces.empty());

  // A widget inserted behind another is drawn just below it.
  scene.SetSuspended(false);
  scene.InsertWidgetAfter(&scene.first, &scene.unregistered);
  EXPECT_EQ(scene.GetWidgets()[1], &scene.unregistered);
}

TEST_F(SceneTest, HitTestPicksTheFirstLiveControlUnderTheMouse) {
  struct Case {
    const char* what;
    platform::Point point;
    const char* hovered;  // name, or "" for none
  };
  const Case cases[] = {
      {"inside", {110, 110}, "m_btnFirst"},
      {"right and bottom edges count", {150, 120}, "m_btnFirst"},
      {"just outside", {151, 121}, ""},
      {"overlap: the first registered wins", {145, 110}, "m_btnFirst"},
      {"only the second", {160, 110}, "m_btnSecond"},
      {"slider bar (motion + fill track)", {310, 205}, "m_sldVolume"},
      {"slider sprite outside its bar", {305, 205}, ""},
      {"check box", {120, 320}, "m_cbxOption"},
      {"plain sprite is never hit", {5, 5}, ""},
  };
  for (const Case& c : cases) {
    TestScene scene;
    Move(scene, c.point);
    Widget* hovered = GetHoveredWidget();
    const std::string name = hovered ? std::string(static_cast<Sprite*>(hovered)->GetName().View()) : "";
    EXPECT_EQ(name, c.hovered) << c.what;
    ResetWidgetFocus();
  }

  // Disabled or hidden controls are skipped, so the one below wins.
  TestScene scene;
  scene.first.SetEnabled(false);
  Move(scene, {145, 110});
  EXPECT_EQ(GetHoveredWidget(), &scene.second);
  scene.second.SetVisible(false);
  Move(scene, {145, 110});
  EXPECT_EQ(GetHoveredWidget(), nullptr);

  // A slider yields to a later control that is hit as well.
  TestScene overlap;
  overlap.box.GetMotion().GetAnimation().SetPieceDest({305, 195, 20, 20});
  Move(overlap, {312, 205});
  EXPECT_EQ(GetHoveredWidget(), &overlap.box);
}

TEST_F(SceneTest, HoverChangesRefreshLooksAndRecordActivityOnce) {
  TestScene scene;
  Move(scene, {110, 110});
  EXPECT_EQ(GetLastActivityTime(), 5000);
  scene.DrawWidgets();
  EXPECT_EQ(DrawnTags(sink).back(), 11);  // the hovered button shows its highlight look

  clock.AdvanceMs(100);
  Move(scene, {115, 112});  // same button: nothing to refresh, no activity
  EXPECT_EQ(GetLastActivityTime(), 5000);
  EXPECT_EQ(GetPreviousHoveredWidget(), &scene.first);

  Move(scene, {600, 400});  // to empty space
  EXPECT_EQ(GetLastActivityTime(), 5100);
  sink.pieces.clear();
  scene.DrawWidgets();
  EXPECT_EQ(DrawnTags(sink).back(), 1);

  // A disabled button is not hovered and shows its normal look (it has no disabled look).
  scene.first.SetEnabled(false);
  Move(scene, {110, 110});
  sink.pieces.clear();
  scene.DrawWidgets();
  EXPECT_EQ(DrawnTags(sink).back(), 1);
}

TEST_F(SceneTest, ClickFiresOnTheHoveredControlOnly) {
  TestScene scene;
  Listen(scene);
  events.log.clear();
  Down(scene, {110, 110});  // nothing hovered yet: nothing happens
  Move(scene, {110, 110});
  Down(scene, {110, 110});
  Up(scene, {110, 110});
  scene.first.SetEnabled(false);
  Move(scene, {110, 110});
  Up(scene, {110, 110});  // disabled: never hovered, never clicked
  EXPECT_EQ(events.log, (std::vector<std::string>{"down m_btnFirst", "click m_btnFirst"}));

  events.log.clear();
  scene.SetSuspended(true);
  scene.first.SetEnabled(true);
  Move(scene, {110, 110});
  Up(scene, {110, 110});
  EXPECT_TRUE(events.log.empty());
}

TEST_F(SceneTest, PressedSliderIsCapturedAndDraggedPastItsEnds) {
  TestScene scene;
  Listen(scene);
  events.log.clear();
  scene.slider.SetValue(-1800.0, -3600.0, 0.0);
  Move(scene, {360, 205});
  Down(scene, {360, 205});  // 50 pixels into the bar
  EXPECT_EQ(GetCapturedWidget(), &scene.slider);
  EXPECT_DOUBLE_EQ(scene.slider.GetValue(), -2700.0);
  EXPECT_EQ(events.log, (std::vector<std::string>{"down m_sldVolume"}));  // the callback sees the new value

  // Held: every move drags, wherever the mouse is, and nothing else gets the hover.
  Move(scene, {110, 110});
  EXPECT_EQ(GetHoveredWidget(), &scene.slider);
  EXPECT_DOUBLE_EQ(scene.slider.GetValue(), -3600.0);
  Move(scene, {-35, 900});  // dragged past the window's left edge
  EXPECT_DOUBLE_EQ(scene.slider.GetValue(), -3600.0);
  EXPECT_EQ(scene.slider.GetFillLook().GetTracks()[0].GetPieceRect(0).width, 0);
  Move(scene, {700, 0});
  EXPECT_DOUBLE_EQ(scene.slider.GetValue(), 0.0);
  EXPECT_EQ(scene.slider.GetFillLook().GetTracks()[0].GetPieceRect(0).width, 200);

  Up(scene, {700, 0});  // released over the hovered slider: click, capture ends
  EXPECT_EQ(GetCapturedWidget(), nullptr);
  EXPECT_EQ(events.log.back(), "click m_sldVolume");
  Move(scene, {110, 110});
  EXPECT_EQ(GetHoveredWidget(), &scene.first);
}

TEST_F(SceneTest, AFreedSceneLeavesNoFocusBehind) {
  TestScene other;
  Move(other, {110, 110});
  {
    auto scene = std::make_unique<TestScene>();
    Move(*scene, {360, 205});
    Down(*scene, {360, 205});
    ASSERT_EQ(GetCapturedWidget(), &scene->slider);
    ASSERT_EQ(GetPreviousHoveredWidget(), &other.first);
  }
  EXPECT_EQ(GetHoveredWidget(), nullptr);
  EXPECT_EQ(GetCapturedWidget(), nullptr);
  EXPECT_EQ(GetPreviousHoveredWidget(), &other.first);  // not the freed scene's: kept
}

TEST_F(SceneTest, ActivationCopiesTheTableAndClearsTheFocus) {
  TestScene scene;
  Move(scene, {360, 205});
  Down(scene, {360, 205});
  ASSERT_NE(GetCapturedWidget(), nullptr);
  scene.SetButtonDownHandler([](Scene& s, const platform::ButtonEvent&) { s.SetState(7); });
  scene.Activate(GetActiveScene(), GetActiveHandlers());
  EXPECT_EQ(*GetActiveScene(), &scene);
  EXPECT_EQ(GetHoveredWidget(), nullptr);
  EXPECT_EQ(GetCapturedWidget(), nullptr);
  // A handler set after the activation reaches the table only at the next one.
  scene.SetButtonUpHandler([](Scene& s, const platform::ButtonEvent&) { s.SetState(8); });
  EXPECT_EQ(GetActiveHandlers()->buttonUp, nullptr);
  CallHandler(*GetActiveHandlers(), &SceneHandlerTable::buttonDown, *GetActiveScene(), platform::ButtonEvent{});
  EXPECT_EQ(scene.GetState(), 7);
}

}  // namespace
}  // namespace gui
