#pragma once
// Ends of the process outside the normal shutdown (a lost display, a
// termination request or an end that the main thread does not finish in
// time): they write what they must and end the process at once. They can
// be reached from several threads at once; only the first one goes on, so
// two never write the same file together.
//
// Such an end may run on a thread of its own while the main thread is held
// anywhere: inside the dynamic loader, a log write, a standard-error write,
// a lock of the display watch. From its claim on, it needs nothing the main
// thread can hold: no mutex the main thread takes, no first use of anything
// that initialises itself (a thread_local object, a converter), nothing that
// may load code, no allocation. What it writes is made ready beforehand by
// the thread that changes it (EndPreparation), and it is written with plain
// system calls.
#include <atomic>
#include <initializer_list>
#include <memory>
#include <string_view>

namespace platform {

// Claims the abrupt end for the calling thread and returns. When another
// thread claimed it first, never returns: that thread ends the process.
// Reached again on the claiming thread (from inside what it writes), ends at
// once with `exitCode`.
void ClaimAbruptEnd(int exitCode);

// Ends the process with `exitCode` at once, by the system call itself: no
// exit handler, no flush of stdio's streams (whose locks the main thread may
// hold; a sanitizer's own _exit would flush them).
[[noreturn]] void EndProcessNow(int exitCode);

// How many threads found the end claimed by another and wait for it (tests).
int ThreadsWaitingForAbruptEnd();

// Writes `parts` one after the other to descriptor `fd` with writev, going
// on after a short write; false on a failure. At most 8 parts. No lock, no
// allocation.
bool WriteParts(int fd, std::initializer_list<std::string_view> parts);

// Writes `line` and a line break straight to standard error's descriptor:
// stdio's buffers and lock belong to the main thread and the normal exit.
void SayOnStandardError(std::string_view line);

// One value made ready for an abrupt end: the thread that changes it
// replaces it whole; the end takes it with one atomic exchange, no lock.
// A value replaced is freed at once (nobody else reads it: the end owns
// what it took). It has no destructor: an end during exit may still take
// it; an owner that knows no end can come any more replaces it with null.
template <class T>
class EndPreparation {
public:
  constexpr EndPreparation() = default;
  EndPreparation(const EndPreparation&) = delete;
  EndPreparation& operator=(const EndPreparation&) = delete;

  // Null: nothing ready.
  void Replace(std::unique_ptr<T> value) { delete slot_.exchange(value.release(), std::memory_order_acq_rel); }
  // For the abrupt end only, once claimed: the value, now the caller's
  // (null when none was ready). The process ends with the caller, so it is never freed.
  T* Take() { return slot_.exchange(nullptr, std::memory_order_acq_rel); }

private:
  std::atomic<T*> slot_{nullptr};
};

}  // namespace platform
