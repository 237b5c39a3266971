#pragma once
// The run's watch, from main's first line to its return, and the map of how
// the process ends.
//
// Every end the player or the desktop asks for is orderly, on the main
// thread: a termination request (SIGTERM, SIGINT, SIGHUP: termination.h)
// taken by the window's pump, the close question's Yes, the exit dialog's
// Yes, or a fatal error's box (a confirmed close request: close_request.h)
// all reach app's CloseWindow, whose Application::BeginEnd writes
// "global.dat", drops the display-lost hook and calls BeginEnding; the
// window closes, the loop ends, the application shuts down and main
// returns. A start-up that cannot make its window calls BeginEnding(1) and
// returns.
//
// Abrupt ends (abrupt_end.h) write what a normal end would and end the
// process at once; the first one to claim the end goes on, any other waits
// for it:
//  - a lost display (display_loss.h): Xlib's I/O error handler, on the
//    thread that read the connection; the main thread's own looks (SDL_QUIT
//    on Wayland, the wait for SDL's box, a window that cannot be made with
//    the compositor gone); the watch during start-up. Code 1; global.dat
//    through the display-lost hook only from the main loop on. A window
//    another program destroyed (X11: the X error that names it, or its
//    DestroyNotify, on the main thread) ends the same way with its own line.
//  - the watch below, on its own thread, in each phase:
//     start-up (until FinishStartup): a termination request not taken
//       `startup` after it came: code 0 and the end write (SetEndWrite:
//       nothing before the settings were read); a watched display
//       connection that is lost: as above;
//     the main loop: a termination request it has not taken `running`
//       after it came: code 0, the end write, a line saying so;
//     the end (from BeginEnding): a main thread that has not returned from
//       main `ending` later: the run's code, a line saying so.
//    A replacing write in progress on the main thread gets `writes` to
//    finish; then its temporary file goes (replacing_write.h).
//  - EndStartUpOnTermination: a request that closed SDL's box in start-up
//    (main thread): as the watch's start-up end.
// Processes forked from the game (SDL's box) end with it (child_processes.h).
//
// The watch exists for a main thread held inside a library, so from its
// decision on it needs nothing the main thread can hold (abrupt_end.h):
// the end write's bytes and host path are made by the main thread when the
// settings change (SetEndWrite), the log's host path by OpenLog and its
// local time by each line the log stamps, the watch's lines when it is
// made; its looks at the display only try the display watch's lock
// (display_watch.h). It calls no converter, takes no mutex of the main
// thread's and allocates nothing on its way out.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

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

// What an end by the watch in start-up or the main loop writes: the whole of
// one file (a replacing write, files.h), and the CP932 line it logs when the
// write fails. Made ready here, on the calling thread (the main thread, when
// what the file holds changes): the path resolved, the bytes kept. No effect
// without a watch.
void SetEndWrite(std::string_view cp932Path, std::string bytes, std::string failureLine);
// Nothing to write.
void ClearEndWrite();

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
