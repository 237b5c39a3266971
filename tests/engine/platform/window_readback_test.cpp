// What reaches the window. The device shows only the rectangles of the
// picture that changed (uploaded alone; on SDL's software renderer, when
// unscaled, written alone to the window), so a fault there leaves stale
// pixels on the screen while the picture in memory is right. Here the
// window's pixels are read back from the X server (CTest runs this program
// under an Xvfb of its own) after frames that change a little of the
// picture, and after another window lay over it a moment, and compared with
// the frame composed whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/main_window.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/sdl_render_device.h"
#include "tests/support/wait_until.h"
// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/engine/platform/x11_server.h"
#include "tests/support/x_display.h"

namespace platform {
namespace {

struct IgnoreEvents final : WindowEventHandler {
  void OnWindowEvent(const WindowEvent&) override {}
};

// A renderer asked for by name and the window's output size. At 640 x 480,
// and at 800 x 480 with bars beside it, the picture is shown unscaled (on
// SDL's software renderer only the changed rectangles reach the window); at
// 960 x 720 scaled (the whole picture is shown, from a texture updated in part).
struct Output {
  const char* driver;
  int width, height;
};

std::ostream& operator<<(std::ostream& out, const Output& s) {
  return out << s.driver << " in " << s.width << " x " << s.height;
}

// What the frame shows: a menu entry pulsing (its colour and alpha change
// each frame), a cursor stepping a few pixels, and a sprite moving away.
// `split`: the cursor and the sprite are drawn in a sprite batch of their
// own after the menu's, so the picture changes twice before it is shown.
struct Look {
  uint32_t pulse = 0xFFFFFFFFu;
  PointF cursor{20, 140};
  PointF mover{420, 60};
  bool split = false;
};

std::vector<std::pair<const char*, Look>> Steps() {
  std::vector<std::pair<const char*, Look>> steps{{"first frame", {}}};
  Look look;
  for (const uint32_t argb : {0xE0FFF0C0u, 0xA0FFD080u, 0x60FFFFFFu, 0xC0A0FFFFu}) {
    look.pulse = argb;
    steps.emplace_back("the entry pulses", look);
  }
  for (int i = 0; i < 4; ++i) {
    look.cursor.x += 3;
    look.cursor.y += static_cast<float>(i % 2);
    steps.emplace_back("the cursor moves", look);
  }
  for (const PointF to : {PointF{420, 330}, PointF{150, 390}}) {
    look.mover = to;
    steps.emplace_back("the sprite moves away", look);
  }
  look = {.pulse = 0xFF80FF80u, .cursor = {20, 195}, .mover = {460, 180}};
  steps.emplace_back("all three at once", look);
  look.split = true;
  steps.emplace_back("the frame drawn in two batches", look);
  look.cursor.y += 2;
  steps.emplace_back("the cursor moves, drawn in a batch of its own", look);
  look.mover = {300, 20};
  steps.emplace_back("the sprite moves away, drawn in a batch of its own", look);
  return steps;
}

// Fills a texture from `pixel(x, y)`.
template <class Pixel>
std::shared_ptr<Texture> Painted(RenderDevice& device, int w, int h, Pixel pixel) {
  auto texture = device.CreateTexture(w, h);
  int pitch = 0;
  uint32_t* px = texture->Lock(pitch);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * pitch / 4 + x] = pixel(x, y);
  texture->Unlock();
  return texture;
}

// The picture inside a window of the given output size: the largest 4:3
// rectangle that fits, centred.
SDL_Rect PictureIn(int width, int height) {
  int w = width, h = width * kScreenHeight / kScreenWidth;
  if (h > height) {
    h = height;
    w = height * kScreenWidth / kScreenHeight;
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

// What is wrong with `shown` (the window's 0xRRGGBB pixels, `width` x
// `height`) as a view of `picture`; empty when nothing. Outside the picture
// the bars are black. Unscaled, every pixel is the picture's. Scaled, the
// filter mixes the texels around each point: where they are all alike the
// window shows their colour.
std::string Mismatch(const std::vector<uint32_t>& shown, int width, int height, const std::vector<uint32_t>& picture) {
  const SDL_Rect dst = PictureIn(width, height);
  const bool scaled = dst.w != kScreenWidth;
  const auto texel = [&](int x, int y) {
    x = std::clamp(x, 0, kScreenWidth - 1);
    y = std::clamp(y, 0, kScreenHeight - 1);
    return picture[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] & 0xFFFFFFu;
  };
  const auto near = [](uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
    }
    return true;
  };
  int wrong = 0, compared = 0;
  std::string first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t got = shown[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      const bool inside = x >= dst.x && x < dst.x + dst.w && y >= dst.y && y < dst.y + dst.h;
      uint32_t want = 0;
      if (inside && !scaled) {
        want = texel(x - dst.x, y - dst.y);
      } else if (inside) {
        const int u = static_cast<int>(std::floor((x - dst.x + 0.5) * kScreenWidth / dst.w - 0.5));
        const int v = static_cast<int>(std::floor((y - dst.y + 0.5) * kScreenHeight / dst.h - 0.5));
        want = texel(u, v);
        bool flat = true;
        for (int dy = -1; dy <= 2 && flat; ++dy)
          for (int dx = -1; dx <= 2 && flat; ++dx) flat = texel(u + dx, v + dy) == want;
        if (!flat) continue;
      }
      ++compared;
      if (scaled ? near(got, want) : got == want) continue;
      if (wrong++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "first at window (%d, %d): %06X where %06X belongs", x, y, got, want);
        first = text;
      }
    }
  }
  if (compared < width * height / 2) return "only " + std::to_string(compared) + " pixels could be compared";
  if (wrong == 0) return {};
  return std::to_string(wrong) + " of " + std::to_string(compared) + " pixels wrong, " + first;
}

class WindowReadback : public ::testing::TestWithParam<Output> {
protected:
  void SetUp() override {
    if (const char* why = WhyNoX11Server()) SKIP_OR_FAIL(why);
    std::string error;
    server.reset(testsupport::OpenDisplayWithin(nullptr, testsupport::kEventWait, error));
    ASSERT_TRUE(server) << error;
    const char* driver = GetParam().driver;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    window = MainWindow::Create("readback", error);
    ASSERT_TRUE(window) << error;
    SetMainWindow(window.get());
    // SDL takes another renderer, without a word, when it cannot make the one asked for.
    if (window->Device().RendererName() != driver) {
      SKIP_OR_FAIL("SDL cannot make its " << driver << " renderer here; it made "
                   << window->Device().RendererName());
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(MainSdlWindow(), &info) && info.subsystem == SDL_SYSWM_X11);
    sdlConnection = info.info.x11.display;
    xWindow = info.info.x11.window;
    // What the X server says of the window reaches our connection too: where
    // it went (ConfigureNotify) and what of it was lost (Expose).
    XSelectInput(server.get(), xWindow, StructureNotifyMask | ExposureMask);
    XSync(server.get(), False);
  }
  void TearDown() override {
    SetMainWindow(nullptr);
    window.reset();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  }

  // Places the window at the screen's corner (the X server reads back only
  // what is on the screen) at its output size, and waits until the X server
  // reports it there and SDL's renderer has taken the size. What the server
  // reported meanwhile (the exposures of the move) SDL's events have taken.
  void Place() {
    const Output& output = GetParam();
    SDL_SetWindowPosition(MainSdlWindow(), 0, 0);
    SDL_SetWindowSize(MainSdlWindow(), output.width, output.height);
    IgnoreEvents ignore;
    XConfigureEvent reported{};
    bool placed = false;
    int w = 0, h = 0;
    const bool done = testsupport::WaitUntil([&] {
      window->PumpEvents(ignore);
      XSync(server.get(), False);
      XEvent e;
      while (XCheckWindowEvent(server.get(), xWindow, StructureNotifyMask | ExposureMask, &e)) {
        if (e.type != ConfigureNotify) continue;
        reported = e.xconfigure;
        placed = reported.x == 0 && reported.y == 0 && reported.width == output.width &&
                 reported.height == output.height;
      }
      SDL_GetRendererOutputSize(MainSdlRenderer(), &w, &h);
      return placed && w == output.width && h == output.height;
    });
    ASSERT_TRUE(done) << "waited for the X server to report the window at (0, 0) in " << output.width << " x "
                      << output.height << "; it last reported " << reported.width << " x " << reported.height
                      << " at (" << reported.x << ", " << reported.y << "), the renderer's output is " << w << " x "
                      << h;
  }

  // Whether the X server said part of the window was lost since last asked.
  bool TakeExposures() {
    XSync(server.get(), False);
    bool lost = false;
    XEvent e;
    while (XCheckTypedWindowEvent(server.get(), xWindow, Expose, &e)) lost = true;
    return lost;
  }

  // Maps a window of our own over the game's a moment: the game's window has
  // no background for the server to repaint, so what lay under ours shows
  // there (black) until the game draws it again.
  void CoverAMoment() {
    const Output& output = GetParam();
    XSetWindowAttributes black{};
    black.background_pixel = BlackPixel(server.get(), DefaultScreen(server.get()));
    const Window cover = XCreateWindow(server.get(), DefaultRootWindow(server.get()), 0, 0,
                                       static_cast<unsigned>(output.width), static_cast<unsigned>(output.height), 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &black);
    XMapRaised(server.get(), cover);
    XSync(server.get(), False);
    XDestroyWindow(server.get(), cover);
    XSync(server.get(), False);
  }

  // The other windows that lie over ours, for a failure's message: what the
  // server reads back there is theirs.
  std::string WindowsOver() {
    const Output& output = GetParam();
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(server.get(), DefaultRootWindow(server.get()), &root, &parent, &children, &count)) return {};
    std::string over;
    bool above = false;
    for (unsigned i = 0; i < count; ++i) {  // bottom to top
      XWindowAttributes a{};
      if (children[i] == xWindow) {
        above = true;
      } else if (above && XGetWindowAttributes(server.get(), children[i], &a) && a.map_state == IsViewable &&
                 a.x < output.width && a.y < output.height && a.x + a.width > 0 && a.y + a.height > 0) {
        char* name = nullptr;
        XFetchName(server.get(), children[i], &name);
        char text[160];
        std::snprintf(text, sizeof text, "; over it lies window 0x%lx \"%s\", %d x %d at (%d, %d)", children[i],
                      name ? name : "", a.width, a.height, a.x, a.y);
        if (name) XFree(name);
        over += text;
      }
    }
    if (children) XFree(children);
    return over;
  }

  // The window's pixels as 0xRRGGBB; empty when the server cannot give them.
  std::vector<uint32_t> ReadWindow(int width, int height) {
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = XGetImage(server.get(), xWindow, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    XSync(server.get(), False);
    XSetErrorHandler(previous);
    std::vector<uint32_t> pixels;
    if (!image) return pixels;
    if (image->red_mask == 0xFF0000u && image->green_mask == 0xFF00u && image->blue_mask == 0xFFu) {
      pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
              static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu;
    }
    XDestroyImage(image);
    return pixels;
  }

  // Empty once the window shows `picture`, else what is wrong with it. The
  // server has SDL's requests once SDL's connection is synced; the reads
  // are repeated in case a GL driver finishes its swap later, up to the
  // bound only a hang reaches (one read and compare took 7 s under ASan on
  // a loaded machine). Once the server says part of the window was lost,
  // its events are pumped and the frame presented again, as the game's loop
  // does every frame.
  std::string WaitUntilShown(const std::vector<uint32_t>& picture) {
    const Output& output = GetParam();
    XSync(sdlConnection, False);
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kEventWait;
    std::string wrong;
    bool lost = false;
    do {
      lost = TakeExposures() || lost;
      if (lost) {
        IgnoreEvents ignore;
        window->PumpEvents(ignore);
        window->Present();
        XSync(sdlConnection, False);
      }
      const std::vector<uint32_t> shown = ReadWindow(output.width, output.height);
      wrong = shown.empty() ? "the X server gave no 24-bit RGB image of the window"
                            : Mismatch(shown, output.width, output.height, picture);
      if (wrong.empty()) return wrong;
      SDL_Delay(10);
    } while (std::chrono::steady_clock::now() < deadline);
    return wrong + WindowsOver();
  }

  OwnedDisplay server;  // a client of our own, as a screenshot tool is
  std::unique_ptr<MainWindow> window;
  Display* sdlConnection = nullptr;
  Window xWindow = 0;
};

TEST_P(WindowReadback, ShowsThePictureAfterFramesThatChangeALittle) {
  RenderDevice& device = window->Device();
  // Flat regions with edges: a misplaced or stale rectangle shows at once, and scaled most pixels can be compared.
  auto back = Painted(device, kScreenWidth, kScreenHeight, [](int x, int y) {
    const uint32_t tile = static_cast<uint32_t>(x / 32 + 7 * (y / 32));
    return 0xFF000000u | (tile * 0x0B1D07u & 0x7F7F7Fu) | 0x202020u;
  });
  auto entry = Painted(device, 192, 40, [](int x, int y) {
    return x < 3 || y < 3 || x >= 189 || y >= 37 ? 0xFFE8E8E8u : 0xB0305080u;
  });
  auto cursor = Painted(device, 16, 16, [](int x, int y) { return x > y ? 0x00000000u : 0xFFFFC040u; });
  auto mover = Painted(device, 48, 48, [](int x, int y) {
    return x < 4 || y < 4 || x >= 44 || y >= 44 ? 0x80FFFFFFu : 0xFF40C060u;
  });
  const auto draw = [&](const Look& look) {
    device.Clear(0xFF101010u);
    SpriteBatch& sprite = device.Sprite();
    sprite.Begin();
    sprite.Draw(*back, nullptr, nullptr, nullptr, 0xFFFFFFFFu);
    for (int i = 0; i < 4; ++i) {
      const PointF at{48, 80.f + 56.f * static_cast<float>(i)};
      sprite.Draw(*entry, nullptr, nullptr, &at, i == 1 ? look.pulse : 0xFFFFFFFFu);
    }
    if (look.split) {
      sprite.End();
      sprite.Begin();
    }
    sprite.Draw(*cursor, nullptr, nullptr, &look.cursor, 0xFFFFFFFFu);
    sprite.Draw(*mover, nullptr, nullptr, &look.mover, 0xFFFFFFFFu);
    sprite.End();
  };

  // The window shows a frame before it is resized, as the game's does (the
  // drawable of Mesa's software GL takes the window's size only from its first swap on).
  draw({});
  window->Present();
  ASSERT_NO_FATAL_FAILURE(Place());
  // Events are pumped from here on only where the X server says part of the
  // window was lost: else nothing but the frames asks for a present.
  device.ForceNextPresent();
  bool first = true;
  std::vector<uint32_t> whole;
  for (const auto& [what, look] : Steps()) {
    SCOPED_TRACE(what);
    draw(look);
    window->Present();
    std::vector<uint32_t> picture;
    if (first) {
      whole = device.ReadBackBuffer();
    } else {
      ASSERT_TRUE(ReadPictureAndWholeFrame(device, picture, whole)) << "the frame was composed in parts";
      EXPECT_TRUE(picture == whole) << "the picture in memory differs from the frame composed whole";
    }
    first = false;
    const std::string wrong = WaitUntilShown(whole);
    ASSERT_EQ(wrong, "") << "on " << PresentingAdapter(device);
  }

  // Another window lies over it a moment and goes: the picture has not
  // changed, yet the part the server lost is shown again.
  SCOPED_TRACE("another window lay over it a moment");
  CoverAMoment();
  const std::vector<uint32_t> shown = ReadWindow(GetParam().width, GetParam().height);
  ASSERT_FALSE(shown.empty()) << "the X server gave no 24-bit RGB image of the window";
  ASSERT_NE(Mismatch(shown, GetParam().width, GetParam().height, whole), "") << "the other window took nothing away";
  EXPECT_EQ(WaitUntilShown(whole), "") << "on " << PresentingAdapter(device);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowReadback,
                         ::testing::Values(Output{"software", 640, 480}, Output{"software", 800, 480},
                                           Output{"software", 960, 720}, Output{"opengl", 640, 480},
                                           Output{"opengl", 800, 480}, Output{"opengl", 960, 720}),
                         [](const ::testing::TestParamInfo<Output>& info) {
                           return std::string(info.param.driver) + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace platform
