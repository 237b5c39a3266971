// The controls on their own: slider arithmetic, the looks a button and a
// check box show, and the restarts that must not happen.
#include "engine/gui/button.h"
#include "engine/gui/label_sprite.h"
#include "engine/gui/sliderbar.h"
#include "engine/gui/widget_focus.h"
#include "tests/engine/gui/gui_test_scene.h"
#include "engine/platform/dx_graphics.h"
#include "tests/support/test_support.h"

namespace gui {
namespace {

using testing::DrawnTags;
using testing::TestScene;

class WidgetsTest : public testsupport::HeadlessTest {
protected:
  // Hover focus is global; resetting it at both ends keeps a hovered widget from one test out of
  // the next.
  void SetUp() override {
    SetSpritePieceSink(&sink);
    platform::SetFrameTime(0);
    ResetWidgetFocus();
  }
  void TearDown() override {
    ResetWidgetFocus();
    SetSpritePieceSink(nullptr);
    HeadlessTest::TearDown();
  }
  testing::RecordingSink sink;
};

TEST_F(WidgetsTest, SliderFollowsTheMouseAndItsValue) {
  TestScene scene;  // bar 200 wide at x 310 on screen
  Sliderbar& slider = scene.slider;
  // The width of the fill track's first piece is the filled share of the 200-pixel bar.
  const auto fill = [&] { return slider.GetFillLook().GetTracks()[0].GetPieceRect(0).width; };
  slider.SetValue(0.0, -3600.0, 0.0);
  struct Drag {
    int x;
    double value;
    int width;
  };
  // Width is x - 310 held to 0..200, and value is -3600 + width x 18. So x 360 gives width 50 and
  // value -2700, and x 311 gives width 1 and value -3582.
  const Drag drags[] = {{360, -2700.0, 50}, {309, -3600.0, 0}, {310, -3600.0, 0}, {311, -3582.0, 1},
                        {509, -18.0, 199},  {510, 0.0, 200},   {900, 0.0, 200},   {-20, -3600.0, 0}};
  for (const Drag& d : drags) {
    slider.DragTo({d.x, 999});  // the vertical position plays no part
    EXPECT_DOUBLE_EQ(slider.GetValue(), d.value) << "x " << d.x;
    EXPECT_EQ(fill(), d.width) << "x " << d.x;
  }

  struct Set {
    double value;
    int width;  // -1: unchanged
  };
  // Width is (value + 3600) / 18, so -1800 gives 100 and -900 gives 150. Values at or below -3600
  // give 0, while values at or above 0 keep the previous width. GetValue returns the value as set,
  // even when it is out of range.
  const Set sets[] = {{-1800.0, 100}, {-3600.0, 0}, {-5000.0, 0}, {-900.0, 150}, {0.0, -1}, {100.0, -1}};
  for (const Set& s : sets) {
    const int before = fill();
    slider.SetValue(s.value, -3600.0, 0.0);
    EXPECT_EQ(fill(), s.width < 0 ? before : s.width) << "value " << s.value;
    EXPECT_DOUBLE_EQ(slider.GetValue(), s.value);
  }
  // Low above high: only the ends apply, nothing is divided.
  slider.SetValue(5.0, 10.0, 0.0);
  EXPECT_EQ(fill(), 0);
}

TEST_F(WidgetsTest, LooksByPriority) {
  struct Case {
    const char* what;
    bool enabled;
    bool hovered;
    bool checked;
    bool disabledLook;
    int tag;
  };
  // Looks go by priority: the disabled look when disabled and one exists, then checked, then
  // hovered, then normal. Disabled with no disabled look shows the normal look whatever else
  // holds.
  const Case cases[] = {
      {"plain", true, false, false, false, 4},
      {"hovered", true, true, false, false, 14},
      {"checked beats hovered", true, true, true, false, 24},
      {"disabled without disabled look", false, true, true, false, 4},
      {"disabled look", false, false, true, true, 7},
  };
  for (const Case& c : cases) {
    TestScene scene;
    CCheckBox& box = scene.box;
    if (c.disabledLook) BuildLook(box.GetDisabledLook(), testing::Look(7));
    box.SetEnabled(c.enabled);
    box.SetChecked(c.checked);
    SetHoveredWidget(c.hovered ? &box : nullptr);
    sink.pieces.clear();
    box.FireDraw();
    EXPECT_EQ(DrawnTags(sink), std::vector<int>{c.tag}) << c.what;
  }
  // Hidden: nothing drawn and nothing restarted.
  TestScene scene;
  scene.first.SetVisible(false);
  sink.pieces.clear();
  scene.first.FireDraw();
  EXPECT_TRUE(sink.pieces.empty());
  // RefreshLook reports false for a hidden widget.
  EXPECT_FALSE(scene.first.RefreshLook());
}

TEST_F(WidgetsTest, SameCheckOrLabelAgainDoesNotRestartTheLook) {
  CCheckBox box;
  BuildLook(box.GetCheckLook(), testing::Look(24, {0, 0, 10, 10}, 30));
  box.SetVisible(true);
  box.SetChecked(true);
  box.GetCheckLook().Update(0);
  box.GetCheckLook().Update(33 * 5);
  // Update(0) starts the clock, and 33 x 5 ms then lands on frame 5.
  ASSERT_EQ(box.GetCheckLook().GetPlayer().GetCurrentFrame(), 5);
  box.SetChecked(true);
  // Setting the state the box already has keeps the running frame.
  EXPECT_EQ(box.GetCheckLook().GetPlayer().GetCurrentFrame(), 5);
  box.SetChecked(false);
  box.SetChecked(true);  // a change restarts from frame 0
  EXPECT_EQ(box.GetCheckLook().GetPlayer().GetCurrentFrame(), 0);

  LabelSprite entry;
  LookLayout look = testing::Look(1, {0, 0, 10, 10}, 30);
  look.tracks[0].keys[0].label = "ON";
  look.tracks[0].keys[1].label = "OFF";
  look.tracks[0].keys.push_back({.frameStart = 40});
  look.tracks[0].lastFrame = 50;
  BuildLook(entry.GetNormalLook(), look);
  entry.SetLabel("ON");
  entry.GetNormalLook().Update(0);
  entry.GetNormalLook().Update(33 * 4);
  ASSERT_EQ(entry.GetNormalLook().GetPlayer().GetCurrentFrame(), 4);
  entry.SetLabel("ON");
  EXPECT_EQ(entry.GetNormalLook().GetPlayer().GetCurrentFrame(), 4);
  entry.SetLabel("OFF");
  // A different label jumps to the frame where that label starts, 30 here; the same label again
  // kept frame 4.
  EXPECT_EQ(entry.GetNormalLook().GetPlayer().GetCurrentFrame(), 30);
  EXPECT_EQ(entry.GetLabel(), "OFF");
  EXPECT_EQ(entry.GetKind(), WidgetKind::kSprite);
  EXPECT_EQ(box.GetTypeName(), "CCheckBox");
}

}  // namespace
}  // namespace gui
