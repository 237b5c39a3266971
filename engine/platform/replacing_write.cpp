// A replacing write: the new contents go to "<name>.tmp" beside the target,
// every write is checked, the file is synced and only then renamed over the
// target, so a full disk or a crash never leaves a half-written file behind.
#include "engine/platform/replacing_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "engine/platform/files.h"

namespace platform {
namespace {

ReplacingWriteSteps realSteps;
std::atomic<ReplacingWriteSteps*> installedSteps{nullptr};

ReplacingWriteSteps& Steps() {
  ReplacingWriteSteps* steps = installedSteps.load();
  return steps != nullptr ? *steps : realSteps;
}

bool WriteAll(ReplacingWriteSteps& steps, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const long n = steps.Write(fd, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || static_cast<size_t>(n) > bytes.size()) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Makes the rename itself durable. Best effort: the new file is in place already.
void SyncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

long ReplacingWriteSteps::Write(int fd, std::string_view bytes) {
  return static_cast<long>(::write(fd, bytes.data(), bytes.size()));
}

bool ReplacingWriteSteps::Sync(int fd) { return ::fsync(fd) == 0; }

bool ReplacingWriteSteps::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void SetReplacingWriteSteps(ReplacingWriteSteps* steps) { installedSteps.store(steps); }

bool WriteFileReplacing(std::string_view cp932Path, std::string_view bytes) {
  ReplacingWriteSteps& steps = Steps();
  const std::string path = ResolvePath(cp932Path);
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(steps, fd, bytes) && steps.Sync(fd);
  if (::close(fd) != 0) ok = false;
  if (ok) ok = steps.Rename(temp, path);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

}  // namespace platform
