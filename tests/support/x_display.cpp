/*
 * Provides test tools with an X connection that cannot hang, a close request and a listener on an
 * X display's socket. OpenDisplayWithin runs XOpenDisplay on a detached thread and waits at most
 * `limit` on a record shared with that thread. SendDeleteWindow and ListenAsXDisplay stand alone.
 */
#include "tests/support/x_display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace testsupport {

Display* OpenDisplayWithin(const char* name, std::chrono::steady_clock::duration limit, std::string& error) {
  // Shared with the opening thread, which a hung server keeps: it is left to
  // finish on its own and then closes what it opened.
  struct Opening {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool abandoned = false;
    Display* display = nullptr;
  };
  // Held through a shared_ptr so the record outlives this function when it gives up while the
  // thread is still inside XOpenDisplay.
  const auto opening = std::make_shared<Opening>();
  const char* const display = name ? name : std::getenv("DISPLAY");
  const std::string shown = display ? display : "(DISPLAY unset)";
  // The name is copied into the lambda because the caller's pointer may be gone by the time a slow
  // open finishes.
  std::thread([opening, name = std::string(name ? name : "")] {
    Display* opened = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    // Taken only after XOpenDisplay returns, so the waiter never blocks on the server, only on
    // this short section.
    const std::lock_guard lock(opening->mutex);
    // The waiter sets this under the same mutex on timeout, so exactly one side owns the
    // connection: with nobody waiting, the thread closes it.
    if (opening->abandoned) {
      if (opened) XCloseDisplay(opened);
      return;
    }
    opening->display = opened;
    opening->done = true;
    opening->finished.notify_all();
  }).detach();

  std::unique_lock lock(opening->mutex);
  // The predicate covers spurious wakeups and a notify that comes before the wait. A 300 ms limit
  // yields "... did not answer within 300 ms".
  if (!opening->finished.wait_for(lock, limit, [&] { return opening->done; })) {
    opening->abandoned = true;
    error = "the X server at " + shown + " did not answer within " +
            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(limit).count()) + " ms";
    return nullptr;
  }
  // Done but null means XOpenDisplay itself failed, for example because nothing listens there.
  if (!opening->display) error = "cannot open the X display " + shown;
  return opening->display;
}

void SendDeleteWindow(Display* display, Window window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &e);
  // Waits until the server has processed the event, so closing the display right afterwards cannot
  // drop it.
  XSync(display, False);
}

int ListenAsXDisplay(int number) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path[0] stays zero from the value-initialisation, which puts the name in the abstract
  // namespace. The path follows without a terminating NUL.
  std::memcpy(address.sun_path + 1, path.data(), path.size());
  // The length counts the leading zero byte and the path only. Any byte past it would become part
  // of the abstract name.
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(fd, 8) == 0) return fd;
  close(fd);
  return -1;
}

}  // namespace testsupport
