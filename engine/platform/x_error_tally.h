#pragma once
// Which X protocol errors have been told (internal to engine/platform). A
// request that keeps failing (drawing into a window that is gone) fails
// once a frame: the first error of each kind is told, the others counted,
// and the count told once the connection is closed. Bounded: kinds beyond
// the first `capacity` are only counted together. Not thread-safe.
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// An error's kind: its error code and the request that failed.
struct XErrorKind {
  int code = 0;
  int major = 0;
  int minor = 0;  // 0 for core requests (major below 128)
  bool operator==(const XErrorKind&) const = default;
};

class XErrorTally {
public:
  static constexpr size_t kDefaultCapacity = 32;
  explicit XErrorTally(size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // Counts one error of `kind`. True for the first of a kind with room in
  // the tally: the caller tells it, and hands its line to Describe.
  bool Count(const XErrorKind& kind);
  // How the first error of `kind` was told, for the summary.
  void Describe(const XErrorKind& kind, std::string told);
  // One line per kind that came again since it was told ("<told> came 3
  // more times"), and one for the errors of kinds beyond the capacity;
  // the tally is empty afterwards.
  std::vector<std::string> TakeSummary();

private:
  struct Entry {
    XErrorKind kind;
    std::string told;
    long long more = 0;
  };
  size_t capacity_;
  std::vector<Entry> entries_;  // at most capacity_
  long long untold_ = 0;
};

}  // namespace platform
