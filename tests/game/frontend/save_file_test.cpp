/*
 * Checks that a game written with WriteSaveFile reads back through ReadSaveFile, that its bytes
 * sit at fixed offsets, and that a load either takes a whole file or leaves the game as it was.
 * Files come from two sources: a filled GameData passed to WriteSaveFile, or a fixture::SaveImage
 * passed to MakeSaveFile. Both are read and written inside a temporary folder. The fixture resets
 * the global correction coefficients and keeps a copy of the global spell table, which TearDown
 * puts back. Two ReplacingWriteSteps subclasses fault the write or rename step only while an
 * instance is alive.
 */
#include "game/frontend/save_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/replacing_write.h"
#include "game/data/builtin_tables.h"
#include "game/data/correction_coefficients.h"
#include "tests/support/test_support.h"
#include "tools/dataset/database_writer.h"
#include "tools/fixture/byte_writer.h"
#include "tools/fixture/save_writer.h"

namespace frontend {
namespace {

// Reads a little-endian 32-bit value, with byte i going into bits 8i to 8i+7, so bytes 2C 01 00 00
// give 300. at() throws on a short string, so a file that is too short fails the test instead of
// being read past its end.
int32_t I32At(const std::string& bytes, size_t offset) {
  uint32_t u = 0;
  for (size_t i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(offset + i))) << (8 * i);
  return static_cast<int32_t>(u);
}

class SaveFileTest : public testsupport::HeadlessTest {
protected:
  void SetUp() override {
    // The coefficients are a global, so each test resets them to the built-in values instead of
    // inheriting whatever another test set.
    data::CorrectionCoefficients = data::BuiltInCorrectionCoefficients();
    // Keeps the global spell table so that TearDown can restore it after tests that change it.
    savedTable_ = data::SpellTable;
  }
  void TearDown() override {
    data::SpellTable = savedTable_;
    HeadlessTest::TearDown();
  }

  // A game in chapter 1, part 3 with every saved field set to its own value.
  static void Fill(data::GameData& g, int reserveSize) {
    g.SetChapter(1);
    g.SetPart(3);
    g.SetDisplayChapter(5);
    g.SetHours(44);
    g.SetMoney(2500);
    g.SetWins(15);
    g.SetBattles(20);
    g.SetFreeBattles(6);
    g.SetPartHeld(true);
    g.SetClearFlag(2, true);
    // Party member i gets character i+3, join number i+1, hour counter 8-3i and equipment 17i to
    // 17i+2. Member 5 therefore has character 8 and last equipment 87, the values checked at
    // 78+5*28 and 78+5*28+24.
    for (int i = 0; i < 6; ++i) {
      data::PartyMember& m = *g.GetPartyMember(i);
      m.SetCharacter(i + 3);
      m.SetJoinNumber(i + 1);
      m.SetHourCounter(8 - i * 3);
      m.SetStatusFlags(i);
      for (int e = 0; e < 3; ++e) m.SetEquip(e, i * 17 + e);
    }
    // Reserve member i gets character 20+i, join number 7+i and hour counter -i. Its status and
    // equipment are set only to show that they are not written and come back at their defaults.
    for (int i = 0; i < reserveSize; ++i) {
      data::PartyMember m;
      m.SetCharacter(20 + i);
      m.SetJoinNumber(7 + i);
      m.SetHourCounter(-i);
      m.SetStatusFlags(3);  // not saved
      m.SetEquip(0, 5);     // not saved
      g.GetReserve().push_back(m);
    }
    g.SetFreeSpot1(2);
    g.SetFreeSpot2(4);
    g.SetFreeSpot3(6);
    g.SetFreeSpot4(8);
    g.SetSpotRerollAt(9);
    // Card i is learned when i is odd, new when i mod 4 is 1, and has points i-30. Card 0 holds 0,
    // 0, -30 and card 101 holds 1, 1, 71.
    for (int i = 0; i < 102; ++i) {
      data::SpellCard& c = *g.GetSpellCard(i);
      c.learned = i % 2 == 1;
      c.isNew = i % 4 == 1;
      c.points = i - 30;
    }
    // This is the only filter Fill clears, so in the file it reads 0 at 1530+3*4 = 1542, while
    // filters 0 and 11 read 1.
    g.SetCategoryFilter(3, false);
  }

  // What a failed load must leave alone: the saved fields, the rank name and the corrections.
  static std::string Snapshot(data::GameData& g) {
    std::string s = g.GetRankName().Bytes() + "|" + std::to_string(g.GetTotalCorrection1()) + "|" +
                    std::to_string(g.GetTotalCorrection2()) + "|";
    // The record is captured and the rank is then put back, so taking a snapshot cannot itself
    // change the game between two comparisons.
    const utility::String rank = g.GetRankName();
    const auto bytes = EncodeSaveFile(CaptureSaveRecord(g));
    g.SetRankName(rank);
    return s + std::string(bytes.begin(), bytes.end());
  }

  // Paths given to dir_ are relative to this folder, and the relative slot names that
  // WriteSaveFile and ReadSaveFile use land here too.
  testsupport::TempDir dir_;
  std::array<data::SpellCard, data::kSpellTableRows> savedTable_;
};

TEST_F(SaveFileTest, WritingAndReadingBackRestoresEverySavedField) {
  data::GameData saved;
  Fill(saved, 3);
  ASSERT_TRUE(WriteSaveFile(saved, SaveSlotFileName(3)));  // the folder is created
  ASSERT_TRUE(dir_.Exists("save/save03.dat"));
  const SaveRecord expected = CaptureSaveRecord(saved);

  // The spell table goes back to its SetUp state before loading, so the card values compared below
  // must come from the file and not from what Fill left.
  data::SpellTable = savedTable_;
  data::GameData loaded;
  // Five stale reserve entries are added first, so the record comparison passes only if the load
  // replaces the list with the three entries from the file.
  loaded.GetReserve().resize(5);
  ASSERT_TRUE(ReadSaveFile(loaded, ".\\save\\save03.dat"));
  EXPECT_EQ(CaptureSaveRecord(loaded), expected);
  // Status flags and equipment are not in the file, so each loaded reserve member shows the
  // defaults 0 and -1 even though Fill set 3 and 5.
  for (const data::PartyMember& m : loaded.GetReserve()) {
    EXPECT_EQ(m.GetStatusFlags(), 0);
    EXPECT_EQ(m.GetEquip(0), -1);
  }
  // The list is emptied before it is filled: loading twice gives the same reserve.
  ASSERT_TRUE(ReadSaveFile(loaded, ".\\save\\save03.dat"));
  EXPECT_EQ(CaptureSaveRecord(loaded), expected);
}

TEST_F(SaveFileTest, AWrittenFileHasTheLayoutsOffsets) {
  data::GameData g;
  Fill(g, 3);
  ASSERT_TRUE(WriteSaveFile(g, SaveSlotFileName(1)));
  const std::string bytes = dir_.Read("save/save01.dat");
  // The file is 1578 bytes with three 12-byte reserve entries; the empty game below has none and
  // gives 1542 = 1578 - 3*12.
  ASSERT_EQ(bytes.size(), 1578u);
  struct Field {
    size_t offset;
    int32_t value;
  };
  // After the leading word come chapter at 4, part at 8, display chapter at 12, hours at 16 and
  // money at 20. A 10-byte rank follows at 24, then wins at 34, battles at 38, free battles at 42
  // and the part-held flag at 46. Clear flags are 4 bytes each from 50, so flag 2 reads 1 at 58.
  const Field fields[] = {
      {0, 1},      {4, 1},       {8, 3},       {12, 5},       {16, 44},        {20, 2500},       {34, 15},
      {38, 20},    {42, 6},      {46, 1},      {50, 0},       {58, 1},         {74, 0},          {78, 3},
      {82, 1},     {86, 8},      {90, 0},      {94, 0},       {102, 2},        {78 + 5 * 28, 8}, {78 + 5 * 28 + 24, 87},
      {246, 3},    {250, 20},    {254, 7},     {258, 0},      {262, 21},       {274, 22},        {282, -2},        {286, 2},
      {290, 4},    {294, 6},     {298, 8},     {302, 9},      {306, 0},        {310, 0},         {314, -30},
      {318, 1},    {322, 1},     {326, -29},   {306 + 101 * 12 + 8, 71},         {1530, 1},        {1542, 0},
      {1574, 1},
  };
  // Records use fixed strides: party member m starts at 78 + 28m, and reserve entry r at 250 + 12r
  // after the count at 246. The four free spots and the reroll value fill 286 to 302, card c
  // starts at 306 + 12c, and filters run in 4-byte steps from 1530 = 306 + 102*12.
  for (const Field& f : fields) EXPECT_EQ(I32At(bytes, f.offset), f.value) << "offset " << f.offset;

  data::GameData empty;
  ASSERT_TRUE(WriteSaveFile(empty, SaveSlotFileName(0)));
  EXPECT_EQ(dir_.Read("save/save00.dat").size(), 1542u);
}

TEST_F(SaveFileTest, SavingRecomputesTheRankAndStoresIt) {
  struct Case {
    int battles, wins;
    const char* field;  // 10 bytes
  };
  const Case cases[] = {
      {7, 7, "Lunatic\0\0\0"}, {6, 0, "Haed\0\0\0\0\0\0"}, {6, 6, "Haed\0\0\0\0\0\0"}, {10, 4, "Easy\0\0\0\0\0\0"},
  };
  for (const Case& c : cases) {
    data::GameData g;
    g.SetRankName("Normal");  // stale: nothing updated it since the last battle
    g.SetBattles(c.battles);
    g.SetWins(c.wins);
    // The autosave name writes save/save00.dat, the same file that slot 0 uses.
    ASSERT_TRUE(WriteSaveFile(g, kAutosaveFileName));
    // The expected field is 10 bytes with the name zero-padded, so Easy is followed by six zero
    // bytes.
    const std::string field(c.field, 10);
    EXPECT_EQ(dir_.Read("save/save00.dat").substr(24, 10), field) << c.battles << "/" << c.wins;
    // Saving also stores the recomputed rank in the game itself, so the stale Normal is gone
    // afterwards.
    EXPECT_EQ(g.GetRankName().Bytes(), field.substr(0, field.find('\0')));
  }
}

TEST_F(SaveFileTest, LoadingTakesTheRankFromTheCountsAndRecomputesCorrections) {
  fixture::SaveImage s;
  // The stored rank disagrees with 40 wins out of 40 battles; the load ignores the stored rank and
  // takes the one the counts give.
  s.rank = "Easy";
  s.wins = s.battles = 40;
  s.clearFlags[0] = 1;
  dir_.Write("save/save02.dat", fixture::MakeSaveFile(s));
  data::GameData g;
  ASSERT_TRUE(ReadSaveFile(g, SaveSlotFileName(2)));
  EXPECT_EQ(g.GetRankName().View(), "Lunatic");

  // The expected corrections come from a fresh game with the same wins, battles and clear flag run
  // through UpdateCorrection, so the load must compute them the same way.
  data::GameData expected;
  expected.SetWins(40);
  expected.SetBattles(40);
  expected.SetClearFlag(0, true);
  expected.UpdateCorrection(false, utility::String());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g.GetCorrection1(i), expected.GetCorrection1(i)) << i;
    EXPECT_EQ(g.GetCorrection2(i), expected.GetCorrection2(i)) << i;
  }
}

TEST_F(SaveFileTest, LoadingLeavesWhatTheFileDoesNotHold) {
  data::GameData saved;
  Fill(saved, 1);
  ASSERT_TRUE(WriteSaveFile(saved, kAutosaveFileName));

  data::GameData g;
  // None of these fields are in the file, and each is set to a value a fresh game lacks; the load
  // must leave every one of them.
  g.GetPartyMember(2)->SetHp(77);
  g.GetPartyMember(2)->GetEffects().resize(2);
  g.SetBattleLocation(4);
  // Card 105 lies past the 102 cards the file holds (0 to 101), so it keeps its learned flag and
  // its points.
  data::SpellCard& card = *g.GetSpellCard(105);
  card.learned = true;
  card.points = 12;
  ASSERT_TRUE(ReadSaveFile(g, kAutosaveFileName));
  EXPECT_EQ(g.GetPartyMember(2)->GetHp(), 77);
  EXPECT_EQ(g.GetPartyMember(2)->GetEffects().size(), 2u);
  EXPECT_EQ(g.GetBattleLocation(), 4);
  EXPECT_EQ(g.GetHourLimit(), 72);
  EXPECT_TRUE(g.GetSpellCard(105)->learned);
  EXPECT_EQ(g.GetSpellCard(105)->points, 12);
}

// Each damaged file is refused as a whole: the game keeps every value it had.
TEST_F(SaveFileTest, ADamagedFileLeavesTheGameUntouched) {
  fixture::SaveImage image;
  image.chapter = 2;
  image.wins = image.battles = 9;
  image.reserve = {{12, 7, -1}, {13, 8, 0}};
  for (int i = 0; i < 6; ++i) image.party[static_cast<size_t>(i)] = {i + 1, i + 1, 8, 0, {i, i + 6, i + 12}};
  const std::string good = fixture::MakeSaveFile(image);

  std::vector<std::pair<std::string, std::string>> damaged;
  // Every cut length from 0 to 299 is tried, then every 97th (300, 397, ...) below the full size,
  // so each field of the head and party records is cut at each of its bytes.
  for (size_t n = 0; n < good.size(); n += (n < 300 ? 1 : 97)) damaged.push_back({"cut to " + std::to_string(n), good.substr(0, n)});
  // Each edit changes one field of an otherwise good image to a value the loader refuses.
  const std::pair<const char*, std::function<void(fixture::SaveImage&)>> edits[] = {
      {"negative reserve count", [](auto& s) { s.reserveCount = -1; }},
      {"reserve count too large", [](auto& s) { s.reserveCount = 3; }},
      {"chapter 7", [](auto& s) { s.chapter = 7; }},
      {"part -1", [](auto& s) { s.part = -1; }},
      {"display chapter 9", [](auto& s) { s.displayChapter = 9; }},
      {"party character 35", [](auto& s) { s.party[3].character = 35; }},
      {"reserve character 0", [](auto& s) { s.reserve[1].character = 0; }},
      {"equipment 108", [](auto& s) { s.party[5].equip[1] = 108; }},
      {"hours past the limit", [](auto& s) { s.hours = 2147483647; }},
      {"negative money", [](auto& s) { s.money = -1; }},
      {"negative free battles", [](auto& s) { s.freeBattles = -2147483647 - 1; }},
  };
  for (const auto& [name, edit] : edits) {
    fixture::SaveImage s = image;
    edit(s);
    damaged.push_back({name, fixture::MakeSaveFile(s)});
  }
  // Zero padding brings the file to 1 MiB + 1 bytes, one byte past the size accepted at the end of
  // this test.
  damaged.push_back({"padded past 1 MiB", good + std::string((1 << 20) + 1 - good.size(), '\0')});

  data::GameData g;
  // Fill's values differ from the image's, for example chapter 1 against 2, so a partly applied
  // load would change the snapshot.
  Fill(g, 2);
  const std::string before = Snapshot(g);
  for (const auto& [name, bytes] : damaged) {
    dir_.Write("save/save04.dat", bytes);
    SaveFileError error;
    EXPECT_FALSE(ReadSaveFile(g, SaveSlotFileName(4), &error)) << name;
    // A refusal must also give a reason through the optional error out-parameter.
    EXPECT_FALSE(error.reason.empty()) << name;
    EXPECT_EQ(Snapshot(g), before) << name;
  }
  // Slot 5 was never written; a missing file is refused the same way, here without an error
  // object.
  EXPECT_FALSE(ReadSaveFile(g, SaveSlotFileName(5)));  // missing
  EXPECT_EQ(Snapshot(g), before);

  // Bytes after the last record are ignored, up to the 1 MiB a save may take.
  dir_.Write("save/save04.dat", good + std::string((1 << 20) - good.size(), 'x'));
  EXPECT_TRUE(ReadSaveFile(g, SaveSlotFileName(4)));
  // Chapter 2 comes from the image, which shows that the padded file was taken.
  EXPECT_EQ(g.GetChapter(), 2);
}

// A good file, the generated trial file and one with every field at the top
// of what loads, read into the game and saved again, come back byte for byte.
TEST_F(SaveFileTest, AGoodFileLoadsAndIsWrittenBackUnchanged) {
  fixture::SaveImage extreme = dataset::MakeTrialSave();
  // Part 7 and 72 hours load, while chapter 7 and hours at INT32_MAX are refused in the
  // damaged-file test, so these values mark the edge.
  extreme.part = 7, extreme.hours = 72, extreme.money = INT32_MAX, extreme.rank = "Lunatic";
  extreme.wins = extreme.battles = extreme.freeBattles = INT32_MAX;
  extreme.party[0].joinNumber = INT32_MAX, extreme.party[0].hourCounter = INT32_MAX;
  extreme.party[1].hourCounter = INT32_MIN, extreme.party[1].statusFlags = -1;
  extreme.reserve = {{7, INT32_MAX, INT32_MIN}};
  extreme.spotRerollAt = INT32_MAX;
  extreme.cards[3].points = INT32_MIN, extreme.cards[4].points = INT32_MAX;
  data::GameData written;
  Fill(written, 2);
  ASSERT_TRUE(WriteSaveFile(written, SaveSlotFileName(1)));
  // Saving recomputes the rank, so a byte-for-byte match also shows that each file's stored rank
  // already equals the one its counts give, for example Lunatic for INT32_MAX wins out of
  // INT32_MAX battles.
  const std::pair<const char*, std::string> files[] = {
      {"written", dir_.Read("save/save01.dat")},
      {"trial", fixture::MakeSaveFile(dataset::MakeTrialSave())},
      {"extreme", fixture::MakeSaveFile(extreme)},
  };
  for (const auto& [name, bytes] : files) {
    dir_.Write("save/save02.dat", bytes);
    data::GameData g;
    ASSERT_TRUE(ReadSaveFile(g, SaveSlotFileName(2))) << name;
    // The game is saved to another slot, so the comparison reads a newly written file rather than
    // the one just loaded.
    ASSERT_TRUE(WriteSaveFile(g, SaveSlotFileName(3))) << name;
    EXPECT_EQ(dir_.Read("save/save03.dat"), bytes) << name;
  }
}

TEST_F(SaveFileTest, AnOfferedSpotOutOfRangeLoadsTheGameWithNewOffersDue) {
  fixture::SaveImage s;
  s.money = 700;
  // Spot 15 is outside the accepted range. One bad spot sets all four to -1 and the reroll value
  // to 0, while the rest of the file, here money 700, still loads.
  s.freeSpots = {1, 2, 15, 3};
  s.spotRerollAt = 12;
  dir_.Write("trial.dat", fixture::MakeSaveFile(s));
  data::GameData g;
  // A value set before loading shows that the spots are overwritten rather than left alone.
  g.SetFreeSpot1(5);
  ASSERT_TRUE(ReadSaveFile(g, kTrialFileName));
  EXPECT_EQ(g.GetMoney(), 700);
  for (int spot : {g.GetFreeSpot1(), g.GetFreeSpot2(), g.GetFreeSpot3(), g.GetFreeSpot4()}) EXPECT_EQ(spot, -1);
  EXPECT_EQ(g.GetSpotRerollAt(), 0);
}

TEST_F(SaveFileTest, AFileOfAnotherVersionStillLoads) {
  fixture::SaveImage s;
  // ReadSaveFile accepts this version-2 image, while SaveSlotPanel::ReadSummary refuses a
  // version-2 file.
  s.version = 2;
  s.part = 4;
  dir_.Write("trial.dat", fixture::MakeSaveFile(s));
  data::GameData g;
  EXPECT_TRUE(ReadSaveFile(g, kTrialFileName));
  EXPECT_EQ(g.GetPart(), 4);
}

// Fails the write step halfway through, as a full disk does.
class DiskFullHalfway : public platform::ReplacingWriteSteps {
public:
  // Installing itself in the constructor and clearing the hook in the destructor limits the fault
  // to the object's scope, so a later plain write is unaffected.
  DiskFullHalfway() { platform::SetReplacingWriteSteps(this); }
  ~DiskFullHalfway() override { platform::SetReplacingWriteSteps(nullptr); }
  // The first call writes half the bytes through the base step and returns that short count; once
  // part is written, every later call fails with ENOSPC. A 1578-byte write therefore stops after
  // 789 bytes.
  long Write(int fd, std::string_view bytes) override {
    if (written_ > 0) {
      errno = ENOSPC;
      return -1;
    }
    written_ = ReplacingWriteSteps::Write(fd, bytes.substr(0, bytes.size() / 2));
    return written_;
  }

private:
  // Bytes written by the first call; a non-zero value arms the failure for every later call.
  long written_ = 0;
};

// Fails the rename of the finished file over the old one.
class RenameFails : public platform::ReplacingWriteSteps {
public:
  RenameFails() { platform::SetReplacingWriteSteps(this); }
  ~RenameFails() override { platform::SetReplacingWriteSteps(nullptr); }
  // Reports failure without renaming, so the finished new file never replaces the slot.
  bool Rename(const char*, const char*) override { return false; }
};

TEST_F(SaveFileTest, AFailedWriteReturnsFalseAndKeepsTheOldSlot) {
  data::GameData old;
  Fill(old, 2);
  ASSERT_TRUE(WriteSaveFile(old, SaveSlotFileName(6)));
  const std::string oldBytes = dir_.Read("save/save06.dat");
  data::GameData now;
  // Money 99 differs from the old game's 2500, so a successful write must change the slot's bytes.
  now.SetMoney(99);

  const std::pair<const char*, std::function<bool()>> failures[] = {
      {"disk full halfway", [&] {
         DiskFullHalfway fault;
         return WriteSaveFile(now, SaveSlotFileName(6));
       }},
      {"new file cannot replace the old", [&] {
         RenameFails fault;
         return WriteSaveFile(now, SaveSlotFileName(6));
       }},
  };
  for (const auto& [name, write] : failures) {
    EXPECT_FALSE(write()) << name;
    EXPECT_EQ(dir_.Read("save/save06.dat"), oldBytes) << name;
    // No file with .tmp in its name may be left in the save folder after a failed write.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "save")) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << name << ": " << entry.path();
    }
  }
  // Both faults were removed along with their objects, so this plain write succeeds.
  EXPECT_TRUE(WriteSaveFile(now, SaveSlotFileName(6)));
  EXPECT_NE(dir_.Read("save/save06.dat"), oldBytes);
}

TEST_F(SaveFileTest, AReadOnlySlotIsRefusedAndKeepsItsBytesAndMode) {
  data::GameData old;
  Fill(old, 1);
  ASSERT_TRUE(WriteSaveFile(old, SaveSlotFileName(2)));
  const std::filesystem::path slot = dir_.Path() / "save/save02.dat";
  const std::string oldBytes = dir_.Read("save/save02.dat");
  using std::filesystem::perms;
  // Read bits for owner, group and others, with no write bit.
  const perms readOnly = perms::owner_read | perms::group_read | perms::others_read;
  std::filesystem::permissions(slot, readOnly);
  data::GameData now;
  now.SetMoney(99);
  EXPECT_FALSE(WriteSaveFile(now, SaveSlotFileName(2)));
  EXPECT_EQ(dir_.Read("save/save02.dat"), oldBytes);
  EXPECT_EQ(std::filesystem::status(slot).permissions(), readOnly);
  // No temporary file is left next to the refused slot either.
  EXPECT_FALSE(dir_.Exists("save/save02.dat.tmp"));

  // Others' write bits do not make the slot writable; the owner's bit does.
  std::filesystem::permissions(slot, readOnly | perms::group_write | perms::others_write);
  EXPECT_FALSE(WriteSaveFile(now, SaveSlotFileName(2)));
  std::filesystem::permissions(slot, readOnly | perms::owner_write);
  EXPECT_TRUE(WriteSaveFile(now, SaveSlotFileName(2)));
  EXPECT_NE(dir_.Read("save/save02.dat"), oldBytes);
}

TEST_F(SaveFileTest, AFileInPlaceOfTheSaveFolderFailsTheSave) {
  // A plain file named save stands where the folder would be created; the save must fail and leave
  // that file's text unchanged.
  dir_.Write("save", "not a folder");
  data::GameData g;
  EXPECT_FALSE(WriteSaveFile(g, kAutosaveFileName));
  EXPECT_EQ(dir_.Read("save"), "not a folder");
}

TEST_F(SaveFileTest, SlotFileNames) {
  // Slot numbers are zero-padded to two digits in a backslash path relative to the current folder.
  EXPECT_EQ(SaveSlotFileName(0).View(), ".\\save\\save00.dat");
  EXPECT_EQ(SaveSlotFileName(6).View(), ".\\save\\save06.dat");
}

TEST_F(SaveFileTest, TheGeneratedTrialFileStartsANewGameWithTheOpeningParty) {
  dir_.Write("trial.dat", fixture::MakeSaveFile(dataset::MakeTrialSave()));
  data::GameData g;
  ASSERT_TRUE(ReadSaveFile(g, kTrialFileName));
  EXPECT_EQ(g.GetChapter(), 0);
  EXPECT_EQ(g.GetPart(), 0);
  EXPECT_TRUE(g.GetReserve().empty());
  for (int i = 0; i < 6; ++i) {
    const data::PartyMember& m = *g.GetPartyMember(i);
    EXPECT_EQ(m.GetCharacter(), i + 1);
    for (int e = 0; e < 3; ++e) {
      // Each opening member's equipment is a valid card index, and the trial file marks that card
      // as learned.
      ASSERT_GE(m.GetEquip(e), 0);
      EXPECT_TRUE(g.GetSpellCard(m.GetEquip(e))->learned);
    }
  }
}

}  // namespace
}  // namespace frontend
