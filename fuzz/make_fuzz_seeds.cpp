// Writes the seed corpus of every fuzz target from the fixture writers:
// make_fuzz_seeds OUT writes OUT/<target>/seed-<n>. A new target adds its
// row to kSeeds (a target without a row starts from an empty corpus).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/global_settings.h"
#include "engine/util/sjis.h"
#include "tools/dataset/animation_writer.h"
#include "tools/dataset/database_writer.h"
#include "tools/dataset/story_data.h"
#include "tools/fixture/fixture_writer.h"
#include "tools/fixture/image_writer.h"
#include "tools/fixture/ogg_writer.h"
#include "tools/fixture/save_writer.h"
#include "tools/fixture/tmi_writer.h"
#include "tools/fixture/wav_writer.h"

namespace {

using Seeds = std::vector<std::string>;

// Gives every pixel a different ARGB value. The top bit is always set, and the rest comes from i
// times 0x010203 cut to 32 bits, so pixel 2 is 0x80020406.
std::vector<uint32_t> Gradient(int width, int height) {
  std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0x80000000u | static_cast<uint32_t>(i * 0x010203u);
  return argb;
}

// Png encodes the gradient as RGBA. GreyPng below is a flat one-channel picture with every byte
// 0x7F.
std::string Png(int w, int h) { return fixture::EncodePngRgba(w, h, Gradient(w, h)); }
std::string GreyPng(int w, int h) { return fixture::EncodePngGrey(w, h, std::vector<uint8_t>(size_t(w) * h, 0x7F)); }

// A 4x4 movie of two frames named frame0 and frame1. Only kind 12 gives each frame a grey mask
// picture; any other kind gets an empty string.
fixture::TmiMovie Movie(int16_t kind) {
  fixture::TmiMovie movie;
  movie.kind = kind;
  movie.width = 4;
  movie.height = 4;
  for (int i = 0; i < 2; ++i) {
    movie.frames.push_back({"frame" + std::to_string(i), Png(4, 4), kind == 12 ? GreyPng(4, 4) : std::string()});
  }
  return movie;
}

// The same three files are packed plain and zlib-compressed, with an empty entry among them, and
// then the whole game database is packed compressed.
Seeds ResourcePacks() {
  const std::vector<fixture::PackFile> files = {
      {"a.csv", "a,b\r\n1,2\r\n"}, {"empty", ""}, {"tone.wav", fixture::WavFile(fixture::SineTone(1, 8000, 32, 440, 8000))}};
  return {fixture::MakeResourcePack(files), fixture::MakeResourcePack(files, fixture::Compression::Zlib),
          fixture::MakeResourcePack(dataset::GameDatabaseFiles(), fixture::Compression::Zlib)};
}

// One pack of each version: version 1 with a PNG, a JPEG and a grey PNG, and version 2 with one
// frame sequence built from Movie(12).
Seeds ImagePacks() {
  const fixture::TmiMovie movie = Movie(12);
  std::string sequence = fixture::EncodeTmiIndexAndData(movie, 0, 0);
  return {fixture::MakePicturePackV1({{"a.png", {4, 4, 4, 0, 0, 0}, Png(4, 4), -1},
                                      {"b.jpg", {8, 8, 4, 0, 0, 0}, fixture::EncodeJpeg(8, 8, Gradient(8, 8)), -1},
                                      {"mask.png", {4, 4, 1, 0, 0, 0}, GreyPng(4, 4), 16}}),
          fixture::MakePicturePackV2({{"m.tmi", {4, 4, 4, 12, 100, 2}, sequence, -1}})};
}

// One movie without masks and one with kind 12's grey masks.
Seeds Movies() { return {fixture::EncodeTmi(Movie(0)), fixture::EncodeTmi(Movie(12))}; }

Seeds Pictures() {
  // Interlacing is set only for the RGB seed below.
  fixture::PngOptions interlaced;
  interlaced.interlaced = true;
  // The game's widest and tallest pictures too.
  return {Png(16384, 1), GreyPng(1, 16384), Png(5, 3),
          fixture::EncodePngRgb(6, 2, Gradient(6, 2), interlaced),
          GreyPng(7, 3),
          fixture::EncodePngPalette(3, 3, {0xFF000000u, 0x80FF0000u}, {0, 1, 0, 1, 0, 1, 0, 1, 0}),
          fixture::EncodeJpeg(9, 7, Gradient(9, 7)),
          fixture::EncodeJpeg(8, 8, Gradient(8, 8), 80, true)};
}

// A CSV with Japanese cells, a leading space, an empty cell and a comma inside a cell, then plain
// text lines, one of them with two equals signs.
Seeds CsvText() {
  return {fixture::MakeCsv({{"番号", "名前", "値"}, {"1", "霊夢", " 2"}, {"", ",", "x"}}),
          fixture::MakeTextLines({"1.00", "x=1=2", "abc", "variable end"})};
}

// One key=value line per pack, one of them with an empty value.
Seeds PackConfig() { return {fixture::MakeTextLines({"text=text.dat", "img=", "se=se.dat", "movie=movie.dat"})}; }

// The written form of settings with a CP932-named variable, a negative fraction and a start sheet,
// plus a seed holding only a first line.
Seeds GlobalSettings() {
  app::GlobalSettings settings;
  settings.variables = {{SJ("フラグ"), 1}, {"score", -2.5}};
  settings.startSheet = SJ("スタート.csv");
  return {app::FormatGlobalSettings(settings), "1.00\r\n"};
}

Seeds Animations() { return {dataset::MakeAnimationFile({"草原", "森"})}; }

Seeds Waves() {
  // One tone written three ways: plain, with a fact chunk, and with 8 bits a sample and formatSize
  // 18.
  const fixture::PcmSound tone = fixture::SineTone(2, 22050, 64, 440, 8000);
  fixture::WavOptions fact;
  fact.factChunk = true;
  fixture::WavOptions eightBit;
  eightBit.bitsPerSample = 8;
  eightBit.formatSize = 18;
  return {fixture::WavFile(tone), fixture::WavFile(tone, fact), fixture::WavFile(tone, eightBit)};
}

Seeds Oggs() {
  return {fixture::OggVorbisFile(fixture::SineTone(1, 22050, 4000, 440, 8000)),
          fixture::OggVorbisFile(fixture::SineTone(2, 44100, 2000, 880, 4000))};
}

// The first byte picks the table (in load order), as the target reads it.
Seeds Database() {
  // Each table becomes its own seed: its index as one byte, then its CSV. The third table's seed
  // therefore starts with byte 2.
  Seeds seeds;
  const auto tables = dataset::MakeGameDatabase();
  for (size_t i = 0; i < tables.size(); ++i) {
    seeds.push_back(std::string(1, static_cast<char>(i)) + fixture::MakeCsv(tables[i].table));
  }
  return seeds;
}

// A header (battle mode, seed, then hours, card points and money as 32-bit
// little-endian numbers), the character table, a zero byte, the spell table.
Seeds BattleTables() {
  // Both stay empty if no table has that name, and the seeds below are still written.
  std::string params, spells;
  for (const auto& file : dataset::MakeGameDatabase()) {
    if (file.name == "パラメータ[キャラクタ].csv") params = fixture::MakeCsv(file.table);
    if (file.name == "汎用スペルデータ.csv") spells = fixture::MakeCsv(file.table);
  }
  // Mode and seed take one byte each. Each number follows as four bytes, low byte first, so 1000
  // gives E8 03 00 00.
  const auto header = [](char mode, char seed, uint32_t hours, uint32_t points, uint32_t money) {
    std::string out{mode, seed};
    for (uint32_t v : {hours, points, money}) {
      for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
  };
  const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    // Every match is replaced, including those that only begin with the pattern: ",52" becomes
    // ",9999992". The search resumes after the inserted text, so a replacement that holds the
    // pattern is not matched again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
    return text;
  };
  // Four seeds: two with the tables as made, and two with numbers pushed to 32-bit extremes in the
  // header and in both tables.
  return {header(0, 7, 4, 45, 1000) + params + '\0' + spells,
          header(3, 42, 30, 60, 0x7FFFFFFF) + params + '\0' + spells,
          header(1, 9, 0x7FFFFFFF, 0x80000000u, 0x80000000u) + replaced(params, ",5", ",999999") + '\0' +
              replaced(spells, ",3", ",-999999"),
          header(5, 120, 0xFFFFFFFF, 0x7FFFFFFF, 0) + replaced(params, ",4", ",2147483647") + '\0' +
              replaced(spells, ",2", ",-2147483648")};
}

Seeds SaveFiles() { return {fixture::MakeSaveFile(dataset::MakeTrialSave())}; }

// The trial game at the edges a save may hold: the clock at its limit late
// in a chapter, counts and money at the top of int, extreme hour counters.
Seeds PlayedSaveFiles() {
  // Begins with the plain trial save and adds two edited copies.
  Seeds seeds = SaveFiles();
  fixture::SaveImage late = dataset::MakeTrialSave();
  late.part = 7, late.hours = 72;
  seeds.push_back(fixture::MakeSaveFile(late));
  fixture::SaveImage top = dataset::MakeTrialSave();
  top.part = 1, top.hours = 60, top.money = INT32_MAX;
  // Chained assignment puts INT32_MAX in all four counters.
  top.wins = top.battles = top.freeBattles = top.spotRerollAt = INT32_MAX;
  top.party[0].hourCounter = INT32_MAX, top.party[1].hourCounter = INT32_MIN;
  top.reserve = {{7, INT32_MAX, INT32_MIN}};
  top.cards[0].points = INT32_MIN;
  seeds.push_back(fixture::MakeSaveFile(top));
  return seeds;
}

Seeds ScenarioSheets() { return {dataset::MakeFirstStorySheet()}; }

Seeds Expressions() {
  return {"a = 1 + 2 * 3", "IF a > 1 AND b < 0 THEN a = a % 4", "b = (a - 3) / 2 // note", "a = a OR b"};
}

Seeds TagScripts() {
  return {"<wait time=\"500\"/>", "<?xml version='1.0'?><trans time='300' rule=\"tr01.png\">text</trans>",
          "<battle no=\"12\"/>", "<a><b x=\"1\">t</b></a>"};
}

Seeds StorySheets() {
  Seeds seeds{dataset::MakeFirstStorySheet()};
  for (const dataset::StorySheet& sheet : dataset::MakeStorySheets()) seeds.push_back(sheet.csv);
  return seeds;
}
// Message texts in CP932: ruby groups, line breaks, pauses, long lines.
Seeds MessageTexts() {
  return {SJ("｜漢字《かんじ》の｜読《よ》み方を習った。@\nつづき").Bytes(),
          SJ("とても長い一行のテキストはここで五十バイトを越えて次の行へ送られるはずです。@まだ続く").Bytes(),
          SJ("｜閉じない《るび").Bytes(), SJ("半角abc\n\n\n\n四行目と五行目\n六行目").Bytes()};
}
// Names with a CRLF ending, a CP932 name, backslash separators and a parent folder.
Seeds DebugStartFiles() {
  return {"01_00.csv\r\n", SJ("スタート.csv").Bytes(), "text\\sub\\A.CSV\n", "..\\save\\SAVE00.DAT"};
}
// Each row gives the folder name and the function that makes its seeds. save_file and save_apply
// share SaveFiles, and global_settings and settings_apply share GlobalSettings.
const struct {
  const char* target;
  Seeds (*make)();
} kSeeds[] = {
    {"resource_pack", ResourcePacks}, {"image_pack", ImagePacks},
    {"tmi", Movies},                  {"image_decode", Pictures},
    {"csv_text", CsvText},            {"pack_config", PackConfig},
    {"global_settings", GlobalSettings}, {"lao", Animations},
    {"wav", Waves},                   {"ogg", Oggs},
    {"database", Database},           {"battle_tables", BattleTables},
    {"save_file", SaveFiles},         {"scenario_sheet", ScenarioSheets},
    {"expression", Expressions},       {"tag_script", TagScripts},
    {"story_play", StorySheets},       {"text_layout", MessageTexts},
    {"save_apply", SaveFiles},         {"start_names", DebugStartFiles},
    {"settings_apply", GlobalSettings}, {"save_play", PlayedSaveFiles},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds OUT\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Rows are written in table order. A maker listed twice runs once for each of its rows.
  for (const auto& entry : kSeeds) {
    const std::filesystem::path folder = out / entry.target;
    // Makes OUT too if it is missing. Existing seed files are overwritten, not removed, so
    // higher-numbered seeds left from a longer earlier run stay.
    std::filesystem::create_directories(folder);
    const Seeds seeds = entry.make();
    for (size_t i = 0; i < seeds.size(); ++i) {
      std::ofstream file(folder / ("seed-" + std::to_string(i)), std::ios::binary);
      file.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
      // Checked after the write, so both a file that failed to open and a failed write end the run
      // with status 1. A usage error gives 2.
      if (!file) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", (folder / ("seed-" + std::to_string(i))).c_str());
        return 1;
      }
    }
  }
  return 0;
}
