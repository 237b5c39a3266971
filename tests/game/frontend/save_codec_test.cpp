/*
 * Checks the save codec against a second, independent writer: SampleGame builds one game both as a
 * SaveRecord and as a fixture image, and the codec's encoding must match the fixture's bytes
 * exactly and decode back to the same record. The other tests edit the fixture image, rebuild the
 * bytes and feed them to DecodeSaveFile or DecodeSaveSummary. They pin the layout's size, the rank
 * field's padding, how flags are read, the refusal of each truncation and each out-of-range field
 * (with the byte offset the error reports), the tolerance of trailing bytes, and the reset of
 * free-spot offers.
 */
#include "game/frontend/save_codec.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/fixture/byte_writer.h"
#include "tools/fixture/save_writer.h"

namespace frontend {
namespace {

// Borrows the string's buffer without copying, so the span is valid only while that string lives;
// in calls such as Span(MakeSaveFile(s)) the temporary lasts until the end of the full expression.
std::span<const uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

// The same game twice: once as the codec's record, once as the fixture
// writer's image, written field by field on its own.
struct Pair {
  SaveRecord record;
  fixture::SaveImage image;
};

// Values are kept distinct and span the accepted ranges so that a misplaced field shows up:
// party[5] carries equipment -1 and the other members 107, the reserve entries hold -1 equipment,
// and card points i*7-50 run from negative to positive.
Pair SampleGame() {
  Pair p;
  SaveRecord& r = p.record;
  fixture::SaveImage& s = p.image;
  r.head = {1, 4, 6, 3, 40, 12345, "Normal", 21, 35};
  // Comma operators, so each statement sets several fields in turn.
  s.chapter = 4, s.part = 6, s.displayChapter = 3, s.hours = 40, s.money = 12345, s.rank = "Normal";
  s.wins = 21, s.battles = 35;
  r.freeBattles = s.freeBattles = 9;
  r.partHeld = true, s.partHeld = 1;
  r.clearFlags = {true, false, true, false, false, false, true};
  s.clearFlags = {1, 0, 1, 0, 0, 0, 1};
  for (int i = 0; i < 6; ++i) {
    SavedMember m{i + 10, i + 1, i - 3, i * 5, {i, i + 20, i == 5 ? -1 : 107}};
    r.party[static_cast<size_t>(i)] = m;
    // The image's member is built from the record's member field by field, so both halves describe
    // one and the same party.
    s.party[static_cast<size_t>(i)] = {m.character, m.joinNumber, m.hourCounter, m.statusFlags, {m.equip[0], m.equip[1], m.equip[2]}};
  }
  for (int i = 0; i < 3; ++i) {
    r.reserve.push_back({30 + i, 7 + i, -2 * i, 0, {-1, -1, -1}});
    s.reserve.push_back({30 + i, 7 + i, -2 * i, 0, {-1, -1, -1}});
  }
  r.freeSpots = {3, 14, 0, -1};
  s.freeSpots = {3, 14, 0, -1};
  r.spotRerollAt = s.spotRerollAt = 11;
  for (int i = 0; i < kSavedSpellCards; ++i) {
    const bool learned = i % 3 == 0, isNew = i % 5 == 0;
    r.cards[static_cast<size_t>(i)] = {learned, isNew, i * 7 - 50};
    s.cards[static_cast<size_t>(i)] = {learned ? 1 : 0, isNew ? 1 : 0, i * 7 - 50};
  }
  for (int i = 0; i < kSavedCategoryFilters; ++i) {
    r.categoryFilters[static_cast<size_t>(i)] = i % 2 == 0;
    s.categoryFilters[static_cast<size_t>(i)] = i % 2 == 0 ? 1 : 0;
  }
  return p;
}

TEST(SaveCodecTest, EncodesTheLayoutFieldByFieldAndDecodesItBack) {
  const Pair game = SampleGame();
  const std::vector<uint8_t> bytes = EncodeSaveFile(game.record);
  // An empty record takes 1542 bytes and each reserve entry adds 12, so the sample's three entries
  // give 1578.
  EXPECT_EQ(bytes.size(), 1542u + 3 * 12);
  const std::string expected = fixture::MakeSaveFile(game.image);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

  const auto decoded = DecodeSaveFile(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, game.record);

  SaveRecord empty;
  EXPECT_EQ(EncodeSaveFile(empty).size(), 1542u);
  EXPECT_EQ(DecodeSaveFile(EncodeSaveFile(empty)), empty);
}

TEST(SaveCodecTest, RankFieldIsNulPaddedAndAlwaysEndsInNul) {
  struct Case {
    const char* name;
    std::string field;
  };
  const Case cases[] = {
      {"Lunatic", std::string("Lunatic\0\0\0", 10)},
      {"Easy", std::string("Easy\0\0\0\0\0\0", 10)},
      {"ABCDEFGHIJKL", std::string("ABCDEFGHI\0", 10)},
  };
  for (const Case& c : cases) {
    SaveRecord r;
    r.head.rankName = c.name;
    const auto bytes = EncodeSaveFile(r);
    // The rank occupies bytes 24 to 33: shorter names are padded with NUL, and longer ones are cut
    // to nine characters so that the tenth byte stays NUL.
    EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 34), c.field) << c.name;
  }
}

TEST(SaveCodecTest, ReadsFlagsAsSetWhenNotZeroAndRankUpToTheFirstNul) {
  fixture::SaveImage s;
  s.version = 2;
  s.rank = std::string("Easy\0Junk", 9);
  s.partHeld = 5;
  s.clearFlags[6] = -1;
  s.cards[101] = {5, 7, -40};
  s.categoryFilters.fill(0);
  s.categoryFilters[11] = 5;
  // Any nonzero flag byte reads as true, including -1 and 5, and the rank stops at its first NUL,
  // so the "Junk" after it is dropped.
  auto r = DecodeSaveFile(Span(fixture::MakeSaveFile(s)));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->head.version, 2);  // any version loads
  EXPECT_EQ(r->head.rankName.View(), "Easy");
  EXPECT_TRUE(r->partHeld);
  EXPECT_TRUE(r->clearFlags[6]);
  EXPECT_EQ(r->cards[101], (SavedSpellCard{true, true, -40}));
  EXPECT_FALSE(r->categoryFilters[0]);
  EXPECT_TRUE(r->categoryFilters[11]);

  // With no NUL the decoder takes all ten bytes, which the encoder itself would never write.
  s.rank = "0123456789";  // no NUL at all: the text takes all ten bytes
  r = DecodeSaveFile(Span(fixture::MakeSaveFile(s)));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->head.rankName.View(), "0123456789");
}

TEST(SaveCodecTest, EveryTruncationIsRefusedAndBytesAfterTheLastFieldAreIgnored) {
  const Pair sample = SampleGame();
  const std::string good = fixture::MakeSaveFile(sample.image);
  // Every prefix from zero bytes up to one byte short is refused, and each refusal explains itself
  // through a nonempty reason.
  for (size_t n = 0; n < good.size(); ++n) {
    SaveFileError error;
    EXPECT_FALSE(DecodeSaveFile(Span(good.substr(0, n)), &error)) << n;
    EXPECT_FALSE(error.reason.empty()) << n;
  }
  // Bytes past the last reserve entry are ignored by both the full decoder and the summary
  // decoder.
  for (const std::string& tail : {std::string(1, '\0'), std::string("trailing text"), std::string(4096, '\xff')}) {
    const auto r = DecodeSaveFile(Span(good + tail));
    ASSERT_TRUE(r) << tail.size();
    EXPECT_EQ(*r, sample.record) << tail.size();
    EXPECT_TRUE(DecodeSaveSummary(Span(good + tail))) << tail.size();
  }

  // A count below the entries written reads that many; the rest is trailing.
  fixture::SaveImage fewer = sample.image;
  // Only two entries are read; the third entry's 12 bytes become trailing data and are ignored.
  fewer.reserveCount = 2;
  const auto r = DecodeSaveFile(Span(fixture::MakeSaveFile(fewer)));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->reserve.size(), 2u);
  EXPECT_EQ(r->reserve[1], sample.record.reserve[1]);
}

struct Damage {
  const char* name;
  std::function<void(fixture::SaveImage&)> apply;
  size_t offset;  // of the field the error names
};

// gtest uses this overload to print a parameter, so failures show the case's name rather than raw
// bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SaveCodecDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SaveCodecDamage, IsRefusedWithTheFieldsOffset) {
  fixture::SaveImage s = SampleGame().image;
  GetParam().apply(s);
  SaveFileError error;
  EXPECT_FALSE(DecodeSaveFile(Span(fixture::MakeSaveFile(s)), &error));
  // The offset names the bad field: 246 is the reserve count, 250 the first reserve entry, 78 the
  // party with 28 bytes per member, and 1578 the end of the file, where a count larger than the
  // entries written runs out of data.
  EXPECT_EQ(error.offset, GetParam().offset) << error.reason;
}

// The sample has three reserve entries: the length is 1578.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCodecDamage,
    ::testing::Values(
        Damage{"NegativeReserveCount", [](auto& s) { s.reserveCount = -1; }, 246},
        Damage{"HugeReserveCount", [](auto& s) { s.reserveCount = 0x7fffffff; }, 1578},
        Damage{"ReserveCountTooLarge", [](auto& s) { s.reserveCount = 4; }, 1578},
        Damage{"ChapterSeven", [](auto& s) { s.chapter = 7; }, 4},
        Damage{"ChapterNegative", [](auto& s) { s.chapter = -1; }, 4},
        Damage{"PartEight", [](auto& s) { s.part = 8; }, 8},
        Damage{"DisplayChapterSeven", [](auto& s) { s.displayChapter = 7; }, 12},
        Damage{"PartyCharacterZero", [](auto& s) { s.party[0].character = 0; }, 78},
        Damage{"PartyCharacter35", [](auto& s) { s.party[5].character = 35; }, 78 + 5 * 28},
        Damage{"PartyCharacterMinus2", [](auto& s) { s.party[2].character = -2; }, 78 + 2 * 28},
        Damage{"EquipmentPastTheTable", [](auto& s) { s.party[1].equip[2] = 108; }, 78 + 28 + 24},
        Damage{"EquipmentMinus2", [](auto& s) { s.party[4].equip[0] = -2; }, 78 + 4 * 28 + 16},
        Damage{"ReserveCharacter35", [](auto& s) { s.reserve[2].character = 35; }, 250 + 24},
        Damage{"ReserveCharacterZero", [](auto& s) { s.reserve[0].character = 0; }, 250},
        Damage{"MoreWinsThanBattles", [](auto& s) { s.wins = 2000000000, s.battles = 10; }, 34},
        Damage{"NegativeWins", [](auto& s) { s.wins = -1; }, 34},
        Damage{"NegativeBattles", [](auto& s) { s.wins = 0, s.battles = -1; }, 38}),
    [](const auto& info) { return std::string(info.param.name); });

// Each field at both ends of int, at -1 and at its limits: a value no game
// writes is refused with the field's offset, any other loads exactly as stored.
TEST(SaveCodecTest, EachFieldIsRefusedOrLoadedAsStoredNeverWrapped) {
  using Set = void (*)(fixture::SaveImage&, int);
  struct Field {
    const char* name;
    Set set;
    size_t offset;
    std::vector<int> refused, loaded;
  };
  const int kMax = INT_MAX, kMin = INT_MIN;
  // Entries with an empty refused list load at every value tried, so their offset of 0 is never
  // checked.
  const Field fields[] = {
      {"chapter", [](auto& s, int v) { s.chapter = v; }, 4, {kMin, -1, 7, kMax}, {0, 6}},
      {"part", [](auto& s, int v) { s.part = v; }, 8, {kMin, -1, 8, kMax}, {0, 7}},
      {"display chapter", [](auto& s, int v) { s.displayChapter = v; }, 12, {kMin, -1, 7, kMax}, {0, 6}},
      {"hours", [](auto& s, int v) { s.hours = v; }, 16, {kMin, -1, 73, kMax}, {0, 72}},
      {"money", [](auto& s, int v) { s.money = v; }, 20, {kMin, -1}, {0, kMax}},
      {"wins", [](auto& s, int v) { s.wins = v, s.battles = kMax; }, 34, {kMin, -1}, {0, kMax}},
      {"battles", [](auto& s, int v) { s.wins = 0, s.battles = v; }, 38, {kMin, -1}, {0, kMax}},
      {"free battles", [](auto& s, int v) { s.freeBattles = v; }, 42, {kMin, -1}, {0, kMax}},
      {"join number", [](auto& s, int v) { s.party[1].joinNumber = v; }, 78 + 28 + 4, {}, {kMin, -1, kMax}},
      {"hour counter", [](auto& s, int v) { s.party[2].hourCounter = v; }, 0, {}, {kMin, -16, -1, kMax}},
      {"reserve hour counter", [](auto& s, int v) { s.reserve[0].hourCounter = v; }, 0, {}, {kMin, -1, kMax}},
      {"status flags", [](auto& s, int v) { s.party[0].statusFlags = v; }, 0, {}, {kMin, -1, kMax}},
      {"re-roll mark", [](auto& s, int v) { s.spotRerollAt = v; }, 0, {}, {kMin, -1, 0, kMax}},
      {"spell points", [](auto& s, int v) { s.cards[7].points = v; }, 0, {}, {kMin, -1, kMax}},
  };
  // Each refused value must fail at the field's own offset. Each loaded value must decode and then
  // re-encode to the identical bytes, which shows that INT_MIN, -1 and INT_MAX are kept as stored
  // rather than clamped or wrapped.
  for (const Field& f : fields) {
    for (int v : f.refused) {
      fixture::SaveImage s = SampleGame().image;
      f.set(s, v);
      SaveFileError error;
      EXPECT_FALSE(DecodeSaveFile(Span(fixture::MakeSaveFile(s)), &error)) << f.name << " " << v;
      EXPECT_EQ(error.offset, f.offset) << f.name << " " << v << ": " << error.reason;
    }
    for (int v : f.loaded) {
      fixture::SaveImage s = SampleGame().image;
      f.set(s, v);
      const std::string bytes = fixture::MakeSaveFile(s);
      const auto r = DecodeSaveFile(Span(bytes));
      ASSERT_TRUE(r) << f.name << " " << v;
      const auto again = EncodeSaveFile(*r);
      EXPECT_EQ(std::string(again.begin(), again.end()), bytes) << f.name << " " << v;
    }
  }
}

// The sample's offers 3, 14, 0 and -1 all load, while 15, -2 and 1000 are out of range. A single
// bad offer in any of the four places is not an error: it resets all offers to -1 and the re-roll
// mark to 0.
TEST(SaveCodecTest, AnOfferedSpotOutOfRangeDropsAllOffers) {
  for (int bad : {15, -2, 1000}) {
    for (size_t which = 0; which < 4; ++which) {
      Pair game = SampleGame();
      game.image.freeSpots[which] = bad;
      const auto r = DecodeSaveFile(Span(fixture::MakeSaveFile(game.image)));
      ASSERT_TRUE(r) << bad << " at " << which;
      EXPECT_EQ(r->freeSpots, (std::array<int, 4>{-1, -1, -1, -1}));
      EXPECT_EQ(r->spotRerollAt, 0);
      game.record.freeSpots.fill(-1);
      game.record.spotRerollAt = 0;
      // Only the offers and the mark differ, so the rest of the record must equal the sample.
      EXPECT_EQ(*r, game.record);  // everything else loads
    }
  }
}

// Unlike DecodeSaveFile, which loads any version, the summary accepts only version 1 and needs the
// whole file to be loadable.
TEST(SaveCodecTest, SummaryNeedsVersionOneAndALoadableFile) {
  fixture::SaveImage s = SampleGame().image;
  s.rank = "Easy";
  auto head = DecodeSaveSummary(Span(fixture::MakeSaveFile(s)));
  ASSERT_TRUE(head);
  EXPECT_EQ(*head, (SaveSummary{1, 4, 6, 3, 40, 12345, "Easy", 21, 35}));

  s.version = 2;
  EXPECT_FALSE(DecodeSaveSummary(Span(fixture::MakeSaveFile(s))));
  s.version = 1;
  const std::string good = fixture::MakeSaveFile(s);
  // 50 bytes cover the summary's own fields, yet the summary still refuses a file cut off there,
  // as it does one missing its last reserve entry.
  EXPECT_FALSE(DecodeSaveSummary(Span(good.substr(0, 50))));  // the head alone is not enough
  EXPECT_FALSE(DecodeSaveSummary(Span(good.substr(0, good.size() - 12))));
}

}  // namespace
}  // namespace frontend
