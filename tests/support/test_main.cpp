// The one entry of every test program: headless SDL drivers, the recording
// message box and a clean record of boxes for each test.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/clock.h"
#include "tests/support/test_support.h"

namespace testsupport {

platform::RecordingMessageBox& MessageBoxes() {
  static platform::RecordingMessageBox boxes;
  return boxes;
}

namespace {

class ResetBetweenTests : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    MessageBoxes().Take();
    platform::SetMessageBoxService(&MessageBoxes());
    platform::SetClock(nullptr);
  }
};

}  // namespace

void HeadlessTest::TearDown() {
  for (const auto& box : MessageBoxes().Take()) {
    ADD_FAILURE() << "unexpected message box \"" << platform::Cp932ToUtf8(box.title) << "\": "
                  << platform::Cp932ToUtf8(box.text);
  }
}

}  // namespace testsupport

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::ResetBetweenTests);
  testsupport::TakeChildTempFolders();
  const int result = RUN_ALL_TESTS();
  testsupport::RemoveChildTempFolders();
  return result;
}
