#pragma once
// Start-up, from main's first line until the main loop runs, where nothing
// else answers a termination request or notices a lost display: the main
// thread may be held there for ever inside a library (a window manager that
// never maps the window, a compositor gone before the window's first
// configure, a read that never returns). A thread of its own watches it:
//  - a termination request (termination.h) that the main loop has not taken
//    kStartupGrace after it came ends the game with code 0, writing only what
//    SetStartupEndWrite left (what a normal end would write; nothing before
//    the settings were read);
//  - a watched display connection that is lost (display_watch.h) ends it as a
//    lost display (display_loss.h).
#include <chrono>
#include <functional>
#include <memory>

namespace platform {

inline constexpr std::chrono::milliseconds kStartupGrace{300};

// Watches start-up for the object's life, or until FinishStartup. One at a
// time; main makes it first thing.
class StartupWatch {
public:
  StartupWatch();
  ~StartupWatch();
  StartupWatch(const StartupWatch&) = delete;
  StartupWatch& operator=(const StartupWatch&) = delete;

  struct Impl;

private:
  std::unique_ptr<Impl> impl_;
};

// What an end during start-up writes. It runs on the watch's thread while
// the main thread may be anywhere, so it must use only what it owns (a copy
// of the settings, say). Null: nothing. No effect without a watch.
void SetStartupEndWrite(std::function<void()> write);

// Start-up is over (main thread, just before the main loop): the watch stops
// and the loop takes requests from here. Never returns when the watch has
// already begun ending the process. No effect without a watch.
void FinishStartup();

}  // namespace platform
