#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/support/test_support.h"

namespace {

std::time_t February1st2010() {
  std::tm t{};
  t.tm_year = 110;
  t.tm_mon = 1;
  t.tm_mday = 1;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

}  // namespace

TEST(LogTest, LinesAreStampedAndEndInCrLf) {
  testsupport::TempDir dir;
  dir.Write("system.log", "from the last run\r\n");
  platform::WriteLog("dropped before the log opens");
  platform::SetLogTimeSource(February1st2010);
  platform::OpenLog("system.log");
  EXPECT_FALSE(dir.Exists("system.log"));
  std::string text = testsupport::Sjis("COMの初期化に成功しました。");
  platform::WriteLog(text);
  platform::WriteLog("Text=text.dat");
  platform::CloseLog();
  platform::WriteLog("after the end");
  platform::SetLogTimeSource(nullptr);
  EXPECT_EQ(dir.Read("system.log"), "2010/02/01 09:05:03 " + text +
                                        "\r\n2010/02/01 09:05:03 Text=text.dat\r\n2010/02/01 09:05:03 after the end\r\n");
}

// An abrupt end's line (run on a thread that may take no lock): the path
// OpenLog made ready, the same stamp in local time (here nine hours east of
// UTC, the offset the log's last stamped line used) and line end. It is the
// process's last line: the path is taken once, for good.
TEST(LogTest, AnAbruptLineIsStampedAsTheOthers) {
  testsupport::TempDir dir;
  const char* zone = std::getenv("TZ");
  const std::string previousZone = zone ? zone : "";
  setenv("TZ", "JST-9", 1);
  tzset();
  platform::OpenLog("system.log");
  const std::time_t before = std::time(nullptr);
  platform::WriteLogAbruptly("the last line");
  const std::time_t after = std::time(nullptr);
  const std::string written = dir.Read("system.log");
  bool matched = false;
  for (std::time_t t = before; t <= after && !matched; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S ", &local);
    matched = written == std::string(stamp) + "the last line\r\n";
  }
  if (zone) {
    setenv("TZ", previousZone.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_TRUE(matched) << written;
}
