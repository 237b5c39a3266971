// The message box drawn in the game's window: its layout, its picture over
// the dimmed frame, its answers by key, mouse and pad, a quit signal, boxes
// asked for on other threads, the frame time after it, and the game's own
// picture shown again once it closes.
#include "engine/platform/window_message_box.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <thread>

#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/codepage.h"
#include "engine/platform/direct_input.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/glyph_font.h"
#include "engine/platform/main_window.h"
#include "engine/platform/message_box_layout.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/sdl_render_device_impl.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/termination.h"
#include "engine/util/sjis.h"
#include "tests/engine/platform/input_fakes.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

namespace platform {
namespace {

constexpr uint32_t kFrame = 0xFF8040C0u;

// Every character 10 pixels wide, a double-byte one 20.
int FixedAdvance(uint32_t code) { return code > 0xFF ? 20 : 10; }

MessageBoxRequest Request(std::string_view textUtf8, MessageBoxButtons buttons) {
  return {std::string(utility::FromUtf8("題名").View()), std::string(utility::FromUtf8(textUtf8).View()), buttons};
}

MessageBoxRequest CloseQuestion() {
  return {std::string(SJ("終了確認").View()), std::string(SJ("終了してもよいですか？").View()),
          MessageBoxButtons::YesNo};
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

struct LayoutCase {
  const char* name;
  std::string text;  // UTF-8
  MessageBoxButtons buttons;
  size_t lines;
  int panelWidth;
  const char* lastLineEnd;  // UTF-8, "" for no check
  std::vector<MessageBoxResult> answers;
  int cancelButton;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, SizesThePanelToTheTextAndCentresIt) {
  const LayoutCase& c = GetParam();
  const MessageBoxLook& look = GetMessageBoxLook();
  MessageBoxLayout layout = LayOutMessageBox(Request(c.text, c.buttons), FixedAdvance);
  ASSERT_EQ(layout.lines.size(), c.lines);
  EXPECT_EQ(layout.panel.width, c.panelWidth);
  EXPECT_NEAR(layout.panel.x * 2 + layout.panel.width, kScreenWidth, 1);
  EXPECT_NEAR(layout.panel.y * 2 + layout.panel.height, kScreenHeight, 1);
  EXPECT_GE(layout.panel.y, 0);
  for (const MessageBoxLine& line : layout.lines) {
    int width = 0;
    for (uint32_t code : Cp932Codes(line.text)) width += FixedAdvance(code);
    EXPECT_LE(width, look.maxTextWidth) << line.origin.y;
  }
  if (*c.lastLineEnd) {
    const std::string end(utility::FromUtf8(c.lastLineEnd).View());
    EXPECT_TRUE(layout.lines.back().text.ends_with(end)) << Cp932ToUtf8(layout.lines.back().text);
  }
  ASSERT_EQ(layout.buttons.size(), c.answers.size());
  for (size_t i = 0; i < c.answers.size(); ++i) {
    EXPECT_EQ(layout.buttons[i].answer, c.answers[i]);
    EXPECT_TRUE(layout.panel.Contains(layout.buttons[i].rect.x, layout.buttons[i].rect.GetBottom() - 1));
    EXPECT_EQ(layout.ButtonAt({layout.buttons[i].rect.x + 1, layout.buttons[i].rect.y + 1}), static_cast<int>(i));
  }
  EXPECT_EQ(layout.cancelButton, c.cancelButton);
}

const int kMinPanel = 240 + 40;
const int kMaxPanel = 520 + 40;
INSTANTIATE_TEST_SUITE_P(
    MessageBox, Layout,
    ::testing::Values(
        LayoutCase{"ShortYesNo", "終了してもよいですか？", MessageBoxButtons::YesNo, 1, kMinPanel, "？",
                   {MessageBoxResult::Yes, MessageBoxResult::No}, 1},
        LayoutCase{"LineFeedsAndCrLf", "ファイルが開けませんでしたので終了します。\r\n./text/a.csv\nx",
                   MessageBoxButtons::Ok, 3, 420 + 40, "x", {MessageBoxResult::Ok}, 0},
        // 60 double-byte characters of 20 pixels: 26 to a line of 520.
        LayoutCase{"WrapsAtTheWidestLine", Repeat("あ", 60), MessageBoxButtons::OkCancel, 3, kMaxPanel, "",
                   {MessageBoxResult::Ok, MessageBoxResult::Cancel}, 1},
        LayoutCase{"VeryLongIsCutWithAnEllipsis", std::string(2000, 'a'), MessageBoxButtons::Ok, 12, kMaxPanel, "…",
                   {MessageBoxResult::Ok}, 0},
        LayoutCase{"EmptyText", "", MessageBoxButtons::Ok, 1, kMinPanel, "", {MessageBoxResult::Ok}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxLayout, KeepsATrailingLeadByteAsOneCharacter) {
  const std::vector<uint32_t> codes = Cp932Codes(std::string("a\x82\xA0\x95\x5C\x82", 6));
  EXPECT_EQ(codes, (std::vector<uint32_t>{'a', 0x82A0, 0x955C, 0x82}));
}

// A window under the dummy driver with a known frame in its back buffer.
class WindowBox : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    window = MainWindow::Create("box", error);
    ASSERT_TRUE(window) << error;
    SetMainWindow(window.get());
    window->Device().Clear(kFrame);
    TakeTerminationRequest();
  }
  void TearDown() override {
    SetMainWindow(nullptr);
    TakeTerminationRequest();
  }

  static void PushKey(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void PushClick(Point at) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.clicks = 1;
      e.button.x = at.x;  // the dummy window is the picture's size
      e.button.y = at.y;
      SDL_PushEvent(&e);
    }
  }
  static void PushPadButton(Uint8 button) {
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.button = button;
    e.jbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<MainWindow> window;
};

uint32_t At(const std::vector<uint32_t>& picture, int x, int y) { return picture[size_t(y) * kScreenWidth + x]; }

// Shows `request` answered by the input its shown hook pushes. Input that
// does not answer would leave the box waiting for ever: past the limit a
// termination request closes it (with its first answer) and the test fails,
// naming `what` it waited for.
MessageBoxResult ShowAnswered(WindowMessageBox& boxes, const MessageBoxRequest& request, std::string_view what) {
  std::mutex mutex;
  std::condition_variable closed;
  bool done = false;
  bool late = false;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (!closed.wait_for(lock, testsupport::kEventWait, [&] { return done; })) {
      late = true;
      PostTerminationRequest();
    }
  });
  const MessageBoxResult answer = boxes.Show(request);
  {
    std::lock_guard lock(mutex);
    done = true;
  }
  closed.notify_one();
  watchdog.join();
  if (late) {
    TakeTerminationRequest();
    ADD_FAILURE() << "no answer within " << testsupport::kEventWait.count() << " s to the input of " << what;
  }
  return answer;
}

// The layout the box makes with its font.
MessageBoxLayout LayoutFor(const MessageBoxRequest& request) {
  static std::unique_ptr<GlyphFont> font = GlyphFont::CreateStoryFont(GetMessageBoxLook().fontHeight);
  return LayOutMessageBox(request, [&](uint32_t code) {
    GlyphBitmap g;
    return font && font->Render(code, g) ? g.cellIncX : 0;
  });
}

TEST_F(WindowBox, DrawsTheCloseQuestionOverTheDimmedFrame) {
  WindowMessageBox boxes(true);
  const MessageBoxLook& look = GetMessageBoxLook();
  std::vector<uint32_t> shown;
  boxes.SetShownHook([&](const std::vector<uint32_t>& picture) {
    if (shown.empty()) PushKey(SDL_SCANCODE_RETURN);
    shown = picture;
  });
  EXPECT_EQ(ShowAnswered(boxes, CloseQuestion(), "Enter"), MessageBoxResult::Yes);
  ASSERT_EQ(shown.size(), size_t(kScreenWidth) * kScreenHeight);

  // Outside the panel: the frame at 45 % brightness (0x80, 0x40, 0xC0 become 0x39, 0x1C, 0x56).
  EXPECT_EQ(At(shown, 2, 2), 0xFF391C56u);
  EXPECT_EQ(At(shown, 637, 477), 0xFF391C56u);

  // The panel, its title strip and its two buttons, the first (はい) focused.
  const MessageBoxLayout layout = LayoutFor(CloseQuestion());
  const Rect& panel = layout.panel;
  EXPECT_EQ(At(shown, panel.x, panel.y), look.panelBorder);
  EXPECT_EQ(At(shown, panel.GetRight() - 1, panel.GetBottom() - 1), look.panelBorder);
  EXPECT_EQ(At(shown, panel.x - 1, panel.y), 0xFF391C56u);
  EXPECT_EQ(At(shown, panel.x + 4, panel.y + 4), look.titleStrip);
  EXPECT_EQ(At(shown, panel.x + 4, panel.y + look.titleHeight + 4), look.panel);
  ASSERT_EQ(layout.buttons.size(), 2u);
  EXPECT_EQ(layout.buttons[0].label, std::string(SJ("はい").View()));
  EXPECT_EQ(layout.buttons[1].label, std::string(SJ("いいえ").View()));
  const Rect& yes = layout.buttons[0].rect;
  const Rect& no = layout.buttons[1].rect;
  EXPECT_EQ(At(shown, yes.x + 3, yes.y + 3), look.buttonFocused);
  EXPECT_EQ(At(shown, no.x + 3, no.y + 3), look.button);

  // Glyphs: bright pixels on the question's line, in the title and on each button's label.
  const auto brightIn = [&](const Rect& r) {
    int n = 0;
    for (int y = r.y; y < r.GetBottom(); ++y) {
      for (int x = r.x; x < r.GetRight(); ++x) n += (At(shown, x, y) & 0xFF) > 0xC0 ? 1 : 0;
    }
    return n;
  };
  const Point line = layout.lines.at(0).origin;
  EXPECT_GT(brightIn({line.x, line.y, panel.GetRight() - line.x, look.fontHeight}), 100) << "the question";
  EXPECT_GT(brightIn({panel.x + 4, panel.y + 4, panel.width - 8, look.titleHeight - 8}), 40) << "the title";
  EXPECT_GT(brightIn({yes.x + 4, yes.y + 4, yes.width - 8, yes.height - 8}), 20) << "はい";
  EXPECT_GT(brightIn({no.x + 4, no.y + 4, no.width - 8, no.height - 8}), 20) << "いいえ";
  EXPECT_EQ(brightIn({panel.x + 4, line.y + look.fontHeight + 2, panel.width - 8, 6}), 0) << "below the text";
}

struct AnswerCase {
  const char* name;
  MessageBoxButtons buttons;
  std::function<void(const MessageBoxLayout&)> answer;
  MessageBoxResult expected;
};

Point Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

TEST_F(WindowBox, AnswersByKeyMouseAndPad) {
  using R = MessageBoxResult;
  using B = MessageBoxButtons;
  const std::vector<AnswerCase> cases = {
      {"Enter", B::YesNo, [](auto&) { PushKey(SDL_SCANCODE_RETURN); }, R::Yes},
      {"RightThenSpace", B::YesNo, [](auto&) { PushKey(SDL_SCANCODE_RIGHT), PushKey(SDL_SCANCODE_SPACE); }, R::No},
      {"TabWrapsBack", B::YesNo, [](auto&) { PushKey(SDL_SCANCODE_TAB), PushKey(SDL_SCANCODE_TAB), PushKey(SDL_SCANCODE_X); },
       R::Yes},
      {"ShiftTab", B::OkCancel, [](auto&) { PushKey(SDL_SCANCODE_TAB, KMOD_LSHIFT), PushKey(SDL_SCANCODE_RETURN); },
       R::Cancel},
      {"Escape", B::YesNo, [](auto&) { PushKey(SDL_SCANCODE_ESCAPE); }, R::No},
      {"EscapeOnOk", B::Ok, [](auto&) { PushKey(SDL_SCANCODE_ESCAPE); }, R::Ok},
      {"YWhileNoHasTheFocus", B::YesNo, [](auto&) { PushKey(SDL_SCANCODE_RIGHT), PushKey(SDL_SCANCODE_Y); }, R::Yes},
      {"N", B::YesNo, [](auto&) { PushKey(SDL_SCANCODE_N); }, R::No},
      {"YAndNOnOkCancelDoNothing", B::OkCancel,
       [](auto&) { PushKey(SDL_SCANCODE_Y), PushKey(SDL_SCANCODE_N), PushKey(SDL_SCANCODE_ESCAPE); }, R::Cancel},
      {"ClickSecond", B::YesNo, [](auto& l) { PushClick(Centre(l.buttons[1].rect)); }, R::No},
      {"ClickFirst", B::OkCancel, [](auto& l) { PushClick(Centre(l.buttons[0].rect)); }, R::Ok},
      {"ClickOutsideThenKey", B::YesNo,
       [](auto& l) { PushClick({l.panel.x + 3, l.panel.y + 3}), PushKey(SDL_SCANCODE_ESCAPE); }, R::No},
      {"PadDecide", B::YesNo, [](auto&) { PushPadButton(1); }, R::Yes},
      {"PadCancel", B::YesNo, [](auto&) { PushPadButton(2); }, R::No},
      {"PadOtherButtonThenDecide", B::YesNo, [](auto&) { PushPadButton(0), PushPadButton(1); }, R::Yes},
  };
  for (const AnswerCase& c : cases) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    WindowMessageBox boxes(true);
    const MessageBoxRequest request = Request("質問", c.buttons);
    const MessageBoxLayout layout = LayoutFor(request);
    bool pushed = false;
    boxes.SetShownHook([&](const std::vector<uint32_t>&) {
      if (!pushed) c.answer(layout);
      pushed = true;
    });
    EXPECT_EQ(ShowAnswered(boxes, request, c.name), c.expected) << c.name;
  }
}

TEST_F(WindowBox, AQuitSignalClosesTheBoxWithItsDefaultAnswer) {
  WindowMessageBox boxes(true);
  boxes.SetShownHook([](const std::vector<uint32_t>&) { PostTerminationRequest(); });
  EXPECT_EQ(boxes.Show(CloseQuestion()), MessageBoxResult::Yes);
  EXPECT_TRUE(HasTerminationRequest());  // still there for the window's pump
  // While the game ends, further boxes do not wait for anyone.
  int shown = 0;
  boxes.SetShownHook([&](const std::vector<uint32_t>&) { ++shown; });
  EXPECT_EQ(boxes.Show(Request("x", MessageBoxButtons::OkCancel)), MessageBoxResult::Ok);
  EXPECT_EQ(shown, 0);
}

// A second start of the game while a box is open brings the window to the
// front at once, not only once the box is answered. Under the dummy driver a
// hidden window stands for one behind others.
TEST_F(WindowBox, ASecondStartRaisesTheWindowWhileABoxIsOpen) {
  const std::string lock = "lumeweave-box-raise-" + std::to_string(getpid());
  SingleInstance::Outcome outcome;
  const auto instance = SingleInstance::Acquire(lock, outcome);
  ASSERT_TRUE(instance);
  SetSingleInstance(instance.get());
  SDL_Window* const sdlWindow = MainSdlWindow();
  WindowMessageBox boxes(true);
  int shown = 0;
  bool raised = false;
  boxes.SetShownHook([&](const std::vector<uint32_t>&) {
    if (++shown == 1) {
      SDL_HideWindow(sdlWindow);
      EXPECT_FALSE(SingleInstance::Acquire(lock, outcome, std::chrono::milliseconds(0)));  // the box answers later
      return;
    }
    raised = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) != 0;
    if (raised) PushKey(SDL_SCANCODE_ESCAPE);
  });
  EXPECT_EQ(ShowAnswered(boxes, CloseQuestion(), "Escape once the window came up"), MessageBoxResult::No);
  SetSingleInstance(nullptr);
  EXPECT_TRUE(raised) << "the window came up only after the box";
}

// SDL_QUIT while a box is open: a close request, taken after the box; or,
// once the display is gone (SDL's Wayland driver on the compositor's end),
// the game's end for a lost display, from inside the box's wait. Escape
// follows it, so a box that misses the loss returns instead of hanging.
TEST_F(WindowBox, AQuitEventInABoxIsACloseRequestUnlessTheDisplayIsLost) {
  const auto quitThenEscape = [](const std::vector<uint32_t>&) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushKey(SDL_SCANCODE_ESCAPE);
  };
  WindowMessageBox boxes(true);
  boxes.SetShownHook(quitThenEscape);
  TakeCloseRequest();
  SetDisplayLostQuery([] { return false; });
  EXPECT_EQ(boxes.Show(CloseQuestion()), MessageBoxResult::No);
  EXPECT_TRUE(TakeCloseRequest());

  SetDisplayLostQuery([] { return true; });
  EXPECT_EXIT(boxes.Show(CloseQuestion()), ::testing::ExitedWithCode(kDisplayLostExitCode), kDisplayLostLine);
  SetDisplayLostQuery(nullptr);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

struct Recorder final : WindowEventHandler {
  void OnWindowEvent(const WindowEvent& e) override { events.push_back(e); }
  std::vector<WindowEvent> events;
};

TEST_F(WindowBox, ABoxOfAnotherThreadIsShownByTheMainThreadsPump) {
  WindowMessageBox boxes(true);
  SetMessageBoxService(&boxes);
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id shownOn;
  boxes.SetShownHook([&](const std::vector<uint32_t>&) {
    if (shownOn == std::thread::id()) PushKey(SDL_SCANCODE_ESCAPE);
    shownOn = std::this_thread::get_id();
  });
  std::atomic<bool> done{false};
  MessageBoxResult answer = MessageBoxResult::Ok;
  std::thread sound([&] {
    answer = ShowMessageBox(SJ("音").View(), SJ("エラーでございます").View(), MessageBoxButtons::YesNo);
    done = true;
  });
  Recorder recorder;
  while (!done) window->PumpEvents(recorder);
  sound.join();
  SetMessageBoxService(nullptr);
  EXPECT_EQ(answer, MessageBoxResult::No);
  EXPECT_EQ(shownOn, mainThread);
}

TEST_F(WindowBox, ClosingTheWindowAnswersTheBoxesStillWaiting) {
  WindowMessageBox boxes(true);
  int shown = 0;
  boxes.SetShownHook([&](const std::vector<uint32_t>&) { ++shown; });
  MessageBoxResult answer = MessageBoxResult::No;
  std::thread sound([&] { answer = boxes.Show(Request("x", MessageBoxButtons::YesNo)); });
  window->Destroy();
  sound.join();
  EXPECT_EQ(answer, MessageBoxResult::Yes);
  EXPECT_EQ(shown, 0);
}

TEST_F(WindowBox, TheFrameAfterABoxDoesNotCountTheTimeItWasOpen) {
  ManualClock clock;
  SetClock(&clock);
  WindowMessageBox boxes(true);
  boxes.SetShownHook([&](const std::vector<uint32_t>&) {
    clock.AdvanceMs(5000);  // the player reads for five seconds
    PushKey(SDL_SCANCODE_RETURN);
  });
  std::vector<double> elapsed;
  Recorder recorder;
  RunMainLoop(*window, recorder, [&](double seconds) {
    elapsed.push_back(seconds);
    clock.AdvanceMs(16);
    if (elapsed.size() == 2) boxes.Show(Request("x", MessageBoxButtons::Ok));
    if (elapsed.size() == 4) window->Destroy();
  });
  SetClock(nullptr);
  ASSERT_EQ(elapsed.size(), 4u);
  EXPECT_DOUBLE_EQ(elapsed[2], 0.016);  // not 5.016
  EXPECT_DOUBLE_EQ(elapsed[3], 0.016);
}

// The presses that answer a box are the box's: once it closes, the game sees
// neither them nor their releases, while a key held from before the box is
// still let go.
TEST_F(WindowBox, ThePressesThatAnswerABoxDoNotReachTheGame) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");  // the dummy window never has the focus
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0, 12, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  DirectInput input;
  inputtest::RecordingSink sink;
  input.SetButtonSink(&sink);
  ASSERT_TRUE(input.InitDInput());
  input.SetKeyTranslation(true);

  PushKey(SDL_SCANCODE_LEFT);  // held from before the box
  input.Update();
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"A+ 0/-/6/203"}));

  for (const bool byPad : {false, true}) {
    SCOPED_TRACE(byPad ? "pad" : "Escape");
    WindowMessageBox boxes(true);
    boxes.SetShownHook([&](const std::vector<uint32_t>&) {
      if (byPad) {
        SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);  // the pad's cancel
      } else {
        PushKey(SDL_SCANCODE_ESCAPE);
      }
    });
    EXPECT_EQ(ShowAnswered(boxes, CloseQuestion(), byPad ? "the pad's cancel" : "Escape"), MessageBoxResult::No);
    if (byPad) {
      SDL_JoystickSetVirtualButton(stick, 2, SDL_RELEASED);
    } else {
      SDL_Event up{};
      up.type = SDL_KEYUP;
      up.key.state = SDL_RELEASED;
      up.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      SDL_PushEvent(&up);
    }
    SDL_JoystickUpdate();
    input.Update();
    EXPECT_EQ(sink.Take(), std::vector<std::string>{});
  }

  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  up.key.keysym.scancode = SDL_SCANCODE_LEFT;
  SDL_PushEvent(&up);
  input.Update();
  EXPECT_EQ(sink.Take(), (std::vector<std::string>{"A- 0/-/6/203"}));
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// The pixel at (2, 2) of the last frame the dummy driver saved in the working folder.
uint32_t LastShownPixel() {
  std::filesystem::path last;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().extension() == ".bmp" && entry.path() > last) last = entry.path();
  }
  SDL_Surface* loaded = SDL_LoadBMP(last.string().c_str());
  if (!loaded) return 0;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return 0;
  const uint32_t pixel = static_cast<const uint32_t*>(argb->pixels)[2 * argb->pitch / 4 + 2] | 0xFF000000u;
  SDL_FreeSurface(argb);
  return pixel;
}

TEST(WindowBoxShown, TheGamesPictureComesBackWhenTheBoxCloses) {
  testsupport::TempDir folder;  // the dummy driver saves each shown frame here
  setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
  struct Unset {
    ~Unset() { unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES"); }
  } unset;
  std::string error;
  auto window = MainWindow::Create("box", error);
  ASSERT_TRUE(window) << error;
  SetMainWindow(window.get());
  auto& device = dynamic_cast<sdl::SdlRenderDevice&>(window->Device());
  device.Clear(kFrame);
  window->Present();
  EXPECT_EQ(LastShownPixel(), kFrame);

  WindowMessageBox boxes(true);
  boxes.SetShownHook([](const std::vector<uint32_t>&) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&e);
  });
  EXPECT_EQ(boxes.Show(CloseQuestion()), MessageBoxResult::Yes);
  EXPECT_EQ(LastShownPixel(), 0xFF391C56u) << "the box over the dimmed frame";

  // The game's picture has not changed, yet the window shows it again.
  const uint64_t presents = device.Presents();
  device.Clear(kFrame);
  window->Present();
  EXPECT_EQ(device.Presents(), presents + 1);
  EXPECT_EQ(LastShownPixel(), kFrame);
  SetMainWindow(nullptr);
}

}  // namespace
}  // namespace platform
