// The main window under the dummy video driver, its close requests and the single-instance lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "engine/platform/close_request.h"
#include "engine/platform/main_window.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/termination.h"
#include "engine/util/sjis.h"

namespace platform {
namespace {

struct Recorder final : WindowEventHandler {
  void OnWindowEvent(const WindowEvent& e) override { events.push_back(e); }
  std::vector<WindowEvent> events;
};

TEST(MainWindow, OpensWithTitleAndSoftwareDeviceAndTurnsCloseRequestsIntoOneEvent) {
  std::string error;
  auto window = MainWindow::Create(SJ("翠嶺奇譚　～宵霞夢譚～").View(), error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->TitleUtf8(), "翠嶺奇譚　～宵霞夢譚～");
  EXPECT_EQ(window->Device().RendererName(), "software");
  EXPECT_TRUE(window->IsWindowed());

  Recorder recorder;
  window->PumpEvents(recorder);
  EXPECT_TRUE(recorder.events.empty());

  std::thread([] { PostCloseRequest(); }).join();
  PostCloseRequest();
  window->PumpEvents(recorder);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].kind, WindowEventKind::Close);

  // A termination request (a terminating signal) is its own event, delivered once.
  PostTerminationRequest();
  window->PumpEvents(recorder);
  window->PumpEvents(recorder);
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[1].kind, WindowEventKind::Terminate);

  int frames = 0;
  struct Closer final : WindowEventHandler {
    MainWindow* window;
    void OnWindowEvent(const WindowEvent& e) override {
      if (e.kind == WindowEventKind::Close) window->Destroy();
    }
  } closer;
  closer.window = window.get();
  EXPECT_EQ(RunMainLoop(*window, closer,
                        [&](double) {
                          if (++frames == 3) PostCloseRequest();
                        }),
            0);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(window->IsOpen());
}

// On the software renderer the window's picture lives in memory; drawing,
// showing it and reading it back work as on the off-screen device.
TEST(MainWindow, SoftwarePictureDrawsShowsAndReadsBack) {
  std::string error;
  auto window = MainWindow::Create("picture", error);
  ASSERT_TRUE(window) << error;
  RenderDevice& device = window->Device();
  ASSERT_EQ(device.RendererName(), "software");
  auto texture = device.CreateTexture(4, 4);
  int pitch = 0;
  std::fill_n(texture->Lock(pitch), 16, 0xFF00FF00u);
  texture->Unlock();
  device.Clear(0xFF102030u);
  device.Sprite().SetTransform(Matrix2D::Scaling(-2, 2) * Matrix2D::Translation(100, 10));  // mirrored, doubled
  device.Sprite().Draw(*texture, nullptr, nullptr, nullptr, 0xFFFFFFFFu);
  device.Sprite().SetTransform(Matrix2D::Identity());
  window->Present();
  const auto pixels = device.ReadBackBuffer();
  EXPECT_EQ(pixels[0], 0xFF102030u);
  EXPECT_EQ(pixels[static_cast<size_t>(12) * kScreenWidth + 95], 0xFF00FF00u);
  EXPECT_EQ(pixels[static_cast<size_t>(12) * kScreenWidth + 100], 0xFF102030u);
}

TEST(SingleInstance, SecondHolderIsTurnedAwayAndRaisesTheFirst) {
  SingleInstance::Outcome outcome;
  auto first = SingleInstance::Acquire("lumeweave-test-lock", outcome);
  ASSERT_TRUE(first);
  EXPECT_EQ(outcome, SingleInstance::Outcome::First);
  EXPECT_FALSE(first->TakeRaiseRequest());

  auto second = SingleInstance::Acquire("lumeweave-test-lock", outcome);
  EXPECT_FALSE(second);
  EXPECT_EQ(outcome, SingleInstance::Outcome::AlreadyRunning);
  EXPECT_TRUE(first->TakeRaiseRequest());
  EXPECT_FALSE(first->TakeRaiseRequest());

  first.reset();  // released with its holder
  auto third = SingleInstance::Acquire("lumeweave-test-lock", outcome);
  EXPECT_TRUE(third);
  EXPECT_EQ(outcome, SingleInstance::Outcome::First);
}

}  // namespace
}  // namespace platform
