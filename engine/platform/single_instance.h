#pragma once
// The single-instance lock: a per-user lock of a given name. The first
// process holds it for its whole life; a later start finds it taken, asks the
// holder to raise its window and ends.
#include <memory>
#include <string_view>

namespace platform {

class SingleInstance {
public:
  enum class Outcome { First, AlreadyRunning };
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock `name` for this user. When another process of the same
  // user holds it, that process is asked to raise its window and the outcome
  // is AlreadyRunning (and no object). When the lock cannot be made at all
  // (or another user holds the name) the program still runs as the first,
  // without a lock.
  static std::unique_ptr<SingleInstance> Acquire(std::string_view name, Outcome& outcome);

  // True when another start asked to raise the window since the last call.
  // Only requests of the same user count. Never blocks.
  bool TakeRaiseRequest();

private:
  explicit SingleInstance(int fd) : fd_(fd) {}
  int fd_;
};

// The lock of this process, if any; the window's pump polls it.
SingleInstance* GetSingleInstance();
void SetSingleInstance(SingleInstance* instance);

}  // namespace platform
