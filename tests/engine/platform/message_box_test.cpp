/*
 * Checks the scripted message boxes and the close-request flag: queued answers are used in order,
 * with a default answer once none is left, and each posted close request calls the waker while the
 * request itself can be taken only once.
 */
#include "engine/platform/message_box.h"

#include <gtest/gtest.h>

#include "engine/platform/close_request.h"
#include "tests/support/test_support.h"

TEST(MessageBoxTest, RecordsAndAnswersFromTheScript) {
  auto& boxes = testsupport::MessageBoxes();
  boxes.QueueAnswer(platform::MessageBoxResult::No);
  EXPECT_EQ(platform::ShowMessageBox("q", "t", platform::MessageBoxButtons::YesNo), platform::MessageBoxResult::No);
  // With no answer left in the queue, a YesNo box gets Yes.
  EXPECT_EQ(platform::ShowMessageBox("q2", "t", platform::MessageBoxButtons::YesNo), platform::MessageBoxResult::Yes);
  EXPECT_EQ(platform::ShowMessageBox("x", "t"), platform::MessageBoxResult::Ok);
  auto shown = boxes.Take();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "q");
  EXPECT_EQ(shown[2].buttons, platform::MessageBoxButtons::Ok);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST(MessageBoxTest, CloseRequestsWakeAndAreTakenOnce) {
  int woken = 0;
  platform::SetCloseRequestWaker([&] { ++woken; });
  EXPECT_FALSE(platform::TakeCloseRequest());
  platform::PostCloseRequest();
  // Two posts call the waker twice but leave a single request to take.
  platform::PostCloseRequest();
  EXPECT_EQ(woken, 2);
  EXPECT_TRUE(platform::HasCloseRequest());
  EXPECT_TRUE(platform::TakeCloseRequest());
  EXPECT_FALSE(platform::TakeCloseRequest());
  platform::SetCloseRequestWaker(nullptr);
}
