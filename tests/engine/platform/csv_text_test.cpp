/*
 * Checks LoadCsvText, which reads a named CSV either from loose files under ./text/ or from the
 * text resource pack, stored or zlib-compressed. It also checks the failure path, which shows an
 * error box and raises a close request. UsePacks installs a PackSet globally for one scope, so the
 * loader looks in that pack.
 */
#include "engine/platform/csv_text.h"

#include <gtest/gtest.h>

#include "engine/platform/close_request.h"
#include "engine/platform/resource_pack.h"
#include "tests/support/test_support.h"
#include "tools/fixture/fixture_writer.h"

using testsupport::Sjis;

namespace {

// Installs `packs` as the current set for the life of the guard.
struct UsePacks {
  explicit UsePacks(platform::PackSet& packs) { platform::SetPacks(&packs); }
  // Clearing the packs on destruction sends later loads back to loose files.
  ~UsePacks() { platform::SetPacks(nullptr); }
};

// Brackets each row and joins its fields with |, so whole row lists compare as one string.
std::string Render(const platform::CsvRows& rows) {
  std::string out;
  for (const auto& row : rows) {
    out += "[";
    for (size_t i = 0; i < row.size(); ++i) out += (i ? "|" : "") + row[i].Bytes();
    out += "]";
  }
  return out;
}

class CsvTextTest : public testsupport::HeadlessTest {
protected:
  testsupport::TempDir dir;
};

// The same files, loose under "./text/" and in a text pack of either kind.
const struct {
  std::string name;
  std::string bytes;
  // Empty text still gives one row with no fields. zero.csv, cut at its zero byte, leaves "a", and
  // dropping the last byte leaves the same empty row.
  std::string rows;
} kFiles[] = {
    {Sjis("表示.csv"), Sjis("名前, 表,c\r\nd,e\r\n"), Sjis("[名前|表|c\r][d|e]")},
    {"ab.csv", "a,b", "[a]"},  // the last byte is dropped before splitting
    {"empty.csv", "", "[]"},
    {"zero.csv", std::string("a\0b,c\r\n", 7), "[]"},  // the text ends at a zero byte
};

}  // namespace

TEST_F(CsvTextTest, LoadsLooseFilesAndPackEntriesAlike) {
  std::vector<fixture::PackFile> packFiles;
  for (const auto& f : kFiles) {
    // Loose files are named in UTF-8 on disk, while pack entries keep their CP932 names.
    dir.Write("text/" + platform::Cp932ToUtf8(f.name), f.bytes);
    packFiles.push_back({f.name, f.bytes});
  }
  for (const char* source : {"loose", "stored", "zlib"}) {
    SCOPED_TRACE(source);
    platform::PackSet packs;
    if (std::string(source) != "loose") {
      auto compression = std::string(source) == "zlib" ? fixture::Compression::Zlib : fixture::Compression::Stored;
      dir.Write("text.dat", fixture::MakeResourcePack(packFiles, compression));
      packs.text.fileName = "text.dat";
      ASSERT_TRUE(platform::OpenResourcePack(packs.text.fileName, packs.text));
    }
    UsePacks use(packs);
    for (const auto& f : kFiles) {
      // The row already present stays, showing that loading appends rather than replaces.
      platform::CsvRows rows = {{"kept"}};
      EXPECT_TRUE(platform::LoadCsvText(utility::String::FromBytes(f.name), rows)) << f.name;
      EXPECT_EQ(Render(rows), "[kept]" + f.rows) << f.name;
    }
  }
  // Successful loads raise no close request.
  EXPECT_FALSE(platform::HasCloseRequest());
}

TEST_F(CsvTextTest, MissingFileShowsTheBoxAndAsksToClose) {
  platform::PackSet packs;
  packs.text.fileName = "text.dat";  // named but not opened: every fetch fails
  struct Case {
    bool fromPack;
    std::string expectedText;
  } cases[] = {
      {false, Sjis("ファイルが開けませんでしたので終了します。\n./text/無い.csv")},
      {true, Sjis("ファイルが開けませんでしたので終了します。\n無い.csv")},
  };
  for (const auto& c : cases) {
    std::unique_ptr<UsePacks> use = c.fromPack ? std::make_unique<UsePacks>(packs) : nullptr;
    // Clears any earlier request so the check below sees only this load's.
    platform::TakeCloseRequest();
    platform::CsvRows rows;
    // The loose path puts ./text/ before the name in the box; the pack path gives the entry name
    // alone.
    EXPECT_FALSE(platform::LoadCsvText(SJ("無い.csv"), rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(platform::TakeCloseRequest());
    auto boxes = testsupport::MessageBoxes().Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.expectedText);
    EXPECT_EQ(boxes[0].title, Sjis("エラーでございます"));
    EXPECT_EQ(boxes[0].buttons, platform::MessageBoxButtons::Ok);
  }
}
