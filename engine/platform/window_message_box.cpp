/*
 * Shows each message box through one of three services, chosen on the main thread: the in-window
 * box; SDL's own box when there is no main window or no box font; and the headless one once the
 * window is closed, the game is ending or the driver shows nothing. Other threads queue a Waiting
 * record held on their own stack and block on a condition variable. They wake when the pump's
 * ServeQueued shows the box or AnswerQueued gives it a default answer. A BoxSession draws over the
 * dimmed last frame and loops on events until a choice or a termination request.
 */
#include "engine/platform/window_message_box.h"

#include <SDL.h>

#include <atomic>
#include <optional>

#include "engine/platform/clock.h"
#include "engine/platform/close_request.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/main_window.h"
#include "engine/platform/message_box_layout.h"
#include "engine/platform/message_box_picture.h"
#include "engine/platform/sdl_main_window.h"
#include "engine/platform/sdl_key_table.h"
#include "engine/platform/sdl_render_device_impl.h"
#include "engine/platform/termination.h"

namespace platform {
namespace {

// Set by the newest service's constructor and cleared only by that same service's destructor, so
// destroying an older service leaves a newer one reachable.
std::atomic<WindowMessageBox*> currentService{nullptr};
std::atomic<int64_t> ticksInBoxes{0};
// A count, not a flag: MessageBoxHoldsInput stays true until every open session's destructor has
// run.
std::atomic<int> boxesOpen{0};
// A signal cannot wake SDL_WaitEvent: look at the termination request this often.
constexpr int kWaitMs = 50;

// Pushing any event makes a main thread blocked in SDL's wait return, so its pump can serve the
// newly queued box.
void WakeMainThread() {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

// One box on screen: its picture, focus and answer.
class BoxSession {
public:
  BoxSession(MainWindow& window, sdl::SdlRenderDevice* device, const MessageBoxRequest& request, GlyphFont& font,
             PadAnswerButtons pad)
      : window_(window), device_(device), glyphs_(font), pad_(pad) {
    layout_ = LayOutMessageBox(request, [this](uint32_t code) { return glyphs_.Advance(code); });
    // Read once per box; Show copies this dimmed backdrop before each redraw, so redraws never dim
    // twice or keep an old focus highlight.
    base_ = window.Device().ReadBackBuffer();
    DimPicture(base_, GetMessageBoxLook().dimPercent);
    boxesOpen.fetch_add(1);
  }
  ~BoxSession() { boxesOpen.fetch_sub(1); }
  BoxSession(const BoxSession&) = delete;
  BoxSession& operator=(const BoxSession&) = delete;

  MessageBoxResult Run(const std::function<void(const std::vector<uint32_t>&)>& shownHook) {
    bool redraw = true;
    while (!answer_) {
      // The first button's answer is the default; front() here and the modulo in Move both need
      // the layout to hold at least one button.
      if (HasTerminationRequest()) return layout_.buttons.front().answer;  // nobody there to answer
      if (redraw) {
        Show(shownHook);
        redraw = false;
        continue;  // the hook may have answered or queued events
      }
      if (window_.RaiseWhenAsked()) {  // a second start of the game asks for the window
        redraw = true;
        continue;
      }
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, kWaitMs)) redraw = Handle(e);
    }
    return *answer_;
  }

private:
  void Show(const std::function<void(const std::vector<uint32_t>&)>& shownHook) {
    picture_ = base_;
    DrawMessageBox(picture_, layout_, focus_, glyphs_);
    if (device_) device_->PresentPicture(picture_.data());
    if (shownHook) shownHook(picture_);
  }

  void Choose(int index) {
    if (index >= 0 && index < static_cast<int>(layout_.buttons.size())) answer_ = layout_.buttons[index].answer;
  }

  bool Move(int step) {
    const int count = static_cast<int>(layout_.buttons.size());
    // Adding count before the second modulo keeps the result non-negative: with 3 buttons and
    // focus 0, a step of -1 gives (-1 + 3) % 3 = 2, the last button.
    focus_ = ((focus_ + step) % count + count) % count;
    return true;
  }

  bool OnKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.scancode) {
      case SDL_SCANCODE_LEFT:
      case SDL_SCANCODE_UP:
        return Move(-1);
      case SDL_SCANCODE_RIGHT:
      case SDL_SCANCODE_DOWN:
        return Move(1);
      case SDL_SCANCODE_TAB:
        return Move((key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER:
      case SDL_SCANCODE_SPACE:
      case SDL_SCANCODE_X:
        if (!key.repeat) Choose(focus_);  // a key held from before the box chooses nothing
        return false;
      case SDL_SCANCODE_ESCAPE:
      case SDL_SCANCODE_Z:
        if (!key.repeat) Choose(layout_.cancelButton);
        return false;
      default:
        // Y and N answer a yes/no box, as they answer the game's Escape question.
        if (const auto answer = YesNoAnswerOfKey(ScancodeToKey(key.keysym.scancode)); answer && !key.repeat) {
          Choose(layout_.ButtonOf(*answer));
        }
        return false;
    }
  }

  // True when the picture must be shown again.
  bool Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:  // answered after the box, as the pump would; a lost display ends the game here
        OnQuitEvent();
        return false;
      case SDL_WINDOWEVENT:
        // The close is only posted; it does not answer the box, which keeps running.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) PostCloseRequest();
        return e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
               e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
               e.window.event == SDL_WINDOWEVENT_RESTORED;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:  // taken here, not by the pump: the device must know of it
        // The flag tells the device whether the whole device was lost rather than only its
        // targets; the picture is redrawn afterwards.
        if (device_) device_->RendererReset(e.type == SDL_RENDER_DEVICE_RESET);
        return true;
      case SDL_KEYDOWN:
        return OnKey(e.key);
      case SDL_MOUSEMOTION: {
        const int over = layout_.ButtonAt(window_.ToPicture(e.motion.x, e.motion.y));
        if (over < 0 || over == focus_) return false;
        focus_ = over;
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        // Remembered even when it is already focused, so the matching release can still complete a
        // click on it.
        pressed_ = layout_.ButtonAt(window_.ToPicture(e.button.x, e.button.y));
        if (pressed_ < 0 || pressed_ == focus_) return false;
        focus_ = pressed_;
        return true;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        SDL_CaptureMouse(SDL_FALSE);
        // A click is a press and a release on the same button.
        if (pressed_ >= 0 && layout_.ButtonAt(window_.ToPicture(e.button.x, e.button.y)) == pressed_) Choose(pressed_);
        pressed_ = -1;
        return false;
      case SDL_JOYBUTTONDOWN:
        // Both checks run, so if decide and cancel share a number the second Choose wins and the
        // cancel answer stands.
        if (e.jbutton.button == pad_.decide) Choose(focus_);
        if (e.jbutton.button == pad_.cancel) Choose(layout_.cancelButton);
        return false;
      case SDL_JOYHATMOTION:
        if (e.jhat.value & SDL_HAT_LEFT) return Move(-1);
        if (e.jhat.value & SDL_HAT_RIGHT) return Move(1);
        return false;
      default:
        return false;
    }
  }

  MainWindow& window_;
  sdl::SdlRenderDevice* device_;
  BoxGlyphs glyphs_;
  PadAnswerButtons pad_;
  MessageBoxLayout layout_;
  std::vector<uint32_t> base_;
  std::vector<uint32_t> picture_;
  int focus_ = 0;
  int pressed_ = -1;
  std::optional<MessageBoxResult> answer_;
};

// The box font: the story text's face, a little smaller than the story's text.
GlyphFont* BoxFont() {
  // Built on the first call and kept; a failed creation stays null, and ShowOnMainThread then
  // gives SDL's own box wherever the in-window one would have shown.
  static std::unique_ptr<GlyphFont> font = GlyphFont::CreateStoryFont(GetMessageBoxLook().fontHeight);
  return font.get();
}

}  // namespace

struct WindowMessageBox::Waiting {
  MessageBoxRequest request;
  std::optional<MessageBoxResult> answer;
};

WindowMessageBox::WindowMessageBox(bool evenWithoutDisplay)
    : mainThread_(std::this_thread::get_id()), evenWithoutDisplay_(evenWithoutDisplay) {
  currentService.store(this);
}

WindowMessageBox::~WindowMessageBox() {
  WindowMessageBox* self = this;
  currentService.compare_exchange_strong(self, nullptr);
  // Threads still blocked in WaitForMainThread get their default answer before the mutex and
  // condition variable are destroyed.
  AnswerQueued();
}

MessageBoxResult WindowMessageBox::Show(const MessageBoxRequest& request) {
  if (std::this_thread::get_id() != mainThread_) return WaitForMainThread(request);
  return ShowOnMainThread(request);
}

MessageBoxResult WindowMessageBox::ShowOnMainThread(const MessageBoxRequest& request) {
  MainWindow* window = GetMainWindow();
  // The game is ending (a signal, or a box that said so): nobody is there to answer more.
  const bool ending = HasTerminationRequest() || HasConfirmedCloseRequest();
  const bool shows = evenWithoutDisplay_ || VideoDriverShowsWindows();
  if (window && (!window->IsOpen() || ending || !shows)) return headless_.Show(request);
  if (!window || !BoxFont()) return system_.Show(request);  // SDL's own box, or headless with no display
  return ShowInWindow(request);
}

MessageBoxResult WindowMessageBox::ShowInWindow(const MessageBoxRequest& request) {
  MainWindow* window = GetMainWindow();
  GlyphFont* font = BoxFont();
  if (!window || !window->IsOpen() || !font) return headless_.Show(request);
  Clock& clock = GetClock();
  // Taken before the session is built, so reading back and dimming the last frame count as box
  // time.
  const int64_t start = clock.Counter();
  auto* device = dynamic_cast<sdl::SdlRenderDevice*>(&window->Device());
  BoxSession session(*window, device, request, *font, padButtons_ ? padButtons_() : PadAnswerButtons{});
  const MessageBoxResult answer = session.Run(shownHook_);
  ticksInBoxes.fetch_add(clock.Counter() - start);
  return answer;
}

MessageBoxResult WindowMessageBox::WaitForMainThread(const MessageBoxRequest& request) {
  // The record lives on this thread's stack. The main thread writes its answer under mutex_, and
  // this call returns only once that answer is set, so the pointer in queue_ never outlives the
  // record.
  Waiting waiting{request, std::nullopt};
  std::unique_lock lock(mutex_);
  MainWindow* window = GetMainWindow();
  // Without a window no pump will serve the queue, so SDL's own box is shown here, outside the
  // lock.
  if (!window) {
    lock.unlock();
    return system_.Show(request);
  }
  // Once AnswerQueued has run for this window, no pump serves it again, so later callers get the
  // headless answer instead of waiting.
  if (window == closedWindow_) return headless_.Show(request);
  queue_.push_back(&waiting);
  WakeMainThread();
  answered_.wait(lock, [&] { return waiting.answer.has_value(); });
  return *waiting.answer;
}

void WindowMessageBox::ServeQueued() {
  for (;;) {
    Waiting* next = nullptr;
    {
      // The lock is dropped while the box is shown, so other threads can still queue boxes for as
      // long as it stays open.
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      next = queue_.front();
      queue_.pop_front();
    }
    const MessageBoxResult answer = ShowOnMainThread(next->request);
    std::lock_guard lock(mutex_);
    next->answer = answer;
    answered_.notify_all();
  }
}

void WindowMessageBox::AnswerQueued() {
  std::lock_guard lock(mutex_);
  closedWindow_ = GetMainWindow();
  for (Waiting* waiting : queue_) waiting->answer = DefaultAnswer(waiting->request.buttons);
  queue_.clear();
  answered_.notify_all();
}

void ServeQueuedMessageBoxes() {
  if (WindowMessageBox* service = currentService.load()) service->ServeQueued();
}

void AnswerQueuedMessageBoxes() {
  if (WindowMessageBox* service = currentService.load()) service->AnswerQueued();
}

int64_t CounterTicksInMessageBoxes() { return ticksInBoxes.load(); }

bool MessageBoxHoldsInput() { return boxesOpen.load() > 0; }

}  // namespace platform
