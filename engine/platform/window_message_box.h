#pragma once
// The message-box service drawn in the game's own window with the story
// text's glyph font, over the last frame dimmed, so that every box reads the
// same on any desktop. The box runs its own event loop on the main thread
// and keeps the window drawn (expose, resize, full screen) until it is
// answered with the mouse, the keyboard (arrows or Tab move; Enter, Space or
// X choose; Escape or Z cancel; Y and N answer a yes/no box) or the pad (its
// decide and cancel buttons).
// A quit signal closes it with its default answer.
//
// Where no window can show it: before the main window exists, SDL's own box
// (SdlMessageBox); with no display, or once the window has closed, or while
// the game is already ending, the headless service. A box asked for on
// another thread is shown by the main thread's event pump; the caller waits.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/message_box.h"
#include "engine/platform/sdl_message_box.h"

namespace platform {

// The pad buttons (numbers as the input layer counts them) that answer a box.
struct PadAnswerButtons {
  int decide = 1;
  int cancel = 2;
};

class WindowMessageBox final : public MessageBoxService {
public:
  // Call on the main thread; the service becomes the one the window's pump
  // serves. `evenWithoutDisplay`: boxes go to the window under the video
  // drivers that show nothing too (tests drive them with pushed events).
  explicit WindowMessageBox(bool evenWithoutDisplay = false);
  ~WindowMessageBox() override;
  WindowMessageBox(const WindowMessageBox&) = delete;
  WindowMessageBox& operator=(const WindowMessageBox&) = delete;

  MessageBoxResult Show(const MessageBoxRequest& request) override;

  // Shows the boxes other threads wait for (the window's pump calls it).
  void ServeQueued();
  // Gives the boxes still waiting their default answer (the window has closed).
  void AnswerQueued();

  // Where the pad's decide and cancel buttons come from (the game's bindings);
  // unset, buttons 1 and 2.
  void SetPadButtonSource(std::function<PadAnswerButtons()> source) { padButtons_ = std::move(source); }
  // Called each time the box's picture is shown, with the picture (640 x 480
  // ARGB) on the main thread; tests look at it and answer from here.
  void SetShownHook(std::function<void(const std::vector<uint32_t>&)> hook) { shownHook_ = std::move(hook); }

private:
  struct Waiting;
  MessageBoxResult ShowOnMainThread(const MessageBoxRequest& request);
  MessageBoxResult WaitForMainThread(const MessageBoxRequest& request);
  MessageBoxResult ShowInWindow(const MessageBoxRequest& request);

  std::thread::id mainThread_;
  bool evenWithoutDisplay_;
  std::mutex mutex_;
  std::condition_variable answered_;
  std::deque<Waiting*> queue_;
  const void* closedWindow_ = nullptr;  // the window whose boxes were answered for good
  SdlMessageBox system_;
  HeadlessMessageBox headless_;
  std::function<PadAnswerButtons()> padButtons_;
  std::function<void(const std::vector<uint32_t>&)> shownHook_;
};

// The pump's calls into the current WindowMessageBox (nothing without one).
void ServeQueuedMessageBoxes();
void AnswerQueuedMessageBoxes();
// Clock-service counter ticks spent with a box open, for the main loop's frame time.
int64_t CounterTicksInMessageBoxes();
// True while a box is open in the window: the presses that answer it are the
// box's, and the game's input must not see them once it closes.
bool MessageBoxHoldsInput();

}  // namespace platform
