#include "engine/platform/log.h"

#include <gtest/gtest.h>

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
