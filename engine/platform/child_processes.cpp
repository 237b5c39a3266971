#include "engine/platform/child_processes.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

// The name and parent of a process, from "/proc/<pid>/stat": "pid (name) state ppid ...".
// The name may itself hold spaces and parentheses: it ends at the last ')'.
bool ReadNameAndParent(const std::filesystem::path& stat, std::string& name, long& parent) {
  std::ifstream in(stat);
  std::string line;
  if (!std::getline(in, line)) return false;
  const size_t open = line.find('(');
  const size_t close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open || close + 4 >= line.size()) return false;
  name = line.substr(open + 1, close - open - 1);
  const size_t ppid = line.find(' ', close + 2);  // past the state letter
  if (ppid == std::string::npos) return false;
  const char* begin = line.data() + ppid + 1;
  return std::from_chars(begin, line.data() + line.size(), parent).ec == std::errc();
}

// The process a fork is made from, saved just before it: the child compares
// its parent with it.
std::atomic<pid_t> forkingProcess{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

void BeforeFork() { forkingProcess.store(getpid(), std::memory_order_relaxed); }

// Runs in the child of a fork from a process with threads: system calls only.
void InForkedChild() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent gone before that call sends nothing: end as it would have.
  if (getppid() != forkingProcess.load(std::memory_order_relaxed)) kill(getpid(), SIGKILL);
}

}  // namespace

void NameCurrentThread(const char* name) {
  char shortName[16] = {};
  std::string(name).copy(shortName, sizeof shortName - 1);
  pthread_setname_np(pthread_self(), shortName);
}

std::vector<long> ChildProcessesNamed(long parent, std::string_view name) {
  const std::string_view kept = name.substr(0, 15);
  std::vector<long> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& entry = it->path();
    const std::string pidText = entry.filename().string();
    long pid = 0;
    if (std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid).ec != std::errc() || pid <= 0) continue;
    std::string processName;
    long processParent = 0;
    if (!ReadNameAndParent(entry / "stat", processName, processParent)) continue;  // gone meanwhile
    if (processParent == parent && processName == kept) found.push_back(pid);
  }
  return found;
}

int KillChildProcessesNamed(std::string_view name) {
  const std::vector<long> found = ChildProcessesNamed(static_cast<long>(getpid()), name);
  for (long pid : found) kill(static_cast<pid_t>(pid), SIGKILL);
  return static_cast<int>(found.size());
}

void EndForkedChildrenWithTheirParent() {
  static const bool installed = pthread_atfork(&BeforeFork, nullptr, &InForkedChild) == 0;
  (void)installed;
}

}  // namespace platform
