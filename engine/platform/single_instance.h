#pragma once
// The single-instance lock: a per-user lock of a given name. The first
// process holds it for its whole life; a later start finds it taken, asks the
// holder to raise its window, hears what came of it, and ends.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class SingleInstance {
public:
  // What a start found. The others mean another copy holds the lock: it
  // raised its window; it runs with no window (no display); it asked for its
  // window to be shown, and the window manager has not shown it yet; it did
  // not answer in time (still starting, or busy), and will raise its window
  // once it takes the request.
  enum class Outcome { First, Raised, RunningWithoutWindow, NotShownYet, NoAnswer };
  // What the holder tells a start that asked.
  enum class RaiseAnswer { Raised, NoWindow, NotShownYet };
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock `name` for this user. When another process of the same
  // user holds it, that process is asked to raise its window and the
  // outcome says what came of it (and no object). The whole call takes at
  // most `answerWait` from its beginning, however late the holder takes the
  // connection: a holder too busy to take it at all, or to answer, is
  // NoAnswer then. The request asks for an answer by three quarters of that
  // wait from the call's beginning; the holder answers then at the latest,
  // and never later than three quarters of its own `answerWait` after it
  // took the request. Times are read from the clock service (clock.h),
  // whose counter every process of the machine shares. When the lock cannot
  // be made at all (or another user holds the name) the program still runs
  // as the first, without a lock.
  static std::unique_ptr<SingleInstance> Acquire(std::string_view name, Outcome& outcome,
                                                 std::chrono::milliseconds answerWait = std::chrono::seconds(2));

  // True when another start asked to raise the window since the last call.
  // Each such start waits for its answer (AnswerRaiseRequests). Only
  // requests of the same user count. Never blocks.
  bool TakeRaiseRequest();
  // Answers every start that waits, and lets it go.
  void AnswerRaiseRequests(RaiseAnswer answer);
  // Answers NotShownYet to each start whose time for an answer has come
  // (see Acquire): it would stop waiting soon.
  void AnswerOverdueRaiseRequests();

private:
  // A request's bytes: its kind, then the time by which it wants its answer.
  static constexpr size_t kRequestSize = 9;
  struct Asking {
    int fd;
    int64_t answerBy;  // microseconds of the clock service's counter
    std::array<unsigned char, kRequestSize> request{};
    size_t got = 0;  // of the request's bytes
  };
  SingleInstance(int fd, std::chrono::milliseconds answerWait) : fd_(fd), answerWait_(answerWait) {}
  // Reads what has come of `start`'s request, without waiting; a whole one may set an earlier answerBy.
  static void ReadRequest(Asking& start);
  int fd_;
  std::chrono::milliseconds answerWait_;
  std::vector<Asking> asking_;
};

// The lock of this process, if any; the window's pump polls it.
SingleInstance* GetSingleInstance();
void SetSingleInstance(SingleInstance* instance);

}  // namespace platform
