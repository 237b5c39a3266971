#include "engine/platform/run_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/abrupt_end.h"
#include "engine/platform/display_loss.h"
#include "engine/platform/display_watch.h"
#include "engine/platform/log.h"
#include "engine/platform/replacing_write.h"
#include "engine/platform/termination.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a watched display connection is looked at during start-up.
constexpr std::chrono::milliseconds kDisplayLook{100};

// Taken: an end outside the main thread's own (the watch's, or start-up's
// on a termination request) is ending the process.
enum class Phase { Starting, Running, Ending, Taken };

std::string Seconds(std::chrono::milliseconds bound) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(bound.count()) / 1000.0);
  return text;
}

// Said on standard error and in the log.
void Say(const std::string& line) {
  WriteLog(line);
  SayOnStandardError(line);
}

}  // namespace

struct RunWatch::Impl {
  explicit Impl(RunWatchBounds b) : bounds(b) {}

  const RunWatchBounds bounds;
  std::atomic<Phase> phase{Phase::Starting};
  std::atomic<bool> stopping{false};
  // Set before the phase becomes Ending.
  std::atomic<int> exitCode{0};
  std::atomic<Clock::rep> endingSince{0};
  int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::mutex writeMutex;
  std::function<void()> endWrite;
  std::thread thread;

  bool Take(Phase from) { return phase.compare_exchange_strong(from, Phase::Taken); }

  void Wake() {
    const uint64_t one = 1;
    (void)!write(wakeFd, &one, sizeof one);
  }

  // The main thread's writes settle first: none is left cut or half done.
  [[noreturn]] void End(int code, const std::string& line, bool withEndWrite) {
    ClaimAbruptEnd(code);
    CloseReplacingWrites(bounds.writes);
    std::function<void()> write;
    if (withEndWrite) {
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
    if (!line.empty()) Say(line);
    _exit(code);
  }

  [[noreturn]] void EndForTermination(const std::string& line) { End(0, line, true); }

  Clock::time_point EndingSince() const { return Clock::time_point(Clock::duration(endingSince.load())); }

  // When the watch must look again in phase `now` (nullopt: only when woken).
  std::optional<Clock::time_point> Deadline(Phase now, std::optional<Clock::time_point> requestedAt) const {
    switch (now) {
      case Phase::Starting: {
        const Clock::time_point look = Clock::now() + kDisplayLook;
        return requestedAt ? std::min(look, *requestedAt + bounds.startup) : look;
      }
      case Phase::Running:
        if (requestedAt) return *requestedAt + bounds.running;
        return std::nullopt;
      case Phase::Ending:
        return EndingSince() + bounds.ending;
      default:
        return std::nullopt;
    }
  }

  void Run() {
    const int requestFd = TerminationWakeFd();
    std::optional<Clock::time_point> requestedAt;
    for (;;) {
      const std::optional<Clock::time_point> deadline = Deadline(phase.load(), requestedAt);
      int timeout = -1;
      if (deadline) {
        timeout = static_cast<int>(std::clamp<int64_t>(
            std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count(), 0, 60'000));
      }
      pollfd fds[2] = {{wakeFd, POLLIN, 0}, {requestFd, POLLIN, 0}};
      poll(fds, requestFd >= 0 ? 2 : 1, timeout);
      for (const pollfd& fd : fds) {
        uint64_t count = 0;
        if (fd.fd >= 0 && (fd.revents & POLLIN)) (void)!read(fd.fd, &count, sizeof count);
      }
      if (stopping.load()) return;
      // A request the main loop took is no longer waiting.
      if (!HasTerminationRequest()) {
        requestedAt.reset();
      } else if (!requestedAt) {
        requestedAt = Clock::now();
      }
      const Clock::time_point now = Clock::now();
      switch (phase.load()) {
        case Phase::Starting:
          if (requestedAt && now >= *requestedAt + bounds.startup && Take(Phase::Starting)) EndForTermination("");
          if (DisplayLost() && Take(Phase::Starting)) EndForLostDisplay();
          break;
        case Phase::Running:
          if (requestedAt && now >= *requestedAt + bounds.running && Take(Phase::Running)) {
            EndForTermination("The game did not take the request to end within " + Seconds(bounds.running) +
                              ": it wrote its settings and ended without closing its window");
          }
          break;
        case Phase::Ending:
          if (now >= EndingSince() + bounds.ending && Take(Phase::Ending)) {
            End(exitCode.load(), "The game did not finish ending within " + Seconds(bounds.ending) +
                                     ": it ended without closing its window",
                false);
          }
          break;
        case Phase::Taken:
          // The thread that took the end ends the process; a thread that
          // returned here would be one left behind at that exit.
          for (;;) pause();
      }
    }
  }

  void Stop() {
    stopping.store(true);
    Wake();
    if (thread.joinable()) thread.join();
  }
};

namespace {

std::mutex currentMutex;
RunWatch::Impl* current = nullptr;

// The watch, or another end, is ending the process: the calling thread
// waits for that.
[[noreturn]] void WaitForTheEnd() {
  for (;;) pause();
}

}  // namespace

RunWatch::RunWatch(RunWatchBounds bounds) : impl_(std::make_unique<Impl>(bounds)) {
  {
    std::lock_guard<std::mutex> lock(currentMutex);
    current = impl_.get();
  }
  // Without a way to stop it, no thread: the run then goes unwatched.
  if (impl_->wakeFd >= 0) impl_->thread = std::thread([watch = impl_.get()] { watch->Run(); });
}

RunWatch::~RunWatch() {
  {
    std::lock_guard<std::mutex> lock(currentMutex);
    if (current == impl_.get()) current = nullptr;
  }
  impl_->Stop();
  if (impl_->wakeFd >= 0) close(impl_->wakeFd);
}

void SetEndWrite(std::function<void()> write) {
  std::lock_guard<std::mutex> lock(currentMutex);
  if (!current) return;
  std::lock_guard<std::mutex> writeLock(current->writeMutex);
  current->endWrite = std::move(write);
}

void FinishStartup() {
  std::lock_guard<std::mutex> lock(currentMutex);
  if (!current) return;
  Phase expected = Phase::Starting;
  if (!current->phase.compare_exchange_strong(expected, Phase::Running) && expected == Phase::Taken) WaitForTheEnd();
  current->Wake();  // the watch takes up the loop's bound
}

void BeginEnding(int exitCode) {
  std::lock_guard<std::mutex> lock(currentMutex);
  if (!current) return;
  // Only the main thread begins the end; the watch only ever takes it.
  const Phase now = current->phase.load();
  if (now == Phase::Taken) WaitForTheEnd();
  if (now == Phase::Ending) return;
  current->exitCode.store(exitCode);
  current->endingSince.store(Clock::now().time_since_epoch().count());
  for (Phase from : {Phase::Running, Phase::Starting}) {
    Phase expected = from;
    if (current->phase.compare_exchange_strong(expected, Phase::Ending)) {
      current->Wake();
      return;
    }
    if (expected == Phase::Taken) WaitForTheEnd();
    if (expected == Phase::Ending) return;
  }
}

void EndStartUpOnTermination() {
  std::lock_guard<std::mutex> lock(currentMutex);
  if (current && current->Take(Phase::Starting)) current->EndForTermination("");
}

}  // namespace platform
