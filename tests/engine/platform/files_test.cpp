#include "engine/platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/platform/replacing_write.h"
#include "tests/support/test_support.h"

using testsupport::Sjis;
using testsupport::TempDir;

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
  // A folder where the temporary file must go makes the write fail, even for root.
  std::filesystem::create_directory(dir.Path() / "global.dat.tmp");
  EXPECT_FALSE(platform::WriteFileReplacing("global.dat", "lost"));
  EXPECT_EQ(dir.Read("global.dat"), "new");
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
  bool Rename(const std::string& from, const std::string& to) override {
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
    EXPECT_FALSE(dir.Exists("save/save01.dat.tmp")) << static_cast<int>(fault);
  }
  // With the real steps back, the same write goes through.
  TempDir dir;
  ASSERT_TRUE(platform::WriteFileReplacing("a.dat", std::string(4000, 'n')));
  EXPECT_EQ(dir.Read("a.dat"), std::string(4000, 'n'));
  EXPECT_FALSE(dir.Exists("a.dat.tmp"));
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
