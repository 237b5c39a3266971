/*
 * A thread of its own polls an eventfd stop signal, the termination wake descriptor and, every
 * kDisplayLook, the display, and ends the process itself if start-up stalls after a termination
 * request or on a lost display. The atomic phase settles the race with the main thread: whichever
 * of TakeTheEnd or FinishStartup moves it out of Starting first wins. The loser either returns or
 * pauses for ever. The process-wide `current` pointer, guarded by currentMutex, lets the free
 * functions reach the one live watch.
 */
#include "engine/platform/startup_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/abrupt_end.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/termination.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a watched display connection is looked at.
constexpr std::chrono::milliseconds kDisplayLook{100};

enum class Phase { Starting, Running, Ending };

}  // namespace

struct StartupWatch::Impl {
  std::atomic<Phase> phase{Phase::Starting};
  // Negative when eventfd fails; the constructor then starts no thread, and Stop's write fails
  // while its join is skipped.
  int stopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::mutex writeMutex;
  std::function<void()> endWrite;
  std::thread thread;

  // The main thread has not reached the loop, and now never will.
  bool TakeTheEnd() {
    Phase expected = Phase::Starting;
    return phase.compare_exchange_strong(expected, Phase::Ending);
  }

  // Copies the callback under the lock and runs it outside it, so SetStartupEndWrite never waits
  // on a long write; _exit skips atexit handlers and static destructors.
  [[noreturn]] void EndForTermination() {
    ClaimAbruptEnd(0);
    std::function<void()> write;
    {
      std::lock_guard<std::mutex> lock(writeMutex);
      write = endWrite;
    }
    if (write) {
      try {
        write();
      } catch (...) {
        // Ending regardless: what could not be written stays as it was.
      }
    }
    _exit(0);
  }

  void Run() {
    const int wakeFd = TerminationWakeFd();
    std::optional<Clock::time_point> requestedAt;
    for (;;) {
      std::chrono::milliseconds wait = kDisplayLook;
      if (requestedAt) {
        // After a request the wait shrinks to the grace still left: 250 ms past the request with a
        // 300 ms grace gives a 50 ms poll, and a negative remainder is clamped to 0 below.
        wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(*requestedAt + kStartupGrace - Clock::now()));
      }
      pollfd fds[2] = {{stopFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
      poll(fds, wakeFd >= 0 ? 2 : 1, static_cast<int>(std::max<int64_t>(0, wait.count())));
      if (fds[0].revents & POLLIN) return;
      // Drains the eventfd counter so the next poll does not wake at once for the same request.
      if (wakeFd >= 0 && (fds[1].revents & POLLIN)) {
        uint64_t count = 0;
        (void)!read(wakeFd, &count, sizeof count);
      }
      if (!requestedAt && HasTerminationRequest()) requestedAt = Clock::now();
      if (requestedAt && Clock::now() >= *requestedAt + kStartupGrace && TakeTheEnd()) EndForTermination();
      if (DisplayLost() && TakeTheEnd()) EndForLostDisplay();
      // Once FinishStartup has moved the phase to Running, or this thread has claimed Ending, the
      // watch has nothing left to do.
      if (phase.load() != Phase::Starting) return;
    }
  }

  void Stop() {
    const uint64_t one = 1;
    (void)!write(stopFd, &one, sizeof one);
    if (thread.joinable()) thread.join();
  }
};

namespace {

std::mutex currentMutex;
StartupWatch::Impl* current = nullptr;

}  // namespace

StartupWatch::StartupWatch() : impl_(std::make_unique<Impl>()) {
  {
    std::lock_guard<std::mutex> lock(currentMutex);
    current = impl_.get();
  }
  // Without a way to stop it, no thread: start-up then goes unwatched, as before.
  if (impl_->stopFd >= 0) impl_->thread = std::thread([watch = impl_.get()] { watch->Run(); });
}

StartupWatch::~StartupWatch() {
  {
    std::lock_guard<std::mutex> lock(currentMutex);
    // Clears the pointer only while it still names this watch.
    if (current == impl_.get()) current = nullptr;
  }
  impl_->Stop();
  if (impl_->stopFd >= 0) close(impl_->stopFd);
}

void SetStartupEndWrite(std::function<void()> write) {
  std::lock_guard<std::mutex> lock(currentMutex);
  if (!current) return;
  std::lock_guard<std::mutex> writeLock(current->writeMutex);
  current->endWrite = std::move(write);
}

void FinishStartup() {
  std::lock_guard<std::mutex> lock(currentMutex);
  if (!current) return;
  Phase expected = Phase::Starting;
  // Losing to Ending means this thread is already inside an end; the main thread waits in pause
  // until the process exits instead of entering the loop.
  if (!current->phase.compare_exchange_strong(expected, Phase::Running) && expected == Phase::Ending) {
    // The watch is ending the process.
    for (;;) pause();
  }
  // Called with currentMutex held; Run never takes that mutex, so the join cannot wait on this
  // thread.
  current->Stop();
}

}  // namespace platform
