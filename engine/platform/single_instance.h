#pragma once
// The single-instance lock: a per-user lock of a given name. The first
// process holds it for its whole life; a later start finds it taken, asks the
// holder to raise its window, hears what came of it, and ends.
#include <chrono>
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
  // user holds it, that process is asked to raise its window, its answer is
  // awaited up to `answerWait` (as is a holder too busy to take the request
  // at all), and the outcome says what it was (and no object). When the
  // lock cannot be made at all (or another user holds the name) the program
  // still runs as the first, without a lock. A holder answers each start
  // within three quarters of its own `answerWait`: both use the same wait.
  static std::unique_ptr<SingleInstance> Acquire(std::string_view name, Outcome& outcome,
                                                 std::chrono::milliseconds answerWait = std::chrono::seconds(2));

  // True when another start asked to raise the window since the last call.
  // Each such start waits for its answer (AnswerRaiseRequests). Only
  // requests of the same user count. Never blocks.
  bool TakeRaiseRequest();
  // Answers every start that waits, and lets it go.
  void AnswerRaiseRequests(RaiseAnswer answer);
  // Answers NotShownYet to each start that has waited three quarters of the
  // answer wait: it would stop waiting soon.
  void AnswerOverdueRaiseRequests();

private:
  struct Asking {
    int fd;
    std::chrono::steady_clock::time_point since;
  };
  SingleInstance(int fd, std::chrono::milliseconds answerWait) : fd_(fd), answerWait_(answerWait) {}
  int fd_;
  std::chrono::milliseconds answerWait_;
  std::vector<Asking> asking_;
};

// The lock of this process, if any; the window's pump polls it.
SingleInstance* GetSingleInstance();
void SetSingleInstance(SingleInstance* instance);

}  // namespace platform
