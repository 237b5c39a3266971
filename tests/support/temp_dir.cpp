#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/support/test_support.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// Names the folder that holds the temporary folders of the test program's
// children; the children inherit it.
constexpr const char* kChildFoldersVariable = "LUMEWEAVE_TEST_CHILD_FOLDERS";
// The process that made that folder and removes it (0: none in this process).
pid_t childFoldersOwner = 0;

// A fresh folder "<prefix><random>" inside `parent`.
fs::path MakeFreshFolder(const fs::path& parent, const char* prefix) {
  std::random_device rd;
  std::mt19937_64 rng(rd());
  for (;;) {
    std::ostringstream name;
    name << prefix << std::hex << rng();
    fs::path path = parent / name.str();
    if (fs::create_directory(path)) return path;
  }
}

// Where a new TempDir goes: the temporary folder; in a child of the test
// program (a death test's), the folder the program removes at its end, as
// the child ends with _exit and never removes its own.
fs::path TempDirParent() {
  const char* children = std::getenv(kChildFoldersVariable);
  if (getpid() == childFoldersOwner || children == nullptr || *children == '\0') return fs::temp_directory_path();
  fs::create_directories(children);
  return children;
}

void RemoveAllWritable(const fs::path& path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path, ec);
}

}  // namespace

void TakeChildTempFolders() {
  const char* inherited = std::getenv(kChildFoldersVariable);
  if (inherited != nullptr && *inherited != '\0') return;  // a child: its parent removes them
  const fs::path folder = MakeFreshFolder(fs::temp_directory_path(), "lumeweave-test-children-");
  setenv(kChildFoldersVariable, folder.c_str(), 1);
  childFoldersOwner = getpid();
}

void RemoveChildTempFolders() {
  if (childFoldersOwner != getpid()) return;
  if (const char* folder = std::getenv(kChildFoldersVariable)) RemoveAllWritable(folder);
}

TempDir::TempDir() {
  path_ = MakeFreshFolder(TempDirParent(), "lumeweave-test-");
  previous_ = fs::current_path();
  fs::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  RemoveAllWritable(path_);
}

void TempDir::Write(const std::string& relative, std::string_view bytes) const {
  auto full = path_ / relative;
  fs::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::Exists(const std::string& relative) const { return fs::exists(path_ / relative); }

}  // namespace testsupport
