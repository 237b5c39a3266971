#pragma once
// The run's watch, from main's first line to its return: an end asked for
// (a termination request, termination.h) or begun (BeginEnding) ends the
// process within a bound, whatever the main thread waits for inside a
// library meanwhile (a window manager that never maps the window, a display
// that stops answering, a read that never returns). A thread of its own
// watches three phases:
//  - start-up, until FinishStartup: a termination request not taken
//    `startup` after it came ends the game with code 0, writing only what
//    SetEndWrite left (what a normal end would write; nothing before the
//    settings were read); a watched display connection that is lost
//    (display_watch.h) ends it as a lost display (display_loss.h);
//  - the main loop, which takes termination requests: one it has not taken
//    `running` after it came ends the game the same way, saying so;
//  - the end, from BeginEnding (the end's files written): a main thread that
//    has not returned from main `ending` later is ended with the run's exit
//    code, saying so.
// An end by the watch goes through ClaimAbruptEnd, and gives a replacing
// write in progress on the main thread `writes` to finish, then removes its
// temporary file (replacing_write.h).
#include <chrono>
#include <functional>
#include <memory>

namespace platform {

struct RunWatchBounds {
  std::chrono::milliseconds startup{300};
  // Long enough not to cut a slow frame (a scene that loads) without need.
  std::chrono::milliseconds running{2000};
  std::chrono::milliseconds ending{3000};
  std::chrono::milliseconds writes{1000};
};

// One at a time; main makes it first thing.
class RunWatch {
public:
  explicit RunWatch(RunWatchBounds bounds = {});
  ~RunWatch();
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

// What an end by the watch during start-up or the main loop writes. It runs
// on the watch's thread while the main thread may be anywhere, so it must use
// only what it owns (a copy of the settings, say). Null: nothing. No effect
// without a watch.
void SetEndWrite(std::function<void()> write);

// Start-up is over (main thread, just before the main loop): the loop takes
// termination requests from here. Never returns when the watch has already
// begun ending the process. No effect without a watch.
void FinishStartup();

// The main thread begins the end, having written what the end writes; the
// run ends with `exitCode`. Never returns when the watch has already begun
// ending the process. Only the first call counts. No effect without a watch.
void BeginEnding(int exitCode);

// A termination request has just closed what held start-up (SDL's own box):
// the process ends now as the watch would end it (code 0, the end write),
// not as the failed start-up that would follow. Returns at once after
// start-up, during an end, or without a watch.
void EndStartUpOnTermination();

}  // namespace platform
