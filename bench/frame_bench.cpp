// Frame cost: milliseconds per frame of the game's sprite path on SDL's
// software renderer and on the default renderer of a window, each beside
// its floor, SDL's plain copy of the same pictures at the same places. In
// the window the busiest frames are measured once more with showing each
// (presenting it), as the game does with every frame that changed. The
// title frame changes only its pulsing cursor from frame to frame: it costs
// the cursor's region, well under its floor, which copies the whole frame.
//
//   build/bench/frame_bench [rounds]
//
// Each renderer's heading names what shows the picture (for OpenGL, the GL
// renderer string, e.g. llvmpipe for Mesa's software rasteriser).
//
// A row draws one frame `kFramesPerRound` times per round; min and median
// are over the rounds. Pictures are generated into a temporary folder.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/graphics/tiled_texture.h"
#include "engine/graphics/transition.h"
#include "engine/gui/layout_keys.h"
#include "engine/gui/layout_kit.h"
#include "engine/gui/picture_drawing.h"
#include "engine/gui/sprite.h"
#include "engine/gui/sprite_render.h"
#include "engine/platform/dx_graphics.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_render_device.h"
#include "tools/fixture/image_writer.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr int kFramesPerRound = 10;
constexpr uint32_t kBlack = 0xFF000000u;

// --- Pictures ----------------------------------------------------------------

// A w x h picture: `colour` inside an ellipse with a soft 8-pixel rim, clear outside.
std::vector<uint32_t> Blob(int w, int h, uint32_t colour) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
      const double inside = (1 - std::sqrt(dx * dx + dy * dy)) * std::min(w, h) / 16.0;
      const auto a = static_cast<uint32_t>(std::clamp(inside, 0.0, 1.0) * 255);
      px[static_cast<size_t>(y) * w + x] = a << 24 | ((colour & 0xFFFFFF) ^ static_cast<uint32_t>((x ^ y) & 0x1F));
    }
  }
  return px;
}

// A w x h picture of one colour and alpha.
std::vector<uint32_t> Plate(int w, int h, uint32_t argb) { return std::vector<uint32_t>(static_cast<size_t>(w) * h, argb); }

// A line of text: glyph-sized cells of scattered opaque strokes on clear.
std::vector<uint32_t> TextLine(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
  std::mt19937 random(7);
  for (size_t i = 0; i < px.size(); ++i) {
    if (random() % 3 == 0) px[i] = 0xFFFFFFFFu;
  }
  return px;
}

void WritePictures(const fs::path& img) {
  fs::create_directories(img);
  auto write = [&](const char* name, const std::string& bytes) { std::ofstream(img / name, std::ios::binary) << bytes; };
  write("sprite.png", fixture::EncodePngRgba(256, 256, Blob(256, 256, 0xFFC08040u)));
  write("back.png", fixture::EncodePngRgba(640, 480, Plate(640, 480, 0xFF203040u)));
  write("layer.png", fixture::EncodePngRgba(640, 480, Blob(640, 480, 0xFF6080A0u)));
  write("chara.png", fixture::EncodePngRgba(240, 460, Blob(240, 460, 0xFFE0C0A0u)));
  write("window.png", fixture::EncodePngRgba(620, 140, Plate(620, 140, 0xB0102040u)));
  write("line.png", fixture::EncodePngRgba(580, 28, TextLine(580, 28)));
  write("band.png", fixture::EncodePngRgba(640, 24, Plate(640, 24, 0xE0304080u)));
  write("cutin.png", fixture::EncodePngRgba(640, 184, Blob(640, 184, 0xFFA06080u)));
  write("face.png", fixture::EncodePngRgba(105, 105, Blob(105, 105, 0xFF80A0C0u)));
  write("digit.png", fixture::EncodePngRgba(40, 48, TextLine(40, 48)));
  write("entry.png", fixture::EncodePngRgba(128, 44, Plate(128, 44, 0xE0283050u)));
  std::vector<uint8_t> mask(640u * 480u);
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>((i % 640) * 255 / 639);
  write("mask.png", fixture::EncodePngGrey(640, 480, mask));
}

// --- Sprites -----------------------------------------------------------------

// A picture drawn as one sprite: whole, centred on (cx, cy), scaled and turned about its centre.
struct Placed {
  graphics::TiledTexture* picture;
  float cx, cy, scaleX = 1, scaleY = 1, degrees = 0;
  uint8_t alpha = 255;
};

struct Frame {
  std::vector<std::unique_ptr<gui::Sprite>> sprites;
  std::vector<Placed> placed;
  std::function<void(platform::SpriteBatch&)> extra;  // drawn after the sprites (the wipe)
};

void Add(Frame& frame, const Placed& p) {
  auto sprite = std::make_unique<gui::Sprite>();
  const int w = p.picture->GetWidth(), h = p.picture->GetHeight();
  gui::BuildSprite(*sprite, {.name = "m_sprBench",
                             .picture = p.picture,
                             .motion = {0, {{.originMode = gui::OriginMode::ORIGIN_CENTER_CENTER, .scaleX = p.scaleX,
                                             .scaleY = p.scaleY, .rotation = p.degrees,
                                             .imgPos = {static_cast<int>(p.cx), static_cast<int>(p.cy), 0, 0},
                                             .color = {p.alpha, 255, 255, 255}}}},
                             .normal = {{gui::TrackLayout{0, {{.imgRect = {0, 0, w, h}}}}}}});
  frame.sprites.push_back(std::move(sprite));
  frame.placed.push_back(p);
}

// The floor: each picture's tiles copied by SDL at the picture's unscaled, unturned place.
void DrawFloor(platform::RenderDevice& device, const Frame& frame) {
  for (const Placed& p : frame.placed) {
    const int left = static_cast<int>(p.cx) - p.picture->GetWidth() / 2;
    const int top = static_cast<int>(p.cy) - p.picture->GetHeight() / 2;
    for (const graphics::TextureTile& tile : p.picture->GetGrid(0).tiles) {
      if (tile.texture) platform::DrawPlainCopy(device, *tile.texture, left + tile.x, top + tile.y);
    }
  }
}

// --- Timing ------------------------------------------------------------------

struct Timing {
  double min = 0, median = 0;
};

// `show`: puts the finished picture on screen (a window's Present), null off
// screen. `whole`: every frame is drawn whole; otherwise only what `draw`
// changes from one frame to the next.
Timing Measure(platform::RenderDevice& device, int rounds, const std::function<void()>& draw,
               const std::function<void()>& show, bool whole = true) {
  // The clear alternates by one step: the device keeps a frame queued
  // exactly like the one before instead of drawing and showing it again.
  uint32_t clear = kBlack;
  auto frame = [&] {
    if (whole) clear ^= 1;
    device.Clear(clear);
    device.Sprite().Begin();
    draw();
    device.Sprite().End();
    platform::FinishDrawing(device);
    if (show) show();
  };
  frame();  // uploads and first-use work stay out of the figures
  std::vector<double> perFrame;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Steady::now();
    for (int f = 0; f < kFramesPerRound; ++f) frame();
    perFrame.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count() / kFramesPerRound);
  }
  std::sort(perFrame.begin(), perFrame.end());
  return {perFrame.front(), perFrame[perFrame.size() / 2]};
}

struct Pictures {
  graphics::TiledTexture sprite, back, layer, chara, window, line, band, cutin, face, digit, entry;
  bool Load() {
    return sprite.Load("sprite.png") == 0 && back.Load("back.png") == 0 && layer.Load("layer.png") == 0 &&
           chara.Load("chara.png") == 0 && window.Load("window.png") == 0 && line.Load("line.png") == 0 &&
           band.Load("band.png") == 0 && cutin.Load("cutin.png") == 0 && face.Load("face.png") == 0 &&
           digit.Load("digit.png") == 0 && entry.Load("entry.png") == 0;
  }
};

// N sprites of 256 x 256 spread over the picture, each scaled and turned alike.
Frame SpriteField(Pictures& pics, int n, float scaleX, float scaleY, float degrees) {
  Frame frame;
  for (int i = 0; i < n; ++i) {
    Add(frame, {&pics.sprite, static_cast<float>(128 + (i * 97) % 384), static_cast<float>(128 + (i * 61) % 224),
                scaleX, scaleY, degrees});
  }
  return frame;
}

// The busiest story frame: eight background layers, seven characters, the
// message window with three full lines (sprites of those sizes).
Frame StoryFrame(Pictures& pics) {
  Frame frame;
  Add(frame, {&pics.back, 320, 240});
  for (int i = 0; i < 7; ++i) Add(frame, {&pics.layer, 320, 240});
  for (int i = 0; i < 7; ++i) Add(frame, {&pics.chara, static_cast<float>(80 + i * 80), 250});
  Add(frame, {&pics.window, 320, 400});
  for (int i = 0; i < 3; ++i) Add(frame, {&pics.line, 320, static_cast<float>(360 + i * 34)});
  return frame;
}

// The busiest battle frame: the story's eight background layers behind the
// top bar, four scrolling bands, the cut-in band with the full-screen
// cut-in, the command windows (the operation strip at half alpha), twelve
// portraits and plates (the back row dimmed), and nineteen numbers rising.
// Pictures shared by sprites of different alphas, as the battle's are.
Frame BattleFrame(Pictures& pics) {
  Frame frame;
  Add(frame, {&pics.back, 320, 240});
  for (int i = 0; i < 7; ++i) Add(frame, {&pics.layer, 320, 240});
  Add(frame, {&pics.band, 320, 12});  // the top bar
  for (int i = 0; i < 4; ++i) Add(frame, {&pics.band, 320, static_cast<float>(90 + i * 150), 1, 1, 0, i < 2 ? uint8_t{255} : uint8_t{0}});
  Add(frame, {&pics.cutin, 320, 200});
  Add(frame, {&pics.chara, 480, 250});
  for (int i = 0; i < 3; ++i) Add(frame, {&pics.window, 320, static_cast<float>(70 + i * 40), 1, 1, 0, i == 2 ? uint8_t{127} : uint8_t{255}});
  for (int i = 0; i < 12; ++i) {
    Add(frame, {&pics.face, static_cast<float>(52 + (i % 6) * 105), static_cast<float>(i < 6 ? 400 : 300), 1, 1, 0,
                i % 6 == 5 ? uint8_t{127} : uint8_t{255}});
  }
  for (int i = 0; i < 19; ++i) {
    Add(frame, {&pics.digit, static_cast<float>(40 + (i * 33) % 600), static_cast<float>(280 + (i * 17) % 60)});
  }
  return frame;
}

// The title: its background, eight entries down the left, the guide strip,
// and the cursor over the last entry pulsing its alpha every frame (the
// cursor look of the game's menus).
Frame TitleFrame(Pictures& pics) {
  Frame frame;
  Add(frame, {&pics.back, 320, 240});
  for (int i = 0; i < 8; ++i) Add(frame, {&pics.entry, 68, static_cast<float>(24 + i * 46)});
  Add(frame, {&pics.band, 320, 468});
  Add(frame, {&pics.entry, 68, 24 + 7 * 46});
  gui::Sprite& cursor = *frame.sprites.back();
  gui::BuildSprite(cursor, {.name = "m_sprCursor",
                            .picture = &pics.entry,
                            .motion = {0, {{.imgPos = {4, 2 + 7 * 46, 0, 0}}}},
                            .normal = gui::layout::CursorLook({0, 0, 128, 44})});
  cursor.GetNormalLook().PlayLabel("START", nullptr);
  return frame;
}

// The wipe from black over a background, its mask sweeping left to right.
Frame WipeFrame(Pictures& pics, graphics::Transition& wipe) {
  Frame frame;
  Add(frame, {&pics.back, 320, 240});
  Add(frame, {&pics.layer, 320, 240});  // the floor's stand-in for the wipe's 640 x 480 picture
  frame.sprites.pop_back();
  wipe.Fill(0);
  wipe.SetSoftness(64);
  wipe.Start(false, 1 << 30);
  frame.extra = [&wipe](platform::SpriteBatch& sprite) { wipe.Draw(sprite, 16); };
  return frame;
}

// `show`: puts the finished picture on screen (a window's Present), null off screen.
void RunRenderer(const char* label, platform::RenderDevice& device, int rounds, const std::function<void()>& show) {
  platform::SetRenderDevice(&device);
  Pictures pics;
  graphics::Transition wipe;
  if (!pics.Load() || !wipe.Initialize() || wipe.LoadMask("mask.png") != 0) {
    std::printf("%s: the pictures do not load\n", label);
    platform::SetRenderDevice(nullptr);
    return;
  }
  std::printf("\nrenderer: %s (%s)\n", label, platform::PresentingAdapter(device).c_str());
  std::printf("%-28s %9s %9s %9s %9s %7s\n", "frame", "min ms", "median", "floor min", "median", "ratio");
  // `shown`: each frame is presented too (in the window).
  // `whole`: false draws the frame as it changes (the title's pulse), not whole each time.
  auto row = [&](const std::string& name, Frame frame, bool shown = false, bool whole = true) {
    const std::function<void()> present = shown ? show : nullptr;
    const Timing game = Measure(
        device, rounds,
        [&] {
          for (auto& s : frame.sprites) s->FireDraw();
          if (frame.extra) frame.extra(device.Sprite());
        },
        present, whole);
    const Timing floor = Measure(device, rounds, [&] { DrawFloor(device, frame); }, present);
    std::printf("%-28s %9.3f %9.3f %9.3f %9.3f %6.2fx\n", name.c_str(), game.min, game.median, floor.min,
                floor.median, floor.median > 0 ? game.median / floor.median : 0.0);
  };
  struct Kind {
    const char* name;
    float scaleX, scaleY, degrees;
  };
  // Scaled keeps the sprite's area (1.25 x 0.8), so each row blends about the floor's pixels.
  for (const Kind& k : {Kind{"plain", 1, 1, 0}, Kind{"scaled", 1.25f, 0.8f, 0}, Kind{"rotated", 1, 1, 30}}) {
    for (int n : {10, 50, 200}) row(std::string(k.name) + " x " + std::to_string(n), SpriteField(pics, n, k.scaleX, k.scaleY, k.degrees));
  }
  if (show) {
    // What every frame costs before it draws anything: clearing and showing the picture.
    const Timing empty = Measure(device, rounds, [] {}, show);
    std::printf("%-28s %9.3f %9.3f\n", "empty frame, shown", empty.min, empty.median);
  }
  row("story, busiest", StoryFrame(pics));
  row("wipe", WipeFrame(pics, wipe));
  row("battle, busiest", BattleFrame(pics));
  // The pulse moves one animation frame (33 ms) per frame drawn.
  platform::SetFrameTime(33);
  row("title, cursor pulsing", TitleFrame(pics), false, false);
  if (show) row("title, cursor pulsing, shown", TitleFrame(pics), true, false);
  platform::SetFrameTime(0);
  if (show) {
    row("story, busiest, shown", StoryFrame(pics), true);
    row("battle, busiest, shown", BattleFrame(pics), true);
  }
  platform::SetRenderDevice(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const fs::path dir = fs::temp_directory_path() / ("frame_bench." + std::to_string(std::random_device{}()));
  WritePictures(dir / "img");
  const fs::path previous = fs::current_path();
  fs::current_path(dir);
  gui::InstallPictureDrawing();
  platform::SetFrameTime(0);

  std::string error;
  if (auto device = platform::CreateOffscreenRenderDevice(error)) {
    RunRenderer("software", *device, rounds, nullptr);
  } else {
    std::printf("software renderer: %s\n", error.c_str());
  }
  // In a window: the renderer the game takes, then, where that is not
  // OpenGL (a software GL rasteriser is passed over), OpenGL asked for by
  // name, measured only where SDL gave it (no GL under the dummy driver).
  // Returns the window's renderer name (empty: no window).
  const auto inWindow = [&](const char* label, bool openGlOnly) -> std::string {
    auto window = platform::MainWindow::Create("frame_bench", error);
    if (!window) {
      std::printf("\n%s: no window (%s)\n", label, error.c_str());
      return {};
    }
    const std::string name = window->Device().RendererName();
    if (openGlOnly && name.rfind("opengl", 0) != 0) {
      std::printf("\n%s: SDL gave the %s renderer, not OpenGL; not measured\n", label, name.c_str());
      return name;
    }
    RunRenderer(label, window->Device(), rounds, [&window] { window->Present(); });
    return name;
  };
  const std::string taken = inWindow("default, in a window", false);
  if (!taken.empty() && taken.rfind("opengl", 0) != 0 && !std::getenv("SDL_RENDER_DRIVER")) {
    setenv("SDL_RENDER_DRIVER", "opengl", 1);
    inWindow("OpenGL asked for by name, in a window", true);
    unsetenv("SDL_RENDER_DRIVER");
  }

  fs::current_path(previous);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
