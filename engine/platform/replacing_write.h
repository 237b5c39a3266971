#pragma once
// The disk steps of platform::WriteFileReplacing (files.h). The real steps
// call the operating system; a test installs its own to make one step fail
// and checks that the old file survives.
#include <chrono>
#include <string>
#include <string_view>

namespace platform {

class ReplacingWriteSteps {
public:
  virtual ~ReplacingWriteSteps() = default;
  // Writes some of `bytes` to the open temporary file `fd`; the number of
  // bytes written (the caller writes the rest in further calls), or -1 on failure.
  virtual long Write(int fd, std::string_view bytes);
  // Pushes the file's data to the disk; false on failure.
  virtual bool Sync(int fd);
  // Renames the host path `from` over `to`; false on failure.
  virtual bool Rename(const char* from, const char* to);
};

// Installs the steps later replacing writes use (borrowed; nullptr restores
// the real ones). Meant for tests: install before writing, remove after.
void SetReplacingWriteSteps(ReplacingWriteSteps* steps);

// A replacing write made ready beforehand, for an abrupt end (abrupt_end.h):
// its host path resolved and its bytes made, so that running it takes the
// disk steps and system calls alone. Temporaries an earlier killed write
// left are not looked for: the next ordinary write removes them.
struct PreparedWrite {
  std::string path;    // host path of the target
  std::string folder;  // its folder, synced once the rename is done
  std::string bytes;
};
PreparedWrite PrepareReplacingWrite(std::string_view cp932Path, std::string bytes);
// No lock, no allocation. False on failure, the old file left as it was.
bool RunPreparedWrite(const PreparedWrite& write);

// For an abrupt end (abrupt_end.h): a replacing write in progress on another
// thread gets `grace` to finish; then its temporary file is removed, so that
// no write is left cut or half done. A write another thread begins from here
// waits for good (the process is ending). The calling thread still writes.
// No lock: it never waits on a thread held inside a write.
void CloseReplacingWrites(std::chrono::milliseconds grace);

}  // namespace platform
