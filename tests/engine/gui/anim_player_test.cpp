/*
 * Tests AnimPlayer's timeline: a player is given a last frame and a list of already compiled
 * segments, started with PlayFrom or Start, then moved by Advance with elapsed milliseconds. The
 * cases show 33 ms per frame, time under a frame carried as a remainder, and a single advance of
 * more than 500 ms ignored. Segments stop play, jump and play on, or jump and stop, and coming to
 * rest fires the end callback once. Bad frames and unknown pass modes raise an error box and a
 * close request.
 */
#include "engine/gui/anim_player.h"

#include "engine/platform/close_request.h"
#include "tests/support/test_support.h"

namespace gui {
namespace {

using testsupport::Sjis;
using enum PassMode;

// A timeline of `last` frames with the given segments (already compiled).
AnimPlayer MakePlayer(int last, std::vector<AnimSegment> segments) {
  AnimPlayer player;
  player.SetLastFrame(last);
  player.GetSegments() = std::move(segments);
  return player;
}

struct CallbackLog {
  static int calls;
  // The count is static so a plain function pointer can serve as the end callback; SetUp resets
  // it.
  static void Count(Sprite*) { ++calls; }
};
int CallbackLog::calls = 0;

// A non-null, aligned Sprite pointer made from an integer; it points at no Sprite.
Sprite* FakeOwner() { return reinterpret_cast<Sprite*>(alignof(std::max_align_t)); }

class AnimPlayerTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    CallbackLog::calls = 0;
    // Clears a close request left from an earlier test before the error tests check for their own.
    platform::TakeCloseRequest();
  }
};

struct StepCase {
  const char* name;
  int startFrame;
  std::vector<AnimSegment> segments;
  std::vector<int> steps;  // elapsed ms per Advance
  std::vector<int> frames; // frame after each step
  std::vector<int> remainders;
  bool playingAtEnd;
};

TEST_F(AnimPlayerTest, AdvanceTimeline) {
  // 32 ms stays as remainder, and 1 more makes 33, one frame; 500 ms is 15 frames (495) with 5
  // left, while 501 moves nothing, and with 32 carried, 469 also totals 501 and is dropped, while
  // 468 totals 500.
  const std::vector<StepCase> cases = {
      {"sub-frame time carries over", 0, {{100, PASSMODE_STOP, 0, -1}}, {32, 1, 33}, {0, 1, 2}, {32, 0, 0}, true},
      {"501 ms moves nothing, 500 ms moves 15 frames", 0, {{100, PASSMODE_STOP, 0, -1}}, {501, 500}, {0, 15}, {0, 5}, true},
      {"remainder counts towards the 501 ms rule", 0, {{100, PASSMODE_STOP, 0, -1}}, {32, 469, 468}, {0, 0, 15}, {32, 32, 5}, true},
      {"stop segment reached exactly", 0, {{3, PASSMODE_STOP, 0, -1}}, {99, 33}, {3, 3}, {0, 0}, false},
      {"stop segment passed", 0, {{3, PASSMODE_STOP, 0, -1}}, {330}, {3}, {0}, false},
      {"jump-play carries the left frames from the jump frame", 8, {{10, PASSMODE_JUMPPLAY, 2, 0}}, {165}, {5}, {0}, true},
      {"jump-play loop shorter than one step", 8, {{10, PASSMODE_JUMPPLAY, 2, 0}}, {495}, {7}, {0}, true},
      {"jump-play into a later stop", 0,
       {{5, PASSMODE_JUMPPLAY, 20, 1}, {25, PASSMODE_STOP, 0, -1}}, {33 * 7, 33 * 10}, {22, 25}, {0, 0}, false},
      {"jump-stop rests on the jump frame", 0, {{4, PASSMODE_JUMPSTOP, 1, 0}}, {33 * 6, 33}, {1, 1}, {0, 0}, false},
      {"jump past every segment holds at the end", 0, {{4, PASSMODE_JUMPPLAY, 30, -1}}, {33 * 6, 33 * 15}, {32, 32}, {0, 0}, true},
      {"a looping jump to itself gives up after the hop bound", 0, {{4, PASSMODE_JUMPPLAY, 4, 0}}, {33 * 6}, {4}, {0}, true},
  };
  // Jump cases in frames: from 8, five frames go 8 to 10, jump to 2 and go 3 more to 5; fifteen
  // frames also loop 2 to 10 once and end at 7; from 0, seven frames reach 5, jump to 20 and end
  // at 22.
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    AnimPlayer player = MakePlayer(40, c.segments);
    ASSERT_TRUE(player.PlayFrom(c.startFrame, nullptr));
    for (size_t i = 0; i < c.steps.size(); ++i) {
      player.Advance(c.steps[i]);
      EXPECT_EQ(player.GetCurrentFrame(), c.frames[i]) << "step " << i;
      EXPECT_EQ(player.GetRemainder(), c.remainders[i]) << "step " << i;
    }
    EXPECT_EQ(player.IsPlaying(), c.playingAtEnd);
  }
}

TEST_F(AnimPlayerTest, NoSegmentsNeverAdvances) {
  AnimPlayer player = MakePlayer(40, {});
  ASSERT_TRUE(player.PlayFrom(3, nullptr));
  // With no segments Advance reports false and the frame stays.
  EXPECT_FALSE(player.Advance(100));
  EXPECT_EQ(player.GetCurrentFrame(), 3);
}

TEST_F(AnimPlayerTest, StartCases) {
  AnimPlayer empty;
  // An empty player refuses to start and reports frame -1.
  EXPECT_FALSE(empty.Start(0, nullptr));
  EXPECT_EQ(empty.GetCurrentFrame(), -1);

  AnimPlayer stopAtZero = MakePlayer(10, {{0, PASSMODE_STOP, 0, -1}});
  stopAtZero.SetOwner(FakeOwner());
  // A stop segment at the start frame makes Start return true and leaves play stopped without
  // calling the callback.
  EXPECT_TRUE(stopAtZero.Start(0, &CallbackLog::Count));
  EXPECT_FALSE(stopAtZero.IsPlaying());
  EXPECT_EQ(stopAtZero.GetCurrentFrame(), 0);
  EXPECT_EQ(CallbackLog::calls, 0);

  AnimPlayer jumpStop = MakePlayer(10, {{0, PASSMODE_JUMPSTOP, 6, 1}, {6, PASSMODE_STOP, 0, -1}});
  EXPECT_TRUE(jumpStop.Start(0, nullptr));
  // A jump-stop at frame 0 rests on its jump frame 6 and moves to segment 1.
  EXPECT_EQ(jumpStop.GetCurrentFrame(), 6);
  EXPECT_EQ(jumpStop.GetCurrentSegment(), 1);

  AnimPlayer plain = MakePlayer(10, {{6, PASSMODE_STOP, 0, -1}});
  // Start returns false while play goes on; a start past the last frame 10 also fails and sets the
  // frame to -1.
  EXPECT_FALSE(plain.Start(2, nullptr));
  EXPECT_TRUE(plain.IsPlaying());
  EXPECT_EQ(plain.GetCurrentFrame(), 2);
  EXPECT_FALSE(plain.Start(11, nullptr));
  EXPECT_EQ(plain.GetCurrentFrame(), -1);
}

TEST_F(AnimPlayerTest, EndCallbackFiresOnceWhenPlayComesToRest) {
  AnimPlayer player = MakePlayer(10, {{3, PASSMODE_STOP, 0, -1}});
  player.SetOwner(FakeOwner());
  player.PlayFrom(0, &CallbackLog::Count);
  player.PlayFrom(0, &CallbackLog::Count);  // replaces the first without calling it
  EXPECT_EQ(CallbackLog::calls, 0);
  player.Advance(200);
  // The stop at 3 is reached within the first 200 ms (6 frames), and the second advance does not
  // fire again.
  player.Advance(200);
  EXPECT_EQ(CallbackLog::calls, 1);

  player.PlayFrom(0, &CallbackLog::Count);
  EXPECT_TRUE(player.ShowFrame(2));  // ends the play and fires its callback
  EXPECT_EQ(CallbackLog::calls, 2);
  // A frame past the last one fails and leaves frame -1.
  EXPECT_FALSE(player.ShowFrame(11));
  EXPECT_EQ(player.GetCurrentFrame(), -1);
}

TEST_F(AnimPlayerTest, RestartIgnoresTheNextFrameTime) {
  AnimPlayer player = MakePlayer(10, {{9, PASSMODE_STOP, 0, -1}});
  player.PlayFrom(0, nullptr);
  player.SetRestart(true);
  // With restart set, the next Advance keeps frame 0 and returns true; the following 66 ms then
  // moves two frames.
  EXPECT_TRUE(player.Advance(100));
  EXPECT_EQ(player.GetCurrentFrame(), 0);
  player.Advance(66);
  EXPECT_EQ(player.GetCurrentFrame(), 2);
}

TEST_F(AnimPlayerTest, StopFrame) {
  AnimPlayer chain = MakePlayer(40, {{5, PASSMODE_JUMPPLAY, 20, 2}, {10, PASSMODE_STOP, 0, -1}, {20, PASSMODE_JUMPSTOP, 30, -1}});
  chain.PlayFrom(0, nullptr);
  // From 0 the chain jumps at 5 to 20, where segment 2 jumps to 30 and stops; from 6 the stop at
  // 10 comes first.
  EXPECT_EQ(chain.GetStopFrame(), 30);
  chain.PlayFrom(6, nullptr);
  EXPECT_EQ(chain.GetStopFrame(), 10);
  chain.PlayFrom(25, nullptr);  // nothing ahead
  // With no segment ahead the result is 0, followed by an error box and a close request.
  EXPECT_EQ(chain.GetStopFrame(), 0);
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Sjis("再生フレームエラー"));
  EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
  EXPECT_TRUE(platform::TakeCloseRequest());
}

TEST_F(AnimPlayerTest, BadPassModeShowsItsBox) {
  AnimPlayer player = MakePlayer(10, {{2, static_cast<PassMode>(7), 0, -1}});
  player.PlayFrom(0, nullptr);
  // An unknown pass mode fails both Advance and Start, each with its own box.
  EXPECT_FALSE(player.Advance(100));
  AnimPlayer atZero = MakePlayer(10, {{0, static_cast<PassMode>(7), 0, -1}});
  EXPECT_FALSE(atZero.Start(0, nullptr));
  auto boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, Sjis("PASSMODEエラー"));
  EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
  EXPECT_TRUE(platform::TakeCloseRequest());
}

}  // namespace
}  // namespace gui
