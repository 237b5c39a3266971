// A replacing write: the new contents go to a temporary file beside the
// target, every write is checked, the file is synced and only then renamed
// over the target, so a full disk or a crash never leaves a half-written file
// behind. The temporary file is "<name>.tmp-" and six random letters or
// digits, always created afresh: whatever else sits beside the target (a
// link, a folder, an old temporary) is never opened.
#include "engine/platform/replacing_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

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

// The writes in progress, for an abrupt end that closes them
// (CloseReplacingWrites). Without a lock: the end may close them while the
// thread of a write is held anywhere, also in the middle of these steps.
// Each ordering that matters is a store of one side before its load of the
// other's (sequentially consistent), so that one of the two always sees the other.
class WritesInProgress {
public:
  struct Slot {
    std::atomic<pid_t> thread{0};  // 0: free
    std::atomic<bool> named{false};  // temp holds the write's temporary file
    char temp[PATH_MAX] = {};
  };

  // A write begins; once another thread has closed the writes, it never does.
  Slot& Enter() {
    const pid_t self = ::gettid();
    for (;;) {
      for (Slot& slot : slots_) {
        pid_t none = 0;
        if (!slot.thread.compare_exchange_strong(none, self)) continue;
        if (ClosedFor(self)) {
          slot.thread.store(0);
          WaitForGood();
        }
        return slot;
      }
      Pause();  // as many writes as slots at once: none of this game's
    }
  }
  // The write's temporary file `temp` exists. Closed meanwhile, and given
  // up on: the file goes and the write waits for the end.
  void Created(Slot& slot, const char* temp) {
    const size_t length = std::min(std::strlen(temp), sizeof slot.temp - 1);
    std::memcpy(slot.temp, temp, length);
    slot.temp[length] = '\0';
    slot.named.store(true);
    if (!givenUp_.load() || !ClosedFor(slot.thread.load())) return;
    ::unlink(temp);
    WaitForGood();
  }
  void Leave(Slot& slot) {
    slot.named.store(false);
    slot.thread.store(0);
  }
  void Close(std::chrono::milliseconds grace) {
    const pid_t self = ::gettid();
    closedBy_.store(self);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (OthersWriting(self)) {
      if (std::chrono::steady_clock::now() >= deadline) {
        givenUp_.store(true);
        for (Slot& slot : slots_) {
          const pid_t thread = slot.thread.load();
          if (thread != 0 && thread != self && slot.named.load()) ::unlink(slot.temp);
        }
        return;
      }
      Pause();
    }
  }

private:
  static constexpr int kSlots = 8;

  bool ClosedFor(pid_t thread) const {
    const pid_t closer = closedBy_.load();
    return closer != 0 && closer != thread;
  }
  bool OthersWriting(pid_t self) const {
    for (const Slot& slot : slots_) {
      const pid_t thread = slot.thread.load();
      if (thread != 0 && thread != self) return true;
    }
    return false;
  }
  static void Pause() {
    const timespec pause{0, 2'000'000};
    ::nanosleep(&pause, nullptr);
  }
  [[noreturn]] static void WaitForGood() {
    for (;;) ::pause();
  }

  Slot slots_[kSlots];
  std::atomic<pid_t> closedBy_{0};
  std::atomic<bool> givenUp_{false};
};

WritesInProgress writesInProgress;

// One write's place among those in progress, for its lifetime.
class WriteInProgress {
public:
  WriteInProgress() : slot_(writesInProgress.Enter()) {}
  ~WriteInProgress() { writesInProgress.Leave(slot_); }
  WriteInProgress(const WriteInProgress&) = delete;
  WriteInProgress& operator=(const WriteInProgress&) = delete;
  void Created(const char* temp) { writesInProgress.Created(slot_, temp); }

private:
  WritesInProgress::Slot& slot_;
};

// Six letters of the temporary's name: random, from the kernel; the clock
// where it has none to give.
void RandomLetters(char* out, int attempt) {
  unsigned char bytes[kTempLetters] = {};
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t mix = static_cast<uint64_t>(now.tv_nsec) * 2654435761u + static_cast<uint64_t>(attempt) * 40503u +
                   static_cast<uint64_t>(::gettid());
    for (unsigned char& byte : bytes) {
      byte = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005u + 1442695040888963407u;
      byte ^= static_cast<unsigned char>(mix >> 33);
    }
  }
  for (size_t i = 0; i < kTempLetters; ++i) out[i] = kTempAlphabet[bytes[i] % kTempAlphabet.size()];
}

// Creates a temporary file beside `path` that did not exist before: never an
// existing file, never through a link. The descriptor, with its name in
// `temp`, or -1.
int CreateTemporary(const char* path, char (&temp)[PATH_MAX]) {
  const size_t length = std::strlen(path);
  if (length + kTempMark.size() + kTempLetters >= sizeof temp) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(temp, path, length);
  std::memcpy(temp + length, kTempMark.data(), kTempMark.size());
  char* letters = temp + length + kTempMark.size();
  letters[kTempLetters] = '\0';
  for (int attempt = 0; attempt < kTempTries; ++attempt) {
    RandomLetters(letters, attempt);
    const int fd = ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  return -1;
}

// Makes the rename itself durable. Best effort: the new file is in place already.
void SyncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The write itself, through the disk steps and system calls only.
bool WriteReplacing(const char* path, const char* folder, std::string_view bytes) {
  WriteInProgress inProgress;
  ReplacingWriteSteps& steps = Steps();
  char temp[PATH_MAX];
  const int fd = CreateTemporary(path, temp);
  if (fd < 0) return false;
  inProgress.Created(temp);
  bool ok = WriteAll(steps, fd, bytes) && steps.Sync(fd);
  if (::close(fd) != 0) ok = false;
  if (ok) ok = steps.Rename(temp, path);
  if (!ok) {
    ::unlink(temp);
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

long ReplacingWriteSteps::Write(int fd, std::string_view bytes) {
  return static_cast<long>(::write(fd, bytes.data(), bytes.size()));
}

bool ReplacingWriteSteps::Sync(int fd) { return ::fsync(fd) == 0; }

bool ReplacingWriteSteps::Rename(const char* from, const char* to) { return ::rename(from, to) == 0; }

void SetReplacingWriteSteps(ReplacingWriteSteps* steps) { installedSteps.store(steps); }

void CloseReplacingWrites(std::chrono::milliseconds grace) { writesInProgress.Close(grace); }

PreparedWrite PrepareReplacingWrite(std::string_view cp932Path, std::string bytes) {
  PreparedWrite write{ResolvePath(cp932Path), "", std::move(bytes)};
  write.folder = SplitPath(write.path).folder;
  return write;
}

bool RunPreparedWrite(const PreparedWrite& write) {
  return WriteReplacing(write.path.c_str(), write.folder.c_str(), write.bytes);
}

bool WriteFileReplacing(std::string_view cp932Path, std::string_view bytes) {
  const std::string path = ResolvePath(cp932Path);
  const TargetPath target = SplitPath(path);
  RemoveStaleTemporaries(target);
  return WriteReplacing(path.c_str(), target.folder.c_str(), bytes);
}

}  // namespace platform
