#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/platform/message_box.h"

namespace fuzzing {
namespace {

class QuietMessageBox final : public platform::MessageBoxService {
public:
  platform::MessageBoxResult Show(const platform::MessageBoxRequest& request) override {
    return platform::DefaultAnswer(request.buttons);
  }
};

}  // namespace

void QuietBoxes() {
  static QuietMessageBox boxes;
  static const bool installed = (platform::SetMessageBoxService(&boxes), true);
  (void)installed;
}

// The scratch file's path; the file goes when the process ends normally.
struct ScratchPath {
  ScratchPath() {
    const char* dir = std::getenv("TMPDIR");
    path = std::string(dir && *dir ? dir : "/tmp") + "/lumeweave-fuzz-" + std::to_string(getpid()) + ".bin";
  }
  ~ScratchPath() { unlink(path.c_str()); }
  std::string path;
};

const std::string& WriteScratchFile(std::string_view bytes) {
  static const ScratchPath scratch;
  const std::string& path = scratch.path;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();  // the harness cannot work without it
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
  return path;
}

}  // namespace fuzzing
