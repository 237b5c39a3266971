// X protocol errors on a real X server (CTest runs this program under an
// Xvfb of its own). Xlib's own handler ends the process on such an error;
// here an attempt at a renderer fails instead, naming it, and an error
// elsewhere is told and the game goes on.
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/log.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer_choice.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/sdl_ptrs.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include "engine/platform/x11_window.h"
#include "tests/engine/platform/x11_server.h"
#include "tests/support/x_display.h"

namespace platform {
namespace {

int errorsOutsideTheTrap = 0;
int CountError(Display*, XErrorEvent*) {
  ++errorsOutsideTheTrap;
  return 0;
}

// An attempt during which an X error came fails with the first error named
// (also one that reaches the client only after the attempt's own calls, as
// a broken GL driver's does), its renderer destroyed; the handler in place
// before sees none of them and is put back.
TEST(XErrorTrap, AnAttemptWithAnXErrorFailsNamingTheFirst) {
  if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
  std::string error;
  ASSERT_TRUE(sdl::InitSubsystem(SDL_INIT_VIDEO, error)) << error;
  const sdl::OwnedWindow window = sdl::MakeWindow("trap", 64, 64, SDL_WINDOW_HIDDEN, error);
  ASSERT_TRUE(window) << error;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window.get(), &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  Display* display = info.info.x11.display;
  int xkb = 0, firstEvent = 0, firstError = 0;
  ASSERT_TRUE(XQueryExtension(display, "XKEYBOARD", &xkb, &firstEvent, &firstError));
  sdl::OwnedSurface target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(target);

  constexpr ::Window kNoSuchWindow = 0x7ffffff1;
  const auto badWindow = [&] { XMapWindow(display, kNoSuchWindow); };
  // A volume below -100 %: an error on an extension's request.
  const auto badBell = [&] { XkbBell(display, 0, -101, 0); };
  const std::string mapWindow = "X error BadWindow (invalid Window parameter) on X_MapWindow (request 8)";
  const std::string bell =
      "X error BadValue (integer parameter out of range for operation) on XkbBell (request " + std::to_string(xkb) + ".3)";
  struct Case {
    const char* name;
    std::function<void()> requests;
    const char* makerError;  // "" makes a renderer
    std::string error;       // "" when a renderer is made
  };
  const Case cases[] = {
      {"no error", [] {}, "", ""},
      {"the maker's own failure", [] {}, "no GL", "no GL"},
      {"a core request", badWindow, "", mapWindow},
      {"a core request, and the maker fails", badWindow, "no GL", mapWindow + " (no GL)"},
      {"an extension's request", badBell, "", bell},
      {"two errors", [&] { badWindow(), badBell(); }, "", mapWindow},
  };
  const XErrorHandler saved = XSetErrorHandler(&CountError);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RendererMaker make = [&](std::string& why) {
      c.requests();  // left in Xlib's buffer: the error comes after the attempt's calls
      if (*c.makerError) {
        why = c.makerError;
        return sdl::OwnedRenderer();
      }
      return sdl::OwnedRenderer(SDL_CreateSoftwareRenderer(target.get()));
    };
    error.clear();
    const sdl::OwnedRenderer renderer = MakeFailingOnXErrors(window.get(), make, error);
    EXPECT_EQ(renderer != nullptr, c.error.empty());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(XSetErrorHandler(&CountError), &CountError) << "the handler in place before is back";
  }
  EXPECT_EQ(errorsOutsideTheTrap, 0);
  badWindow();
  XSync(display, False);
  EXPECT_EQ(errorsOutsideTheTrap, 1) << "an error after the attempt reaches the handler in place";
  XSetErrorHandler(saved);
}

// A GL driver that cannot load (a minimal install, a mismatched vendor
// driver): Mesa falls back to indirect GLX, which the server refuses with an
// X error after the OpenGL attempt's calls. The window takes SDL's software
// renderer, the log says why, and the game goes on. A process of its own, so
// that the setting below comes before any GL use.
TEST(XErrorTrap, ABrokenGlDriverLeavesTheSoftwareRenderer) {
  if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("LIBGL_DRIVERS_PATH", "/nonexistent", 1);
        unsetenv("SDL_RENDER_DRIVER");
        auto dir = std::make_unique<testsupport::TempDir>();
        OpenLog("system.log");
        std::string error;
        auto window = MainWindow::Create("broken GL", error);
        if (!window) {
          std::fprintf(stderr, "no window: %s\n", error.c_str());
          dir.reset();
          std::_Exit(2);
        }
        SetMainWindow(window.get());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(MainSdlRenderer(), &info);
        const bool logged = dir->Read("system.log").find(" A renderer could not be made (") != std::string::npos;
        dir.reset();
        std::fprintf(stderr, "the window's renderer: %s, %s\n", info.name ? info.name : "none",
                     logged ? "told in the log" : "not in the log");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "the window's renderer: software, told in the log");
}

// SDL's x11 driver sets a process-wide handler that ends the process on any
// X error. An error outside a renderer attempt ends nothing: here a focus
// request on the window once it is unmapped (SDL makes one right after
// showing the window, under a window manager without the common hints, and
// the window may be unmapped by then) and an extension's request, each on
// the window's own connection, each made again and again as a request made
// once a frame would be. Each is told once on standard error and in the log,
// and the game goes on; once the window is gone, how many more times each
// came. A process of its own, as the game is.
TEST(XErrorTrap, AnErrorOutsideAnAttemptIsToldOnceAndTheGameGoesOn) {
  if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
  std::string error;
  const OwnedDisplay x(testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error));
  ASSERT_TRUE(x) << error;
  int xkb = 0, firstEvent = 0, firstError = 0;
  ASSERT_TRUE(XQueryExtension(x.get(), "XKEYBOARD", &xkb, &firstEvent, &firstError));
  const std::string focus = "X error BadMatch (invalid parameter attributes) on X_SetInputFocus (request 42)";
  const std::string bell =
      "X error BadValue (integer parameter out of range for operation) on request " + std::to_string(xkb) + ".3";
  const std::string told = focus + "; the game goes on\n" + bell + "; the game goes on\n";
  const std::string counted = focus + " came 2 more times\n" + bell + " came 1 more time\n";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto dir = std::make_unique<testsupport::TempDir>();
        OpenLog("system.log");
        auto window = MainWindow::Create("x error", error);
        SetMainWindow(window.get());
        const std::optional<X11Window> own = X11WindowOf(MainSdlWindow());
        if (!own) std::_Exit(2);
        XUnmapWindow(own->display, own->window);
        for (int frame = 0; frame < 3; ++frame) {
          XSetInputFocus(own->display, own->window, RevertToNone, CurrentTime);
          XSync(own->display, False);
          if (frame < 2) XkbBell(own->display, 0, -101, 0);  // a volume below -100 %
          XSync(own->display, False);
        }
        std::fprintf(stderr, "went on\n");
        SetMainWindow(nullptr);
        window.reset();
        std::string lines;
        for (const std::string& text : testsupport::LogTexts(dir->Read("system.log"))) lines += text + "\n";
        dir.reset();
        std::fprintf(stderr, "log:\n%s", lines.c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), ::testing::HasSubstr(told + "went on\n" + counted + "log:\n" + told + counted));
}

// Once SDL hides its window (an SDL event watch), `server` holds its answers
// to the other clients back for a while: a grab of the server.
struct ServerHold {
  explicit ServerHold(Display* held) : server(held) {}
  Display* server;
  std::thread release;

  static int AtHide(void* data, SDL_Event* event) {
    auto* hold = static_cast<ServerHold*>(data);
    if (event->type != SDL_WINDOWEVENT || event->window.event != SDL_WINDOWEVENT_HIDDEN || hold->release.joinable()) {
      return 1;
    }
    XGrabServer(hold->server);
    XSync(hold->server, False);
    hold->release = std::thread([server = hold->server] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      XUngrabServer(server);
      XSync(server, False);
    });
    return 1;
  }
  void Join() {
    if (release.joinable()) release.join();
  }
};

// Another program destroyed the game's window, and the game ends on its
// own path before it noticed (a termination request taken first): SDL then
// destroys the window that is gone and closes its connection, and the
// errors come as SDL puts back the handler it found. They are told, and the
// end goes on; Xlib's own handler would end the process with code 1.
TEST(XErrorTrap, TheGamesOwnEndAfterItsWindowWasDestroyedGoesOn) {
  if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string error;
        const OwnedDisplay other(testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error));
        auto window = MainWindow::Create("destroyed", error);
        SetMainWindow(window.get());
        const std::optional<X11Window> own = X11WindowOf(MainSdlWindow());
        if (!other || !own) std::_Exit(2);
        XDestroyWindow(other.get(), own->window);
        XSync(other.get(), False);
        // SDL hides the window first, reading the server's answers; then it
        // only sends its requests until it closes the connection. From the
        // hide the server holds its answers back a while, so that the error
        // on the window's destruction comes as the connection closes, on
        // every run.
        ServerHold hold(other.get());
        SDL_AddEventWatch(&ServerHold::AtHide, &hold);
        SetMainWindow(nullptr);
        window.reset();
        hold.Join();
        std::fprintf(stderr, "ended on its own path\n");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "ended on its own path");
}

}  // namespace
}  // namespace platform
