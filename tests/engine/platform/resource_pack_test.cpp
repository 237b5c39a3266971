/*
 * Checks the pack readers end to end. Fixture tools write text, picture and movie packs into a
 * temporary folder, and the open functions parse them. ReadPackEntry, ReadPackImage or a raw
 * ReadAt on the opened file then reads bytes back for comparison. Text packs are checked in stored
 * and zlib form and picture packs in both versions. Broken packs are made by overwriting single
 * 32-bit fields or cutting the file at every length, and open and fetch results are checked
 * separately because a pack can open yet refuse an entry. The last test covers the process-wide
 * pack set switched with SetPacks.
 */
#include "engine/platform/resource_pack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/deflate.h"
#include "tests/support/test_support.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"

using testsupport::Sjis;

namespace {

// Returns 600 bytes whose values step by 7 and wrap, giving non-text data of a fixed length; the
// mask picture's sizes below rely on that length.
std::string BinaryBytes() {
  std::string b;
  for (int i = 0; i < 600; ++i) b += static_cast<char>(i * 7);
  return b;
}

// Reads one entry as a string. The output vector starts as {1, 2, 3}, so a failed read that leaves
// stale bytes behind is caught, because on failure the vector must come back empty. ok, when
// given, receives the read's result.
std::string Fetch(const platform::ResourcePack& pack, const std::string& name, bool* ok = nullptr) {
  std::vector<uint8_t> data{1, 2, 3};
  bool fetched = platform::ReadPackEntry(utility::String::FromBytes(name), pack, data);
  if (ok) *ok = fetched;
  if (!fetched) {
    EXPECT_TRUE(data.empty()) << name;
  }
  return std::string(data.begin(), data.end());
}

// Reads up to count bytes at offset and shrinks the string to the count ReadAt reports, so a read
// that runs off the end of the file yields a shorter string, not zero padding.
std::string ReadAt(const platform::File& file, int64_t offset, size_t count) {
  std::string out(count, '\0');
  out.resize(file.ReadAt(offset, out.data(), count));
  return out;
}

}  // namespace

TEST(ResourcePackTest, TextPacksReadBackByteExact) {
  testsupport::TempDir dir;
  // There are four files but two share a name, so the index holds three entries.
  const std::vector<fixture::PackFile> files = {
      {Sjis("表示.csv"), Sjis("表示,名前\r\n1,2\r\n")},
      {"data.bin", BinaryBytes()},
      {"empty.txt", ""},
      {Sjis("表示.csv"), "the second of two equal names"},
  };
  // The same files are written and read back once stored and once zlib-compressed, overwriting
  // text.dat each time.
  for (auto compression : {fixture::Compression::Stored, fixture::Compression::Zlib}) {
    SCOPED_TRACE(compression == fixture::Compression::Zlib ? "zlib" : "stored");
    dir.Write("text.dat", fixture::MakeResourcePack(files, compression));
    platform::ResourcePack pack;
    ASSERT_TRUE(platform::OpenResourcePack("text.dat", pack));
    EXPECT_EQ(pack.compressed != 0, compression == fixture::Compression::Zlib);
    EXPECT_EQ(pack.index.size(), 3u);
    EXPECT_EQ(Fetch(pack, files[0].name), files[0].bytes);  // the first entry of a name wins
    EXPECT_EQ(Fetch(pack, files[0].name), files[0].bytes);  // and can be fetched again
    EXPECT_EQ(Fetch(pack, "data.bin"), files[1].bytes);
    bool ok = false;
    EXPECT_EQ(Fetch(pack, "empty.txt", &ok), "");
    EXPECT_TRUE(ok);
    // A missing name must fail, and Fetch still checks that the output came back empty.
    Fetch(pack, "missing.csv", &ok);
    EXPECT_FALSE(ok);
    Fetch(pack, Sjis("表示.CSV"), &ok);  // names compare case-sensitively
    EXPECT_FALSE(ok);
  }
}

// A version 1 pack gives each picture's header, decoded size and stored bytes; a version 2 pack
// points dataOffset at an entry header that is followed by the body.
TEST(ResourcePackTest, PicturePacksOfBothVersions) {
  testsupport::TempDir dir;
  const std::vector<fixture::PackPicture> pictures = {
      {Sjis("表示.png"), {640, 480, 4, 0, 0, 0}, "picture bytes", -1},
      {"mask.png", {32, 16, 1, 0, 0, 0}, BinaryBytes(), 600},
  };
  dir.Write("img.dat", fixture::MakePicturePackV1(pictures));
  platform::ImagePack img;
  ASSERT_TRUE(platform::OpenImagePack("img.dat", img));
  EXPECT_EQ(img.version, 1);
  ASSERT_EQ(img.index.size(), 2u);
  const auto& first = img.index.at(Sjis("表示.png"));
  EXPECT_EQ(first.header.width, 640);
  EXPECT_EQ(first.header.height, 480);
  EXPECT_EQ(first.header.pixelSize, 4);
  // The first picture's decoded size is width × height × pixel size, 640 × 480 × 4 = 1,228,800;
  // the mask's is the 600 passed to the fixture, not 32 × 16 × 1 = 512.
  EXPECT_EQ(first.decodedSize, 640 * 480 * 4);
  EXPECT_EQ(ReadAt(*img.file, first.dataOffset, first.storedSize), "picture bytes");
  const auto& mask = img.index.at("mask.png");
  EXPECT_EQ(mask.header.pixelSize, 1);
  EXPECT_EQ(mask.decodedSize, 600);
  EXPECT_EQ(ReadAt(*img.file, mask.dataOffset, mask.storedSize), BinaryBytes());
  // The decoder is handed the stored bytes; bytes past the end of the file are never read.
  std::vector<uint8_t> pixels(600);
  EXPECT_FALSE(platform::ReadPackImage(*img.file, mask.dataOffset, mask.storedSize + 1, pixels.data(), pixels.size(), 1));

  const std::vector<fixture::PackPicture> movies = {
      {Sjis("表示.tmi"), {320, 240, 4, 12, 33, 5}, "frame index and frames", -1},
  };
  dir.Write("movie.dat", fixture::MakePicturePackV2(movies));
  platform::ImagePack movie;
  ASSERT_TRUE(platform::OpenImagePack("movie.dat", movie));
  EXPECT_EQ(movie.version, 2);
  const auto& seq = movie.index.at(Sjis("表示.tmi"));
  EXPECT_EQ(seq.header.kind, 12);
  EXPECT_EQ(seq.header.frameInterval, 33);
  EXPECT_EQ(seq.header.frameCount, 5);
  EXPECT_EQ(seq.header.width, 320);
  // A version 2 entry's dataOffset points at its header: kPictureEntryHeaderSize bytes that must
  // equal the fixture's own encoding of the entry's info.
  EXPECT_EQ(ReadAt(*movie.file, seq.dataOffset, platform::kPictureEntryHeaderSize),
            fixture::MakePictureEntryHeader(movies[0].info));
  // Asking for 100 bytes returns only the 22-byte body, which shows the body runs to the end of
  // the file.
  EXPECT_EQ(ReadAt(*movie.file, seq.dataOffset + platform::kPictureEntryHeaderSize, 100), movies[0].bytes);
}

// Broken packs: every prefix of a good pack, and hostile directories.
TEST(ResourcePackTest, BrokenPacksFailCleanly) {
  testsupport::TempDir dir;
  // One entry "a": header 18 bytes, then length, name, stored size at 20,
  // unpacked size at 24, offset at 28; the data from 32.
  const std::string stored = fixture::MakeResourcePack({{"a", "0123456789"}});
  const std::string zipped = fixture::MakeResourcePack({{"a", std::string(100, 'z')}}, fixture::Compression::Zlib);
  // "ttil": header offset at 18; entry header at 22; length 55, name 56,
  // stored size 57, decoded size 61, relative data offset 65, data 69.
  const std::string v1 = fixture::MakePicturePackV1(
      {{"p", {2, 2, 4, 0, 0, 0}, fixture::EncodePngRgba(2, 2, {0xFF102030u, 0xFF102030u, 0xFF102030u, 0xFF102030u}), -1}});
  // "tmil": length 18, name 19, header offset 20; entry header at 24.
  const std::string v2 = fixture::MakePicturePackV2({{"m", {2, 2, 4, 0, 0, 0}, "body", -1}});

  // Returns a copy of a pack with one 32-bit field overwritten by v; bytes is taken by value, so
  // the good packs stay unchanged for the next case.
  auto patched = [](std::string bytes, size_t offset, int32_t v) {
    fixture::PutI32(bytes, offset, v);
    return bytes;
  };
  // opens says whether the open call succeeds, and fetches says whether entry "a" (or "p") then
  // reads. Several cases open but fail to fetch, so a bad entry size or offset is caught by the
  // read, not by the open.
  struct Case {
    const char* what;
    bool picturePack;
    std::string bytes;
    bool opens;
    bool fetches;
  } cases[] = {
      {"good stored pack", false, stored, true, true},
      {"good zlib pack", false, zipped, true, true},
      {"count 2^31", false, patched(stored, 14, INT32_MIN), false, false},
      {"count 2^31 - 1", false, patched(stored, 14, INT32_MAX), false, false},
      {"count beyond the directory", false, patched(stored, 14, 2), false, false},
      {"negative stored size", false, patched(stored, 20, -1), true, false},
      {"negative unpacked size", false, patched(stored, 24, -10), true, false},
      {"unpacked size past the end", false, patched(stored, 24, 11), true, false},
      {"offset past the end", false, patched(stored, 28, 1 << 30), true, false},
      {"negative offset", false, patched(stored, 28, -4), true, false},
      {"unpacked size zlib cannot reach", false, patched(zipped, 24, INT32_MAX), true, false},
      {"bad zlib stream", false, patched(zipped, 32, 0x12345678), true, false},
      {"zlib output larger than the unpacked size", false, patched(zipped, 24, 99), true, false},
      {"zlib stream cut short", false, patched(zipped, 20, 8), true, false},
      {"good ttil pack", true, v1, true, true},
      {"good tmil pack", true, v2, true, true},
      {"other magic", true, "tiil" + v1.substr(4), false, false},
      {"ttil count 2^31", true, patched(v1, 14, INT32_MIN), false, false},
      {"ttil count beyond the file", true, patched(v1, 14, 100), false, false},
      {"ttil header offset past the end", true, patched(v1, 18, 1000), false, false},
      {"ttil negative header offset", true, patched(v1, 18, -22), false, false},
      {"ttil stored size past the end", true, patched(v1, 57, 1 << 20), true, false},
      {"ttil negative stored size", true, patched(v1, 57, -1), true, false},
      {"ttil negative decoded size", true, patched(v1, 61, -1), true, true},  // not read here,
      {"ttil data offset before the file", true, patched(v1, 65, -100), true, false},
      {"ttil data offset overflowing", true, patched(v1, 65, INT32_MAX), true, false},
      {"tmil count 2^31", true, patched(v2, 14, INT32_MIN), false, false},
      {"tmil header offset past the end", true, patched(v2, 20, 40), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("pack.dat", c.bytes);
    if (c.picturePack) {
      platform::ImagePack pack;
      EXPECT_EQ(platform::OpenImagePack("pack.dat", pack), c.opens);
      // An open succeeds exactly when a file handle is kept, and a failed open leaves the index
      // empty.
      EXPECT_EQ(pack.file != nullptr, c.opens);
      if (!c.opens) {
        EXPECT_TRUE(pack.index.empty());
      } else if (pack.version == 1) {
        // Only version 1 entries are decoded here, into a 16-byte buffer holding 2 × 2 pixels of 4
        // bytes; a zero dataOffset counts as a failed fetch without calling the decoder.
        const platform::PictureEntry& e = pack.index.at("p");
        std::vector<uint8_t> pixels(16);
        EXPECT_EQ(e.dataOffset != 0 &&
                      platform::ReadPackImage(*pack.file, e.dataOffset, e.storedSize, pixels.data(), pixels.size(), 4),
                  c.fetches);
      }
    } else {
      platform::ResourcePack pack;
      EXPECT_EQ(platform::OpenResourcePack("pack.dat", pack), c.opens);
      EXPECT_EQ(pack.file != nullptr, c.opens);
      bool ok = false;
      // Fetch runs even on a pack that failed to open, and there too it must report failure and an
      // empty output.
      Fetch(pack, "a", &ok);
      EXPECT_EQ(ok, c.fetches);
    }
  }

  // One entry past the end of the file fails alone; its neighbours read.
  // Entry "b" of the directory: offset field at 42.
  dir.Write("pack.dat", patched(fixture::MakeResourcePack({{"a", "first"}, {"b", "second"}, {"c", "third"}}), 42, 1 << 20));
  // Entry "b" has its offset patched to 1 << 20, far past this small file, yet the pack still
  // opens.
  platform::ResourcePack three;
  ASSERT_TRUE(platform::OpenResourcePack("pack.dat", three));
  bool ok = true;
  Fetch(three, "b", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Fetch(three, "a"), "first");
  EXPECT_EQ(Fetch(three, "c"), "third");

  // A file cut short inside its directory or entry headers is refused; cut
  // inside the entries' bytes it opens and only those entries fail. A "tmil"
  // entry's body (the frame index) has no size in the pack: its own reader
  // checks it.
  const std::pair<const std::string*, size_t> wholes[] = {{&stored, 32}, {&zipped, 32}, {&v1, 69}, {&v2, 57}};
  for (const auto& [whole, dataStart] : wholes) {
    const bool picturePack = whole == &v1 || whole == &v2;
    // Every prefix is tried, from empty up to one byte short of the whole pack.
    for (size_t length = 0; length < whole->size(); ++length) {
      SCOPED_TRACE("cut at " + std::to_string(length) + " of " + std::to_string(whole->size()));
      dir.Write("cut.dat", whole->substr(0, length));
      platform::ResourcePack pack;
      platform::ImagePack img;
      const bool opened = picturePack ? platform::OpenImagePack("cut.dat", img) : platform::OpenResourcePack("cut.dat", pack);
      // Opening must succeed exactly when the cut leaves the directory and entry headers whole.
      EXPECT_EQ(opened, length >= dataStart);
      // In a cut resource pack, entry "a" lacks some of its bytes, so the fetch must fail; picture
      // packs are only opened here.
      if (opened && !picturePack) {
        bool ok = true;
        Fetch(pack, "a", &ok);
        EXPECT_FALSE(ok);
      }
    }
  }
  platform::ResourcePack none;
  // A file that does not exist fails to open.
  EXPECT_FALSE(platform::OpenResourcePack("no such file.dat", none));
}

TEST(ResourcePackTest, PackSetDefaultsAndCurrentSet) {
  // The default set names one file for each pack kind.
  platform::PackSet defaults = platform::MakeDefaultPackSet();
  EXPECT_EQ(defaults.text.fileName, utility::String("text.dat"));
  EXPECT_EQ(defaults.img.fileName, utility::String("img.dat"));
  EXPECT_EQ(defaults.movie.fileName, utility::String("movie.dat"));
  EXPECT_TRUE(platform::GetPacks().text.fileName.IsEmpty());  // loose files until a set is installed
  platform::SetPacks(&defaults);
  EXPECT_EQ(&platform::GetPacks(), &defaults);
  // Passing nullptr drops the installed set, and GetPacks returns empty names again, checked here
  // through bgm.
  platform::SetPacks(nullptr);
  EXPECT_TRUE(platform::GetPacks().bgm.fileName.IsEmpty());
}
