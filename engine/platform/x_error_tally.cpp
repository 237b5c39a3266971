/*
 * Keeps a bounded list of error kinds, each with its told line and repeat count. Count adds an
 * entry or bumps one, Describe attaches the told line, and TakeSummary turns repeats and overflow
 * into lines and empties the tally.
 */
#include "engine/platform/x_error_tally.h"

#include <algorithm>

namespace platform {

bool XErrorTally::Count(const XErrorKind& kind) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.kind == kind; });
  if (found != entries_.end()) {
    ++found->more;
    return false;
  }
  // A new kind past capacity is only counted in untold_; it never gets an entry, so it never earns
  // a line of its own.
  if (entries_.size() >= capacity_) {
    ++untold_;
    return false;
  }
  if (entries_.empty()) entries_.reserve(capacity_);  // never grows past it
  entries_.push_back(Entry{kind, "", 0});
  return true;
}

void XErrorTally::Describe(const XErrorKind& kind, std::string told) {
  for (Entry& e : entries_) {
    if (e.kind == kind) e.told = std::move(told);
  }
}

std::vector<std::string> XErrorTally::TakeSummary() {
  std::vector<std::string> lines;
  for (const Entry& e : entries_) {
    if (e.more > 0) lines.push_back(e.told + " came " + std::to_string(e.more) + " more " + (e.more == 1 ? "time" : "times"));
  }
  if (untold_ > 0) {
    lines.push_back(std::to_string(untold_) + " X " + (untold_ == 1 ? "error" : "errors") + " of further kinds came; only the first " +
                    std::to_string(capacity_) + " kinds are told");
  }
  entries_.clear();
  untold_ = 0;
  return lines;
}

}  // namespace platform
