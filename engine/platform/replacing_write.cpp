// A replacing write: the new contents go to a temporary file beside the
// target, every write is checked, the file is synced and only then renamed
// over the target, so a full disk or a crash never leaves a half-written file
// behind. The temporary file is "<name>.tmp-" and six random letters or
// digits, always created afresh: whatever else sits beside the target (a
// link, a folder, an old temporary) is never opened.
#include "engine/platform/replacing_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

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

constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempLetters = 6;
constexpr std::string_view kTempAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Tries at new names before giving up; a clash is already unlikely once.
constexpr int kTempTries = 64;

struct TargetPath {
  std::string folder;  // "." when the path has none
  std::string name;    // the last part of the path
};

TargetPath SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool IsOurTemporary(std::string_view entry, std::string_view name) {
  if (entry.size() != name.size() + kTempMark.size() + kTempLetters) return false;
  if (entry.substr(0, name.size()) != name || entry.substr(name.size(), kTempMark.size()) != kTempMark) return false;
  for (char c : entry.substr(name.size() + kTempMark.size())) {
    if (kTempAlphabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

// Removes the temporaries an earlier write of the same target left behind
// when the game was killed mid-save. Only files and links: a folder of that
// name is nobody's temporary of ours.
void RemoveStaleTemporaries(const TargetPath& target) {
  DIR* dir = ::opendir(target.folder.c_str());
  if (dir == nullptr) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsOurTemporary(entry->d_name, target.name)) continue;
    struct stat st {};
    if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
    ::unlinkat(dirFd, entry->d_name, 0);
  }
  ::closedir(dir);
}

// Creates a temporary file that did not exist before: never an existing
// file, never through a link. The descriptor, or -1 with `temp` empty.
int CreateTemporary(const std::string& path, std::string& temp) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> letter(0, kTempAlphabet.size() - 1);
  for (int attempt = 0; attempt < kTempTries; ++attempt) {
    temp = path;
    temp += kTempMark;
    for (size_t i = 0; i < kTempLetters; ++i) temp += kTempAlphabet[letter(random)];
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  temp.clear();
  return -1;
}

// The writes in progress, for an end of the process that closes them
// (CloseReplacingWrites).
class WritesInProgress {
public:
  struct Write {
    std::thread::id thread = std::this_thread::get_id();
    std::string temp;  // empty until the temporary file exists
  };

  // A write begins; once another thread has closed the writes, it never does.
  void Enter(Write& write) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ClosedForThisThread(); });
    writes_.push_back(&write);
  }
  // The write's temporary file exists. Closed meanwhile, and given up on:
  // the file goes and the write waits for the end.
  void Created(Write& write, const std::string& temp) {
    std::unique_lock lock(mutex_);
    write.temp = temp;
    if (!givenUp_ || !ClosedForThisThread()) return;
    ::unlink(temp.c_str());
    changed_.wait(lock, [] { return false; });
  }
  void Leave(Write& write) {
    {
      std::lock_guard lock(mutex_);
      std::erase(writes_, &write);
    }
    changed_.notify_all();
  }
  void Close(std::chrono::milliseconds grace) {
    std::unique_lock lock(mutex_);
    closedBy_ = std::this_thread::get_id();
    const auto othersDone = [this] {
      return std::none_of(writes_.begin(), writes_.end(), [this](const Write* w) { return w->thread != *closedBy_; });
    };
    if (changed_.wait_for(lock, grace, othersDone)) return;
    givenUp_ = true;
    for (const Write* w : writes_) {
      if (w->thread != *closedBy_ && !w->temp.empty()) ::unlink(w->temp.c_str());
    }
  }

private:
  bool ClosedForThisThread() const { return closedBy_ && *closedBy_ != std::this_thread::get_id(); }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Write*> writes_;
  std::optional<std::thread::id> closedBy_;
  bool givenUp_ = false;
};

WritesInProgress& InProgress() {
  static WritesInProgress writes;
  return writes;
}

// One write's place among those in progress, for its lifetime.
class WriteInProgress {
public:
  WriteInProgress() { InProgress().Enter(write_); }
  ~WriteInProgress() { InProgress().Leave(write_); }
  WriteInProgress(const WriteInProgress&) = delete;
  WriteInProgress& operator=(const WriteInProgress&) = delete;
  void Created(const std::string& temp) { InProgress().Created(write_, temp); }

private:
  WritesInProgress::Write write_;
};

// Makes the rename itself durable. Best effort: the new file is in place already.
void SyncFolder(const std::string& folder) {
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

void CloseReplacingWrites(std::chrono::milliseconds grace) { InProgress().Close(grace); }

bool WriteFileReplacing(std::string_view cp932Path, std::string_view bytes) {
  WriteInProgress inProgress;
  ReplacingWriteSteps& steps = Steps();
  const std::string path = ResolvePath(cp932Path);
  const TargetPath target = SplitPath(path);
  RemoveStaleTemporaries(target);
  std::string temp;
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) return false;
  inProgress.Created(temp);
  bool ok = WriteAll(steps, fd, bytes) && steps.Sync(fd);
  if (::close(fd) != 0) ok = false;
  if (ok) ok = steps.Rename(temp, path);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(target.folder);
  return true;
}

}  // namespace platform
