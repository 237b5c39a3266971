#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/replacing_write.h"
#include "engine/platform/termination.h"
#include "tests/support/test_support.h"

using testsupport::Sjis;
using testsupport::TempDir;

namespace {

// The entries beside `file` (a path in `dir`) whose names begin with its
// name and ".tmp", sorted.
std::vector<std::string> Temporaries(const TempDir& dir, const std::string& file) {
  const std::filesystem::path path = dir.Path() / file;
  const std::string prefix = path.filename().string() + ".tmp";
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

TEST(FilesTest, Cp932NamesWithBackslashTrailBytesOpenTheirUtf8File) {
  TempDir dir;
  dir.Write("text/表示.csv", "hello");
  // "表" is 95 5C in CP932: the trail byte must not become a separator.
  auto data = platform::ReadWholeFile(Sjis(".\\text\\表示.csv"));
  ASSERT_TRUE(data);
  EXPECT_EQ(std::string(data->begin(), data->end()), "hello");
  EXPECT_TRUE(platform::FileExists(Sjis("./text/表示.csv")));
}

TEST(FilesTest, NamesDifferingInCaseAreFound) {
  TempDir dir;
  dir.Write("Img/Title.PNG", "png");
  EXPECT_TRUE(platform::FileExists("./img/title.png"));
  EXPECT_TRUE(platform::FileExists("IMG\\TITLE.png"));
  EXPECT_FALSE(platform::FileExists("./img/other.png"));
  // A file not there yet is written into the folder as it is spelt on disk.
  ASSERT_TRUE(platform::WriteFileReplacing(".\\img\\new.dat", "n"));
  EXPECT_EQ(dir.Read("Img/new.dat"), "n");
  EXPECT_FALSE(platform::FileExists("./img"));  // a folder is not a file
}

TEST(FilesTest, PositionalReadsAndShortReads) {
  TempDir dir;
  dir.Write("pack.dat", "0123456789");
  auto file = platform::File::Open("pack.dat");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 10);
  char buf[8] = {};
  EXPECT_EQ(file->ReadAt(7, buf, 8), 3u);
  EXPECT_EQ(std::string(buf, 3), "789");
  EXPECT_EQ(file->ReadAt(20, buf, 8), 0u);
  EXPECT_EQ(file->ReadAt(-1, buf, 8), 0u);
  EXPECT_FALSE(platform::File::Open("missing.dat"));
}

TEST(FilesTest, ReplacingWriteKeepsTheOldFileWhenItFails) {
  TempDir dir;
  ASSERT_TRUE(platform::WriteFileReplacing("global.dat", "old"));
  EXPECT_EQ(dir.Read("global.dat"), "old");
  ASSERT_TRUE(platform::WriteFileReplacing("global.dat", "new"));
  EXPECT_EQ(dir.Read("global.dat"), "new");
  EXPECT_EQ(Temporaries(dir, "global.dat"), std::vector<std::string>{});
}

// Whatever sits beside the target is never written through: a link planted
// where a temporary might go, or a folder there. Temporaries of our own left
// by a killed save are removed by the next write of the same file.
TEST(FilesTest, ReplacingWriteMakesAFreshTemporaryAndRemovesStaleOnes) {
  TempDir dir;
  dir.Write("victim.txt", "untouched");
  dir.Write("save/save01.dat", "old");
  const std::filesystem::path save = dir.Path() / "save";
  std::filesystem::create_symlink(dir.Path() / "victim.txt", save / "save01.dat.tmp");
  std::filesystem::create_directory(save / "save01.dat.tmp-Folder");
  dir.Write("save/save01.dat.tmp-a1B2c3", "stale");
  std::filesystem::create_symlink(dir.Path() / "victim.txt", save / "save01.dat.tmp-zzzzzz");
  dir.Write("save/save02.dat.tmp-a1B2c3", "another file's");
  dir.Write("save/save01.dat.tmp-toolong", "not ours");

  ASSERT_TRUE(platform::WriteFileReplacing(".\\save\\save01.dat", "new"));
  EXPECT_EQ(dir.Read("save/save01.dat"), "new");
  EXPECT_EQ(dir.Read("victim.txt"), "untouched");
  EXPECT_EQ(Temporaries(dir, "save/save01.dat"),
            (std::vector<std::string>{"save01.dat.tmp", "save01.dat.tmp-Folder", "save01.dat.tmp-toolong"}));
  EXPECT_EQ(dir.Read("save/save02.dat.tmp-a1B2c3"), "another file's");
}

// A file-size limit fails the write, as a full disk does, rather than
// killing the process with SIGXFSZ.
TEST(FilesTest, ReplacingWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
  TempDir dir;
  dir.Write("save/save00.dat", "old");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    platform::InstallTerminationSignals();
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = platform::WriteFileReplacing(".\\save\\save00.dat", std::string(4000, 'n'));
    _exit(written ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(dir.Read("save/save00.dat"), "old");
  EXPECT_EQ(Temporaries(dir, "save/save00.dat"), std::vector<std::string>{});
}

// Real disk steps, with one of them failing the way a full disk or a
// crashing device does.
class FailingSteps : public platform::ReplacingWriteSteps {
public:
  enum class Fault { ShortThenError, NothingWritten, Sync, Rename };
  explicit FailingSteps(Fault fault) : fault_(fault) { platform::SetReplacingWriteSteps(this); }
  ~FailingSteps() override { platform::SetReplacingWriteSteps(nullptr); }

  long Write(int fd, std::string_view bytes) override {
    if (fault_ == Fault::NothingWritten) return 0;
    if (fault_ == Fault::ShortThenError) {
      if (wrote_) {
        errno = ENOSPC;
        return -1;
      }
      wrote_ = true;
      return ReplacingWriteSteps::Write(fd, bytes.substr(0, bytes.size() / 2));
    }
    return ReplacingWriteSteps::Write(fd, bytes);
  }
  bool Sync(int fd) override { return fault_ != Fault::Sync && ReplacingWriteSteps::Sync(fd); }
  bool Rename(const char* from, const char* to) override {
    return fault_ != Fault::Rename && ReplacingWriteSteps::Rename(from, to);
  }

private:
  Fault fault_;
  bool wrote_ = false;
};

TEST(FilesTest, ReplacingWriteFailingAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
  using Fault = FailingSteps::Fault;
  for (Fault fault : {Fault::ShortThenError, Fault::NothingWritten, Fault::Sync, Fault::Rename}) {
    TempDir dir;
    dir.Write("save/save01.dat", "old contents");
    {
      FailingSteps steps(fault);
      EXPECT_FALSE(platform::WriteFileReplacing(".\\save\\save01.dat", std::string(4000, 'n')))
          << static_cast<int>(fault);
    }
    EXPECT_EQ(dir.Read("save/save01.dat"), "old contents") << static_cast<int>(fault);
    EXPECT_EQ(Temporaries(dir, "save/save01.dat"), std::vector<std::string>{}) << static_cast<int>(fault);
  }
  // With the real steps back, the same write goes through.
  TempDir dir;
  ASSERT_TRUE(platform::WriteFileReplacing("a.dat", std::string(4000, 'n')));
  EXPECT_EQ(dir.Read("a.dat"), std::string(4000, 'n'));
  EXPECT_EQ(Temporaries(dir, "a.dat"), std::vector<std::string>{});
}

TEST(FilesTest, FoldersAndRemoval) {
  TempDir dir;
  EXPECT_TRUE(platform::MakeDirectory(".\\save"));
  EXPECT_TRUE(platform::MakeDirectory(".\\save"));
  ASSERT_TRUE(platform::WriteFileReplacing(".\\save\\save00.dat", "x"));
  EXPECT_TRUE(dir.Exists("save/save00.dat"));
  EXPECT_TRUE(platform::RemoveFile(".\\save\\save00.dat"));
  EXPECT_FALSE(platform::RemoveFile(".\\save\\save00.dat"));
}

TEST(FilesTest, TextModeLineEnds) {
  EXPECT_EQ(platform::ToCrLf("a\nb\n"), "a\r\nb\r\n");
  EXPECT_EQ(platform::FromCrLf("a\r\nb\rc\r\n"), "a\nb\rc\n");
}
