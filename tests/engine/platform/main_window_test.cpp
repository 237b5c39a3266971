// The main window under the dummy video driver and its close requests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/close_request.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer_choice.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/sdl_render_device_impl.h"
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

// SDL_QUIT is the desktop's close request while the display is there; SDL's
// Wayland driver sends it too when the compositor has gone, and the game
// then ends as for a lost display instead of asking on a dead display.
TEST(MainWindow, AQuitEventIsACloseRequestUnlessTheDisplayIsLost) {
  std::string error;
  auto window = MainWindow::Create("quit", error);
  ASSERT_TRUE(window) << error;
  Recorder recorder;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SetDisplayLostQuery([] { return false; });
  SDL_PushEvent(&quit);
  window->PumpEvents(recorder);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].kind, WindowEventKind::Close);

  SetDisplayLostQuery([] { return true; });
  SDL_PushEvent(&quit);
  EXPECT_EXIT(window->PumpEvents(recorder), ::testing::ExitedWithCode(kDisplayLostExitCode), kDisplayLostLine);
  SetDisplayLostQuery(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The window's picture lives in memory; drawing, showing it and reading it
// back work as on the off-screen device.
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

// The window shows a picture only when it changed, and again once after
// anything that can spoil what the window shows.
TEST(MainWindow, PresentsOnlyAChangedPictureOrOneSpoiled) {
  std::string error;
  auto window = MainWindow::Create("presents", error);
  ASSERT_TRUE(window) << error;
  SetMainWindow(window.get());
  auto& device = dynamic_cast<sdl::SdlRenderDevice&>(window->Device());
  Recorder recorder;
  const auto frame = [&](uint32_t clear) {
    device.Clear(clear);
    device.Sprite().Begin();
    device.Sprite().End();
    window->PumpEvents(recorder);
    window->Present();
    return device.Presents();
  };
  uint64_t shown = frame(0xFF000000u);
  EXPECT_EQ(frame(0xFF000000u), shown);
  EXPECT_EQ(frame(0xFF000000u), shown);
  EXPECT_EQ(frame(0xFF203040u), ++shown);
  EXPECT_EQ(frame(0xFF203040u), shown);

  const auto push = [](Uint32 type, Uint8 windowEvent = 0, int w = 0, int h = 0) {
    return [=] {
      SDL_Event e{};
      e.type = type;
      e.window.windowID = SDL_GetWindowID(MainSdlWindow());
      e.window.event = windowEvent;
      e.window.data1 = w;
      e.window.data2 = h;
      SDL_PushEvent(&e);
    };
  };
  struct Spoiler {
    const char* name;
    std::function<void()> spoil;
  };
  const Spoiler spoilers[] = {
      {"exposed", push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED)},
      {"resized", push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESIZED, 800, 500)},
      {"size changed", push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, 800, 500)},
      {"restored", push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED)},
      {"focus gained", push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED)},
      {"focus lost", push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST)},
      {"full screen", [&] { window->ToggleFullScreen(); }},
      {"windowed again", [&] { window->ToggleFullScreen(); }},
      {"render targets reset", push(SDL_RENDER_TARGETS_RESET)},
      {"device lost", push(SDL_RENDER_DEVICE_RESET)},
      {"asked for", [&] { device.ForceNextPresent(); }},
  };
  for (const Spoiler& s : spoilers) {
    SCOPED_TRACE(s.name);
    s.spoil();
    EXPECT_EQ(frame(0xFF203040u), ++shown);
    EXPECT_EQ(frame(0xFF203040u), shown);
  }
  // Events that leave the content alone show nothing again.
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_ENTER)();
  push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, 10, 10)();
  EXPECT_EQ(frame(0xFF203040u), shown);
  EXPECT_TRUE(recorder.events.empty());
  SetMainWindow(nullptr);
}

// SDL's software renderer is told to write a window's own pixels only where
// the video driver has them: Wayland and KMSDRM have none, and there the
// software renderer could not be made at all.
TEST(RendererChoice, NoAccelerationOnlyWhereTheDriverWritesTheWindowsPixels) {
  const std::pair<const char*, bool> cases[] = {
      {"x11", true},      {"wayland", false}, {"KMSDRM", false}, {"kmsdrm", false},
      {"dummy", false},   {"offscreen", false}, {"", false},
  };
  for (const auto& [driver, writes] : cases) EXPECT_EQ(DriverWritesWindowPixels(driver), writes) << driver;

  // Where the choice is made: the dummy driver's window leaves the hint alone.
  std::string error;
  auto window = MainWindow::Create("hint", error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
}

// The steps over the renderers each attempt gives or fails with: OpenGL on
// a software rasteriser gives way to SDL's software renderer, and comes back
// when that cannot be made; the error names the driver and each attempt.
TEST(RendererChoice, StepsBackToOpenGlAndNamesEachAttempt) {
  sdl::OwnedSurface target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(target);
  struct Case {
    const char* name;
    std::vector<const char*> firstErrors;  // per call of the first maker: "" makes a renderer
    bool passOver;
    const char* softwareError;
    const char* calls;
    const char* error;  // "" when a renderer is made
  };
  const Case cases[] = {
      {"SDL's first choice", {""}, false, "", "first", ""},
      {"OpenGL in software passed over", {""}, true, "", "first software", ""},
      {"back to OpenGL", {"", ""}, true, "no window surface", "first software first", ""},
      {"the software renderer when the first fails", {"no GL"}, false, "", "first software", ""},
      {"OpenGL again fails", {"", "GL gone"}, true, "no window surface", "first software first",
       "no renderer can be made on SDL's \"x11\" video driver (OpenGL on a software rasteriser passed over; "
       "the software renderer: no window surface; then OpenGL again: GL gone)"},
      {"both fail", {"no GL"}, false, "no window surface", "first software",
       "no renderer can be made on SDL's \"x11\" video driver (no GL; then the software renderer: no window surface)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string calls;
    size_t firstCalls = 0;
    const auto make = [&](const char* name, const char* failure, std::string& error) {
      calls += (calls.empty() ? "" : " ") + std::string(name);
      if (*failure) {
        error = failure;
        return sdl::OwnedRenderer();
      }
      return sdl::OwnedRenderer(SDL_CreateSoftwareRenderer(target.get()));
    };
    RendererMakers makers{
        [&](std::string& error) {
          const char* failure = firstCalls < c.firstErrors.size() ? c.firstErrors[firstCalls] : "called too often";
          ++firstCalls;
          return make("first", failure, error);
        },
        [&](std::string& error) { return make("software", c.softwareError, error); },
        [&](SDL_Renderer*) { return c.passOver; },
    };
    std::string error;
    const sdl::OwnedRenderer renderer = ChooseRenderer(makers, "x11", error);
    EXPECT_EQ(renderer != nullptr, *c.error == '\0');
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(error, c.error);
  }
}

// SDL_RENDER_DRIVER asks for a renderer only when it names one of SDL's
// render drivers, as SDL matches them: whole, ignoring case.
TEST(RendererChoice, OnlyANameSdlHasAsksForARenderer) {
  const std::vector<std::string> drivers = {"opengl", "opengles2", "software"};
  const struct {
    const char* hint;
    RendererRequest request;
  } cases[] = {
      {nullptr, RendererRequest::None},        {"", RendererRequest::None},
      {"opengl", RendererRequest::Named},      {"OpenGL", RendererRequest::Named},
      {"SOFTWARE", RendererRequest::Named},    {"opengles2", RendererRequest::Named},
      {"nonesuch", RendererRequest::Unknown},  {"open", RendererRequest::Unknown},
      {"opengl ", RendererRequest::Unknown},   {"opengles3", RendererRequest::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadRendererRequest(c.hint, drivers), c.request) << (c.hint ? c.hint : "unset");
  }
  EXPECT_EQ(ReadRendererRequest("software", {}), RendererRequest::Unknown);
}

}  // namespace
}  // namespace platform
