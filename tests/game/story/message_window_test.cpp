#include "game/story/message_window.h"

#include <gtest/gtest.h>

#include "engine/platform/clock.h"
#include "tests/engine/gui/software_screen.h"
#include "tests/game/story/fake_story_host.h"
#include "tests/support/test_support.h"

namespace story {
namespace {

utility::String S(const std::string& utf8) { return utility::String::FromBytes(testsupport::Sjis(utf8)); }

TEST(MessageWindowTiming, WaitsThreeDelaysPerCharacter) {
  platform::ManualClock clock;
  platform::SetClock(&clock);
  MessageWindow window;
  EXPECT_DOUBLE_EQ(window.GetWaitTime(), 0.03);

  window.ResumeTimer();
  clock.AdvanceMs(100);
  window.ResumeTimer();  // already running: keeps counting
  EXPECT_DOUBLE_EQ(window.GetElapsed(), 0.1);

  window.StartWait();
  EXPECT_DOUBLE_EQ(window.GetWaitTime(), 0.03);
  EXPECT_DOUBLE_EQ(window.GetElapsed(), 0.0);
  window.AddWait(0.75);
  EXPECT_DOUBLE_EQ(window.GetWaitTime(), 0.81);

  // Automatic mode waits three auto delays and restarts its page clock.
  clock.AdvanceMs(40);
  window.SetAutoMode(true);
  EXPECT_TRUE(window.GetAutoMode());
  EXPECT_DOUBLE_EQ(window.GetWaitTime(), 0.15);
  EXPECT_DOUBLE_EQ(window.GetAutoStopwatch().GetElapsedSeconds(), 0.0);
  window.AddWait(0);
  EXPECT_DOUBLE_EQ(window.GetWaitTime(), 0.3);
  window.SetAutoMode(false);
  EXPECT_DOUBLE_EQ(window.GetWaitTime(), 0.03);
}

// The window's text drawn on the software renderer over a white screen.
class MessageWindowDrawTest : public gui::testing::SoftwareScreenTest {
protected:
  void SetUp() override {
    SoftwareScreenTest::SetUp();
    font = platform::GlyphFont::Create(testsupport::Sjis("HG創英ﾌﾟﾚｾﾞﾝｽEB"), 23);
    ASSERT_TRUE(font) << "no Japanese face installed";
    window.SetHost(&host);
    window.GetMotion().GetAnimation().SetPieceDest({100, 300, 0, 0});
  }
  // Lays `text` out on display line `i` and reveals `revealed` bytes of it.
  void Put(int i, const std::string& text, int revealed) {
    window.GetLine(i).SetText(S(text), true, font.get());
    window.GetLine(i).SetRevealed(revealed);
  }
  std::vector<uint32_t> DrawFrame(int ms) {
    device->Clear(0xFFFFFFFFu);
    device->Sprite().Begin();
    window.Draw(ms);
    device->Sprite().End();
    return device->ReadBackBuffer();
  }
  // The middle of a "■" drawn with its cell's top left at the pen.
  gui::testing::Probe Middle(int penX, int penY, uint32_t argb) const {
    return {penX + advance / 2, penY + 11, argb};
  }
  static uint32_t Grey(int v) { return 0xFF000000u | uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v); }

  std::unique_ptr<platform::GlyphFont> font;
  testing::FakeStoryHost host;
  MessageWindow window;
  int advance = 0;
};

TEST_F(MessageWindowDrawTest, GlyphsFadeInAtTheOriginAndLineSpacing) {
  Put(0, "■", 2);
  Put(1, "@■", 3);  // the mark takes no room
  Put(2, "■", 0);   // not revealed yet
  advance = window.GetLine(0).GetGlyphs()[0].advance;
  const int x = 100 + 22, y = 300 + 8;

  // 16 ms into the fade: alpha 16 / 500 x 255 = 8, times the window's 255 / 256.
  std::vector<uint32_t> screen = DrawFrame(16);
  EXPECT_EQ(window.GetLine(0).GetGlyphs()[0].colour.alpha, 8);
  gui::testing::ExpectPixels(screen, {Middle(x, y, Grey(255 - 7)), Middle(x, y + 25, Grey(255 - 7)),
                                      Middle(x, y + 50, Grey(255))});

  screen = DrawFrame(484);
  EXPECT_FALSE(window.GetLine(0).GetGlyphs()[0].flag) << "the fade has ended at 500 ms";
  EXPECT_EQ(window.GetLine(0).GetGlyphs()[0].colour.alpha, 255);
  gui::testing::ExpectPixels(screen, {Middle(x, y, Grey(1)), Middle(x, y + 25, Grey(1)), Middle(x, y + 50, Grey(255)),
                                      {x + advance + 2, y + 11, Grey(255)}},
                             3);
}

TEST_F(MessageWindowDrawTest, SkipBacklogAndHiddenWindow) {
  Put(0, "■", 2);
  advance = window.GetLine(0).GetGlyphs()[0].advance;
  const int x = 122, y = 308;

  host.skipMode = true;  // opaque at once
  gui::testing::ExpectPixels(DrawFrame(16), {Middle(x, y, Grey(1))}, 3);

  // The first track of the window's look moves the text and fades it with
  // the window: 255 x (128 x 255 / 256) / 256 = 126.
  window.GetNormalLook().GetTracks().emplace_back();
  window.GetNormalLook().GetTracks()[0].SetPieceDest({40, 30, 0, 0});
  window.GetNormalLook().GetTracks()[0].SetColor({128, 255, 255, 255});
  gui::testing::ExpectPixels(DrawFrame(16), {Middle(x, y, Grey(255)), Middle(x + 40, y + 30, Grey(255 - 126))}, 3);
  window.GetNormalLook().GetTracks().clear();

  // The backlog view draws the backlog's page in its own colour, all of it.
  host.gameState = 4;  // the backlog shown
  TextPage page;
  page.SetLine(1, S("■"));
  window.GetBacklog().Push(page);
  window.GetBacklog().ShowPage(0, font.get());
  gui::testing::ExpectPixels(DrawFrame(16), {Middle(x, y, Grey(255)), Middle(x, y + 25, 0xFF975B1Au)}, 3);

  window.SetVisible(false);
  gui::testing::ExpectPixels(DrawFrame(16), {Middle(x, y + 25, Grey(255))});
  host.gameState = 3;
  gui::testing::ExpectPixels(DrawFrame(16), {Middle(x, y, Grey(255))});
}

}  // namespace
}  // namespace story
