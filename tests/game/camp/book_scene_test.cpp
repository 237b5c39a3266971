/*
 * Drives the help book scene without a window. The fixture resets the GUI frame state, builds the
 * sprites and calls Init. Browse then runs the entry frames until the guide strip's animation
 * settles and the scene is browsing. Tests check the page tables (last topic per tab, last page
 * per topic, file names), that the background and guide strip draw the context's shared pictures,
 * and how direction, decide (X) and cancel (Z) presses move the tab, topic and page cursors.
 */
#include "game/camp/book_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/frame_state.h"
#include "game/camp/camp_scene.h"
#include "game/party/party_scene.h"
#include "tests/support/recording_context.h"
#include "tests/support/test_support.h"

namespace camp {
namespace {

// Steps the animation in 33 ms frames until it stops playing, with a cap of 100 frames so a
// looping animation cannot hang the test.
void Settle(gui::AnimSprite& look) {
  for (int i = 0; i < 100 && look.GetPlayer().IsPlaying(); ++i) look.Update(33);
}

class Book : public testsupport::HeadlessTest {
protected:
  Book() {
    gui::ResetFrameState();
    scene.SetupSprites();
    scene.Init();
  }
  // The first Run passes true as the entry flag. The next two frames and the settled guide look
  // carry the scene through the entry fade, and one more frame switches it to browsing. ASSERT_EQ
  // inside this void helper only returns from the helper, so the calling test keeps running.
  void Browse() {
    scene.Run(0, true);
    scene.Run(33, false);
    scene.Run(33, false);
    Settle(scene.GetOperationSprite()->GetNormalLook());
    scene.Run(33, false);
    ASSERT_EQ(scene.GetState(), static_cast<int>(BookState::kBrowsing));
  }
  void Press(int command) {
    platform::ButtonEvent event;
    event.command = command;
    scene.OnButton(event);
  }
  std::string Page() { return scene.GetPageName().Bytes(); }

  // Members are built in declaration order and destroyed in reverse, so the scene goes before the
  // context it was set up against.
  testsupport::TempDir dir;
  testsupport::RecordingContext context;
  BookScene scene;
};

// Topics and pages are zero-based and the tables return the last index, so tab 0 with last topic 8
// has nine topics. The loop adds last page plus one for every topic of every tab, for 78 pages in
// all.
TEST(BookTables, LastTopicsAndPagesAndNames) {
  EXPECT_EQ(BookLastTopic(0), 8);
  EXPECT_EQ(BookLastTopic(1), 8);
  EXPECT_EQ(BookLastTopic(2), 5);
  EXPECT_EQ(BookLastTopic(7), 5);  // any other tab reads as the last
  EXPECT_EQ(BookLastPage(0, 3), 6);
  EXPECT_EQ(BookLastPage(1, 6), 5);
  EXPECT_EQ(BookLastPage(2, 3), 0);
  EXPECT_EQ(BookLastPage(2, 9), 0);  // outside the table: one page
  EXPECT_EQ(BookLastPage(0, -1), 0);
  int pages = 0;
  for (int tab = 0; tab < kBookTabCount; ++tab) {
    for (int topic = 0; topic <= BookLastTopic(tab); ++topic) pages += BookLastPage(tab, topic) + 1;
  }
  EXPECT_EQ(pages, 78);
  // Each zero-based index is printed one higher, so tab 2, topic 5, page 1 becomes help3_6_2.png.
  EXPECT_EQ(BookPageName(2, 5, 1).Bytes(), "help3_6_2.png");
}

// Only SetupSprites runs here, without Init. The checks compare pointers, so they pass only when
// the scene draws the context's own shared picture objects.
TEST(BookBorrowing, BackgroundAndGuideStripDrawTheSharedPictures) {
  testsupport::TempDir dir;
  testsupport::RecordingContext context;
  BookScene book;
  book.SetupSprites();
  core::SharedPictures& shared = context.GetSharedPictures();
  EXPECT_EQ(book.GetBackGroundSprite()->GetTexture(), &shared.background);
  const auto& tracks = book.GetOperationSprite()->GetNormalLook().GetTracks();
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[1].GetKeys().at(0).picture, &shared.partySheet);
  EXPECT_EQ(tracks[1].GetColor().alpha, 255);
}

// While the entry fade runs, a down press leaves the topic cursor at 0. After Browse the same
// press moves it to 1 and the topic cursor's first piece to y 85.
TEST_F(Book, EntryStartsOnTheFirstPageAndIgnoresKeysUntilTheFadeEnds) {
  EXPECT_EQ(Page(), "help1_1_1.png");
  scene.Run(0, true);
  EXPECT_EQ(scene.GetState(), static_cast<int>(BookState::kEntry));  // the entry call stays
  Press(platform::kCommandDown);
  EXPECT_EQ(scene.GetCursor(), 0);
  Browse();
  Press(platform::kCommandDown);
  EXPECT_EQ(scene.GetCursor(), 1);
  EXPECT_EQ(scene.GetTopicCursorSprite()->GetMotion().GetAnimation().GetPieceDest(0).y, 85);
}

// Tabs stop at both ends while topics and pages wrap. On tab 2, up from topic 0 goes to 5, then 4,
// then 3. Topic 3 has one page (last page 0), so decide keeps help3_4_1.png.
TEST_F(Book, TabsTopicsAndPagesStepAndWrap) {
  Browse();
  Press(platform::kCommandLeft);  // already on the first tab
  EXPECT_EQ(scene.GetCursor2(), 0);
  Press(platform::kCommandUp);  // wraps to the last topic
  EXPECT_EQ(scene.GetCursor(), 8);
  Press(platform::kCommandDown);
  EXPECT_EQ(scene.GetCursor(), 0);
  Press(platform::kCommandX);
  EXPECT_EQ(Page(), "help1_1_2.png");
  Press(platform::kCommandX);  // past the last page of topic 0
  EXPECT_EQ(Page(), "help1_1_1.png");
  Press(platform::kCommandX);
  Press(platform::kCommandRight);  // a tab change resets topic and page
  EXPECT_EQ(scene.GetCursor2(), 1);
  EXPECT_EQ(Page(), "help2_1_1.png");
  EXPECT_EQ(scene.GetTabCursorSprite()->GetMotion().GetAnimation().GetPieceDest(0).x, 335);
  Press(platform::kCommandRight);
  Press(platform::kCommandRight);  // already on the last tab
  EXPECT_EQ(scene.GetCursor2(), 2);
  Press(platform::kCommandUp);
  EXPECT_EQ(scene.GetCursor(), 5);
  Press(platform::kCommandUp);
  Press(platform::kCommandUp);  // topic 3: one page, decide does nothing
  Press(platform::kCommandX);
  EXPECT_EQ(Page(), "help3_4_1.png");
}

// Cancel switches to leaving and drops later input. Run reports kStay while the guide look fades
// and kToCamp on the first frame after it settles.
TEST_F(Book, CancelFadesOutThenLeavesWithoutDrawing) {
  Browse();
  Press(platform::kCommandZ);
  EXPECT_EQ(scene.GetState(), static_cast<int>(BookState::kLeaving));
  Press(platform::kCommandDown);  // ignored after cancel
  EXPECT_EQ(scene.GetCursor(), 0);
  EXPECT_EQ(scene.Run(33, false), BookResult::kStay);
  Settle(scene.GetOperationSprite()->GetNormalLook());
  EXPECT_EQ(scene.Run(33, false), BookResult::kToCamp);
}

}  // namespace
}  // namespace camp
