#pragma once
// The single-instance lock: a per-user lock of a given name. The first
// process holds it for its whole life; a later start finds it taken, asks the
// holder to raise its window, hears whether it has one, and ends.
#include <chrono>
#include <memory>
#include <string_view>

namespace platform {

class SingleInstance {
public:
  // What a start found. The last three mean another copy holds the lock:
  // it raised its window; it runs with no window (no display); it did not
  // answer in time (still starting, or busy), and will raise its window once
  // it takes the request.
  enum class Outcome { First, Raised, RunningWithoutWindow, NoAnswer };
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock `name` for this user. When another process of the same
  // user holds it, that process is asked to raise its window, its answer is
  // awaited up to `answerWait` (as is a holder too busy to take the request
  // at all), and the outcome says what it was (and no
  // object). When the lock cannot be made at all (or another user holds the
  // name) the program still runs as the first, without a lock.
  static std::unique_ptr<SingleInstance> Acquire(std::string_view name, Outcome& outcome,
                                                 std::chrono::milliseconds answerWait = std::chrono::seconds(2));

  // True when another start asked to raise the window since the last call;
  // each such start is told `showsWindow`: whether this process has a window
  // that comes up. Only requests of the same user count. Never blocks.
  bool TakeRaiseRequest(bool showsWindow);

private:
  explicit SingleInstance(int fd) : fd_(fd) {}
  int fd_;
};

// The lock of this process, if any; the window's pump polls it.
SingleInstance* GetSingleInstance();
void SetSingleInstance(SingleInstance* instance);

}  // namespace platform
