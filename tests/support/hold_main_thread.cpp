// Preloaded into the game (LD_PRELOAD) to hold its main thread where a
// library may hold it, while its other threads run on. HOLD_MAIN_THREAD says
// where:
//   dlopen:TEXT   the main thread's first load of a library whose name holds
//                 TEXT loads HOLD_LIBRARY first, a library whose constructor
//                 does not return (blocking_constructor.cpp): the dynamic
//                 loader's lock stays held;
//   display-look  the main thread's first look at the display's connection
//                 (a peek that does not wait) does not return: the display
//                 watch's lock stays held.
// Once held, either says so (held_for_a_minute.h) and ends the process with
// code 91 after a minute.
#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "tests/support/held_for_a_minute.h"

namespace {

std::atomic<bool> holding{false};

bool OnMainThread() { return gettid() == getpid(); }

// HOLD_MAIN_THREAD, when it starts with `kind`: the rest of it.
const char* Asked(const char* kind) {
  const char* asked = std::getenv("HOLD_MAIN_THREAD");
  const size_t length = std::strlen(kind);
  if (!asked || std::strncmp(asked, kind, length) != 0) return nullptr;
  return asked + length;
}

}  // namespace

extern "C" void* dlopen(const char* file, int mode) {
  using Open = void* (*)(const char*, int);
  static const Open real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
  const char* text = Asked("dlopen:");
  if (text && *text && file && std::strstr(file, text) && OnMainThread() && !holding.exchange(true)) {
    if (const char* blocking = std::getenv("HOLD_LIBRARY")) real(blocking, RTLD_NOW);
  }
  return real(file, mode);
}

extern "C" ssize_t recv(int fd, void* buffer, size_t size, int flags) {
  using Receive = ssize_t (*)(int, void*, size_t, int);
  static const Receive real = reinterpret_cast<Receive>(dlsym(RTLD_NEXT, "recv"));
  if (flags == (MSG_PEEK | MSG_DONTWAIT) && Asked("display-look") && OnMainThread() && !holding.exchange(true)) {
    testsupport::NoteHeld();
    testsupport::HoldForAMinute("the main thread's look at the display");
  }
  return real(fd, buffer, size, flags);
}
