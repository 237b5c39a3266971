// The graphics singleton's report of a missing Japanese font: the window
// cleared to black and shown under the box, whatever it held before.
#include "engine/platform/dx_graphics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/sdl_render_device_impl.h"
#include "tests/support/test_support.h"

namespace platform {
namespace {

// Records the box as the tests' service does, with the picture beneath it.
class PictureAtBox final : public MessageBoxService {
public:
  MessageBoxResult Show(const MessageBoxRequest& request) override {
    picture = GetRenderDevice()->ReadBackBuffer();
    return testsupport::MessageBoxes().Show(request);
  }
  std::vector<uint32_t> picture;
};

TEST(DXGraphics, AMissingFontIsToldOverTheWindowClearedToBlack) {
  std::string error;
  auto window = MainWindow::Create("font", error);
  ASSERT_TRUE(window) << error;
  SetRenderDevice(&window->Device());
  auto& device = dynamic_cast<sdl::SdlRenderDevice&>(window->Device());
  device.Clear(0xFF8040C0u);  // what the window held before
  window->Present();
  const uint64_t presents = device.Presents();

  PictureAtBox atBox;
  SetMessageBoxService(&atBox);
  testing::internal::CaptureStderr();
  ReportMissingFont(*window);
  const std::string errors = testing::internal::GetCapturedStderr();
  SetMessageBoxService(&testsupport::MessageBoxes());
  SetRenderDevice(nullptr);

  EXPECT_EQ(device.Presents(), presents + 1) << "the black picture shown before the box";
  ASSERT_EQ(atBox.picture.size(), size_t(kScreenWidth) * kScreenHeight);
  EXPECT_EQ(std::count(atBox.picture.begin(), atBox.picture.end(), 0xFF000000u),
            static_cast<ptrdiff_t>(atBox.picture.size()));
  EXPECT_NE(errors.find("no Japanese font"), std::string::npos) << errors;
  const std::vector<MessageBoxRequest> boxes = testsupport::MessageBoxes().Take();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, testsupport::Sjis("エラーでございます"));
}

}  // namespace
}  // namespace platform
