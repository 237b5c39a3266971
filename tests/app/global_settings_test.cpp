/*
 * Checks the global settings file: a sample formatted into exact CRLF lines converted with Sjis,
 * saved and loaded back through a temporary directory, byte strings parsed case by case into an
 * update, and a save whose rename step fails. Render flattens a whole GlobalSettingsUpdate into
 * one string, so each result is compared in a single EXPECT_EQ. The rename fault registers itself
 * as the replacing-write steps for its own lifetime, so it is scoped to the one save that should
 * fail.
 */
#include "app/global_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/platform/log.h"
#include "engine/platform/replacing_write.h"
#include "tests/support/test_support.h"

using testsupport::Sjis;

namespace {

app::GlobalSettings Sample() {
  app::GlobalSettings s;
  // SJ is used as it stands here; the first variable name and the start sheet carry non-ASCII
  // text, so encoding is checked along with layout.
  s.variables = {{SJ("表フラグ"), 1.5}, {"count", -2}};
  s.screenMode = 0;
  // The three volumes differ, so a channel written under the wrong key would show in the expected
  // bytes.
  s.volumeBgm = -1000;
  s.volumeVoice = -2000;
  s.volumeSe = -3000;
  s.textSpeed = 0.05;
  s.nextConfig = 1;
  s.handlingType = 1;
  s.padButtons = {3, 0, 2, 1};
  s.effectCut = 1;
  s.unread = 0;
  s.lastSaveNo = 2;
  s.startSheet = SJ("スタート.csv");
  return s;
}

template <typename T>
std::string Opt(const std::optional<T>& v) {
  // An empty optional prints as "-"; a present one goes through operator<<, so a bool prints as 1
  // or 0.
  if (!v) return "-";
  std::ostringstream out;
  out << *v;
  return out.str();
}

// The update as one line: presets, variables, then each value or '-' when absent.
std::string Render(const app::GlobalSettingsUpdate& u) {
  std::ostringstream out;
  out << (u.presetsApplied ? "presets" : "none") << " vars{";
  // Each variable is written as name=value; using the name's raw bytes.
  for (const auto& v : u.variables) out << v.name.Bytes() << '=' << v.value << ';';
  out << "} win=" << Opt(u.windowedSetting) << " vol=";
  for (const auto& v : u.streamVolumes) out << Opt(v) << ',';
  out << " next=" << Opt(u.nextConfig) << " hand=" << Opt(u.handlingType) << " pad=";
  for (const auto& v : u.padButtons) out << Opt(v) << ',';
  // startSheet is printed through Bytes() rather than Opt, and shows "-" when absent.
  out << " last=" << Opt(u.lastSaveNo) << " sheet=" << (u.startSheet ? u.startSheet->Bytes() : "-");
  return out.str();
}

}  // namespace

TEST(GlobalSettingsTest, WritesTheFileByteForByte) {
  const std::string expected = Sjis(
      "1.00\r\n"
      "表フラグ=1.500000\r\n"
      "count=-2.000000\r\n"
      "variable end\r\n"
      "screenmode=0\r\n"
      "volumeBGM=-1000\r\n"
      "volumeVoice=-2000\r\n"
      "volumeSE=-3000\r\n"
      "textspeed=0.050000\r\n"
      "nextconfig=1\r\n"
      "HandlingType=1\r\n"
      "keyA=3\r\n"
      "keyS=0\r\n"
      "keyZ=2\r\n"
      "keyX=1\r\n"
      "effectcut=1\r\n"
      "unread=0\r\n"
      "lastsaveno=2\r\n"
      "startsheet=スタート.csv\r\n");
  // Formatting alone must already match, before any file is written.
  EXPECT_EQ(app::FormatGlobalSettings(Sample()), expected);

  testsupport::TempDir dir;
  ASSERT_TRUE(app::SaveGlobalSettings(Sample()));
  EXPECT_EQ(dir.Read("global.dat"), expected);
  app::GlobalSettingsUpdate update;
  ASSERT_TRUE(app::LoadGlobalSettings(update));
  // The load maps the file back: screenmode 0 becomes windowed false, nextconfig 1 becomes true,
  // volumeSE fills both of the last two channels (-3000, -3000), and textspeed, effectcut and
  // unread have no place in the update.
  EXPECT_EQ(Render(update), Render([] {
              app::GlobalSettingsUpdate u;
              u.presetsApplied = true;
              u.variables = {{SJ("表フラグ"), 1.5}, {"count", -2}};
              u.windowedSetting = false;
              u.streamVolumes = {-1000, -2000, -3000, -3000};
              u.nextConfig = true;
              u.handlingType = 1;
              u.padButtons = {3, 0, 2, 1};
              u.lastSaveNo = 2;
              u.startSheet = SJ("スタート.csv");
              return u;
            }()));
}

TEST(GlobalSettingsTest, ReadingFollowsTheFilesRules) {
  // What a read that sees nothing past the first line gives: presets applied and nothing else set.
  const std::string absent = "presets vars{} win=- vol=-,-,-,-, next=- hand=- pad=-,-,-,-, last=- sheet=-";
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    std::string update;
  } cases[] = {
      {"empty file", "", false, "none vars{} win=- vol=-,-,-,-, next=- hand=- pad=-,-,-,-, last=- sheet=-"},
      {"first line without a line break", "1.00", false,
       "none vars{} win=- vol=-,-,-,-, next=- hand=- pad=-,-,-,-, last=- sheet=-"},
      {"first line only", "1.00\r\n", true, absent},
      {"the first line is not read", "9.99 anything\r\nvariable end\r\nkeyA=7\r\n", true,
       "presets vars{} win=- vol=-,-,-,-, next=- hand=- pad=7,-,-,-, last=- sheet=-"},
      {"keys before variable end are variables", "1.00\r\nvolumeSE=-3000\r\nflag=2\r\n", true,
       "presets vars{volumeSE=-3000;flag=2;} win=- vol=-,-,-,-, next=- hand=- pad=-,-,-,-, last=- sheet=-"},
      {"volumeSE sets channels 2 and 3", "1.00\r\nvariable end\r\nvolumeSE=-3000\r\n", true,
       "presets vars{} win=- vol=-,-,-3000,-3000, next=- hand=- pad=-,-,-,-, last=- sheet=-"},
      {"volumes are clamped to silence and full", "1.00\r\nvariable end\r\nvolumeBGM=2147483647\r\n"
                                                  "volumeVoice=-2147483648\r\nvolumeSE=-9601\r\n",
       true, "presets vars{} win=- vol=0,-9600,-9600,-9600, next=- hand=- pad=-,-,-,-, last=- sheet=-"},
      {"ignored keys and case", "1.00\r\nvariable end\r\ntextspeed=0.5\r\neffectcut=0\r\nunread=0\r\nKEYA=1\r\n", true,
       absent},
      {"values", "1.00\r\nvariable end\r\nscreenmode=5\r\nnextconfig=0\r\nHandlingType=1\r\nkeyX=7\r\n"
                 "lastsaveno=abc\r\nstartsheet=" + Sjis("表.csv") + "\r\n",
       true, "presets vars{} win=1 vol=-,-,-,-, next=0 hand=1 pad=-,-,-,7, last=0 sheet=" + Sjis("表.csv")},
      {"pad buttons outside 0 to 8 keep the binding", "1.00\r\nvariable end\r\nkeyA=-1\r\nkeyS=8\r\nkeyZ=0\r\n"
                                                     "keyX=2\r\nkeyX=9\r\n",
       true, "presets vars{} win=- vol=-,-,-,-, next=- hand=- pad=-,8,0,2, last=- sheet=-"},
      {"a last line without a line break loses its value", "1.00\r\nvariable end\r\nlastsaveno=3\r\nstartsheet=a.csv",
       true, "presets vars{} win=- vol=-,-,-,-, next=- hand=- pad=-,-,-,-, last=3 sheet="},
  };
  // For example, volumeSE=-9601 is clamped to -9600 and volumeBGM=2147483647 to 0, while keyX=9 is
  // out of range and leaves the earlier keyX=2; a failed read leaves presetsApplied unset.
  for (const auto& c : cases) {
    app::GlobalSettingsUpdate update;
    EXPECT_EQ(app::ParseGlobalSettings(c.bytes, update), c.read) << c.what;
    EXPECT_EQ(Render(update), c.update) << c.what;
  }
  testsupport::TempDir dir;
  app::GlobalSettingsUpdate update;
  // The fresh directory holds no global.dat, so loading must fail.
  EXPECT_FALSE(app::LoadGlobalSettings(update));  // no file
}

// The new file cannot take the old one's place.
class RenameFails : public platform::ReplacingWriteSteps {
public:
  // The constructor installs this object as the write steps and the destructor removes it again.
  RenameFails() { platform::SetReplacingWriteSteps(this); }
  ~RenameFails() override { platform::SetReplacingWriteSteps(nullptr); }
  // Every rename fails, so the newly written file never takes the place of global.dat.
  bool Rename(const char*, const char*) override { return false; }
};

TEST(GlobalSettingsTest, FailedWriteKeepsTheOldFileAndIsLogged) {
  testsupport::TempDir dir;
  dir.Write("global.dat", "1.00\r\nvariable end\r\n");
  platform::OpenLog("system.log");
  {
    // Scoped so that the fault is gone before the file and the log are read back.
    RenameFails fault;
    EXPECT_FALSE(app::SaveGlobalSettings(Sample()));
  }
  // The old content is untouched byte for byte.
  EXPECT_EQ(dir.Read("global.dat"), "1.00\r\nvariable end\r\n");
  EXPECT_NE(dir.Read("system.log").find(Sjis(" global.dat の書き込みに失敗しました。\r\n")), std::string::npos);
}
