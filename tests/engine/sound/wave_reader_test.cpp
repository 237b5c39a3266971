/*
 * Checks the two WAV parsers on fixture files. ParsePackedWave reads an entry held in memory and
 * refuses any chunk other than fact between format and data. WaveFileReader searches a loose file
 * for its chunks. Both parsers are also fed every truncated prefix and files with a single 32-bit
 * field overwritten, and each must reject them.
 */
#include "engine/sound/wave_reader.h"

#include <gtest/gtest.h>

#include "tests/engine/sound/sound_test_support.h"
#include "tests/support/test_support.h"
#include "tools/fixture/wav_writer.h"

using soundtest::ToBytes;

namespace {

// Two channels at 22050 Hz with six 16-bit samples, which is 12 bytes of data.
const fixture::PcmSound kTone{2, 22050, {1, -1, 2, -2, 3, -3}};

// Overwrites the four bytes at `at` with v in little-endian order.
void SetU32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

TEST(WaveReaderTest, PackedWaveChunkRules) {
  struct Case {
    const char* what;
    fixture::WavOptions options;
    bool loads;
  } cases[] = {
      {"plain", {}, true},
      {"fact before data", {true, "", 16}, true},
      {"long format chunk", {false, "", 22}, true},
      {"another chunk after the format", {false, "LIST", 16}, false},
  };
  for (const auto& c : cases) {
    auto bytes = ToBytes(fixture::WavFile(kTone, c.options));
    auto wave = audio::ParsePackedWave(bytes);
    ASSERT_EQ(wave.has_value(), c.loads) << c.what;
    if (!wave) continue;
    EXPECT_EQ(wave->format.formatTag, 1) << c.what;
    EXPECT_EQ(wave->format.channels, 2) << c.what;
    EXPECT_EQ(wave->format.samplesPerSec, 22050u) << c.what;
    EXPECT_EQ(wave->format.bitsPerSample, 16) << c.what;
    EXPECT_EQ(wave->format.cbSize, 0) << c.what;  // the bytes behind 18 are never read
    EXPECT_EQ(wave->sampleLength, 12u) << c.what;
    // sampleOffset indexes the input bytes, so the data runs from there to the end of the entry.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<long>(wave->sampleOffset), bytes.end()),
              ToBytes(fixture::PcmBytes(kTone.samples)))
        << c.what;
  }
}

TEST(WaveReaderTest, PackedWaveRejectsHostileSizesAndCutEntries) {
  // In this entry the format size is at 16, the fact size at 40 and the data size at 52. The data
  // starts at 56, and the entry is 68 bytes in all.
  const std::string good = fixture::WavFile(kTone, {true, "", 16});
  // Every cut of a good entry fails cleanly.
  for (size_t n = 0; n < good.size(); ++n) {
    // n starts at 0, so the empty input is covered too.
    EXPECT_FALSE(audio::ParsePackedWave(ToBytes(good.substr(0, n)))) << n;
  }
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"format size overflows", 16, 0xFFFFFFF0u},
      {"fact size overflows", 40, 0xFFFFFFFFu},
      {"data size past the entry", 52, 13},
      {"data size overflows", 52, 0xFFFFFFFFu},
      {"form is not WAVE", 8, 0x58564157u},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    SetU32(bad, c.at, c.value);
    EXPECT_FALSE(audio::ParsePackedWave(ToBytes(bad))) << c.what;
  }
}

TEST(WaveReaderTest, LooseFilesAreFoundByChunkSearch) {
  testsupport::TempDir dir;
  // The LIST chunk that the packed parser refuses is skipped here by the chunk search.
  dir.Write("se/extra.wav", fixture::WavFile(kTone, {true, "LIST", 18}));
  audio::WaveFileReader reader;
  ASSERT_TRUE(reader.Open("./se/extra.wav"));
  EXPECT_EQ(reader.GetFormat().channels, 2);
  EXPECT_EQ(reader.GetDataSize(), 12u);
  uint8_t bytes[16] = {};
  EXPECT_EQ(reader.Read(bytes, 8), 8);
  // GetDataSize reports the bytes left to read, not the chunk's full size.
  EXPECT_EQ(reader.GetDataSize(), 4u);
  EXPECT_EQ(reader.Read(bytes + 8, 8), 4);  // cut to the data left
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 12), fixture::PcmBytes(kTone.samples));
  reader.Close();
  EXPECT_EQ(reader.Read(bytes, 1), -1);
  EXPECT_FALSE(reader.Open("./se/missing.wav"));
}

TEST(WaveReaderTest, LooseFilesRejectHostileSizesAndCutFiles) {
  // Without a fact chunk, the data size field sits at 40 and the data starts at 44.
  const std::string good = fixture::WavFile(kTone);
  audio::WaveFileReader reader;
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_FALSE(reader.OpenBytes(ToBytes(good.substr(0, n)))) << n;
  }
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
  } cases[] = {
      {"format chunk shorter than 16", 16, 14},
      {"format chunk past the file", 16, 0xFFFFFFF8u},
      {"data past the file", 40, 13},
      {"data size overflows", 40, 0xFFFFFFFFu},
      {"not RIFF", 0, 0x46464952u + 1},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    SetU32(bad, c.at, c.value);
    EXPECT_FALSE(reader.OpenBytes(ToBytes(bad))) << c.what;
    EXPECT_FALSE(reader.IsOpen());
  }
  // A format other than PCM carries cbSize further bytes, which must be there.
  std::string adpcm = good;
  // Byte 20 is the low byte of the format tag. A 16-byte format chunk has no bytes after it for
  // cbSize to describe.
  adpcm[20] = 2;
  EXPECT_FALSE(reader.OpenBytes(ToBytes(adpcm)));
}
