/*
 * Runs LoadPackConfig over a temporary folder of sample packs and, in most cases, a CP932
 * 読込先ファイル.ini. It then checks the six pack names it leaves, the Text= to Movie= lines it writes to
 * system.log, and which packs it opens. Each case starts from MakeDefaultPackSet, so any name the
 * file does not set keeps its default.
 */
#include "engine/platform/pack_config.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/log.h"
#include "tests/support/test_support.h"
#include "tools/fixture/fixture_writer.h"

using testsupport::Sjis;

namespace {

// A time source that always answers 0 makes the log's timestamps the same on every run.
std::time_t FixedTime() { return 0; }

}  // namespace

TEST(PackConfigTest, ConfigFileRenamesPacksAndTheLogShowsThem) {
  // 300 bytes, so the text= line is longer than one read and its value is lost.
  const std::string longName(300, 'a');
  struct Case {
    const char* what;
    std::optional<std::string> ini;  // CP932 bytes; nothing: no file
    std::array<std::string, 6> names;
  } cases[] = {
      {"no file", std::nullopt, {"text.dat", "img.dat", "se.dat", "voice.dat", "bgm.dat", "movie.dat"}},
      {"empty img, last line without a line break",
       "img=\r\nmovie=movie.dat",
       {"text.dat", "", "se.dat", "voice.dat", "bgm.dat", ""}},
      {"other keys and case are ignored; a bare key empties its name",
       "text=other.dat\r\nfoo=bar\r\nTEXT=x\r\nse\r\n=voice\r\nbgm=b=c\r\n",
       {"other.dat", "img.dat", "", "voice.dat", "b=c", "movie.dat"}},
      {"Shift-JIS names", Sjis("text=表示.dat\r\nvoice=声.dat\r\n"),
       {Sjis("表示.dat"), "img.dat", "se.dat", Sjis("声.dat"), "bgm.dat", "movie.dat"}},
      {"a line longer than one read loses its value",
       "text=" + longName + "\r\nse=s.dat\r\n",
       {"", "img.dat", "s.dat", "voice.dat", "bgm.dat", "movie.dat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, so one case's ini or log never reaches the next.
    testsupport::TempDir dir;
    dir.Write("text.dat", fixture::MakeResourcePack({{"a.csv", "a\r\n"}}));
    dir.Write("other.dat", fixture::MakeResourcePack({}));
    dir.Write("表示.dat", fixture::MakeResourcePack({}));
    dir.Write("img.dat", fixture::MakePicturePackV1({}));
    dir.Write("movie.dat", "not a pack");
    if (c.ini) dir.Write("読込先ファイル.ini", *c.ini);

    // The clock is swapped in only around opening the log and loading, then set back to nullptr so
    // other tests are not affected.
    platform::SetLogTimeSource(FixedTime);
    platform::OpenLog("system.log");
    platform::PackSet packs = platform::MakeDefaultPackSet();
    platform::LoadPackConfig(packs);
    platform::SetLogTimeSource(nullptr);

    const std::array<const utility::String*, 6> got = {&packs.text.fileName, &packs.img.fileName,
                                                        &packs.se.fileName,   &packs.voice.fileName,
                                                        &packs.bgm.fileName,  &packs.movie.fileName};
    const char* labels[] = {"Text=", "Img=", "SE=", "Voice=", "Bgm=", "Movie="};
    std::vector<std::string> expectedLog;
    for (size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(got[i]->Bytes(), c.names[i]) << labels[i];
      // An emptied name still writes its label, e.g. Img= with nothing after it.
      expectedLog.push_back(labels[i] + c.names[i]);
    }
    EXPECT_EQ(testsupport::LogTexts(dir.Read("system.log")), expectedLog);
    // Packs with a name are opened; a missing or broken one keeps no file.
    EXPECT_EQ(packs.text.file != nullptr, !c.names[0].empty());
    EXPECT_EQ(packs.img.file != nullptr, !c.names[1].empty());
    // No se.dat is written in any case, and movie.dat holds no pack, so neither is opened whatever
    // name it gets.
    EXPECT_EQ(packs.se.file, nullptr);
    EXPECT_EQ(packs.movie.file, nullptr);
  }
}
