#include "engine/platform/child_processes.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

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

}  // namespace

void NameCurrentThread(const char* name) {
  char shortName[16] = {};
  std::string(name).copy(shortName, sizeof shortName - 1);
  pthread_setname_np(pthread_self(), shortName);
}

int KillChildProcessesNamed(std::string_view name) {
  const std::string_view kept = name.substr(0, 15);
  const long self = static_cast<long>(getpid());
  int found = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
    const std::filesystem::path& entry = it->path();
    const std::string pidText = entry.filename().string();
    long pid = 0;
    if (std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid).ec != std::errc() || pid <= 0) continue;
    std::string processName;
    long parent = 0;
    if (!ReadNameAndParent(entry / "stat", processName, parent)) continue;  // gone meanwhile
    if (parent != self || processName != kept) continue;
    kill(static_cast<pid_t>(pid), SIGKILL);
    ++found;
  }
  return found;
}

}  // namespace platform
