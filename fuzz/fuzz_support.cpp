/*
 * Helpers for fuzz harnesses: a message box service that answers through platform::DefaultAnswer,
 * a per-process scratch file and named scratch folders under TMPDIR or /tmp, and a guard that
 * changes the working directory for a scope. Scratch paths carry the process id, and their statics
 * remove them at normal exit.
 */
#include "fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/platform/message_box.h"

namespace fuzzing {
namespace {

class QuietMessageBox final : public platform::MessageBoxService {
public:
  platform::MessageBoxResult Show(const platform::MessageBoxRequest& request) override {
    return platform::DefaultAnswer(request.buttons);
  }
};

std::string TempRoot() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

// The scratch file's path; the file goes when the process ends normally.
struct ScratchPath {
  ScratchPath() : path(TempRoot() + "/lumeweave-fuzz-" + std::to_string(getpid()) + ".bin") {}
  ~ScratchPath() { unlink(path.c_str()); }
  std::string path;
};

// A scratch folder; it goes with its contents when the process ends normally.
struct ScratchDir {
  explicit ScratchDir(std::string p) : path(std::move(p)) {}
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

}  // namespace

void QuietBoxes() {
  static QuietMessageBox boxes;
  // The comma expression installs the service once, on the first call, through a static's
  // initialisation.
  static const bool installed = (platform::SetMessageBoxService(&boxes), true);
  (void)installed;
}

const std::string& WriteScratchFile(std::string_view bytes) {
  static const ScratchPath scratch;
  const std::string& path = scratch.path;
  // Each call truncates and rewrites the same path, so only the latest input is on disk.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();  // the harness cannot work without it
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
  return path;
}

const std::string& ScratchFolder(std::string_view name, std::initializer_list<const char*> files) {
  static std::map<std::string, std::unique_ptr<ScratchDir>, std::less<>> folders;
  auto found = folders.find(name);
  // A name seen before returns its folder unchanged; the `files` of that later call are ignored.
  if (found != folders.end()) return found->second->path;
  auto folder = std::make_unique<ScratchDir>(TempRoot() + "/lumeweave-fuzz-" + std::string(name) + "-" +
                                             std::to_string(getpid()));
  std::filesystem::create_directories(folder->path);
  for (const char* file : files) {
    const std::filesystem::path path = std::filesystem::path(folder->path) / file;
    std::filesystem::create_directories(path.parent_path());
    // Each listed file gets the one byte 'x', after its parent folders are made.
    std::ofstream(path) << 'x';
  }
  return folders.emplace(std::string(name), std::move(folder)).first->second->path;
}

// The old directory is held as an open descriptor so the destructor can go back with fchdir
// without storing a path.
WorkIn::WorkIn(const std::string& folder) : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0 || ::chdir(folder.c_str()) != 0) std::abort();  // the harness cannot work without it
}

WorkIn::~WorkIn() {
  if (::fchdir(previous_) != 0) std::abort();
  ::close(previous_);
}

}  // namespace fuzzing
