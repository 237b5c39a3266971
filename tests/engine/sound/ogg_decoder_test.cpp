/*
 * Tests Vorbis decoding: a reader over a loose file, a decoder over a region of a resource pack,
 * and the read, seek, tell and close callbacks the region uses. The fixtures are sine tones
 * encoded by the fixture writer, and DecodeFile gives the reference samples each read must match.
 * Positions and loop points count bytes of interleaved 16-bit PCM. A stereo frame is therefore 4
 * bytes and a mono frame 2.
 */
#include "engine/sound/ogg_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/engine/sound/sound_test_support.h"
#include "tests/support/test_support.h"
#include "tools/fixture/ogg_writer.h"

namespace {

class OggDecoderTest : public testsupport::HeadlessTest {
protected:
  testsupport::TempDir dir;
};

// Reads `frames` frames (of `channels`) from the reader; `ended` tells whether the stream ran out.
std::vector<int16_t> ReadFrames(audio::VorbisReader& reader, size_t frames, int channels, bool* ended = nullptr) {
  // Filled with 0xEE so that nothing is read from bytes the reader left unwritten; only the first
  // size minus `unfilled` bytes are decoded.
  std::vector<uint8_t> bytes(frames * static_cast<size_t>(channels) * 2, 0xEE);
  size_t unfilled = 0;
  const bool end = reader.Read(bytes.data(), bytes.size(), unfilled);
  if (ended) *ended = end;
  std::vector<int16_t> pcm;
  // Little-endian pairs; the i + 1 bound drops a trailing odd byte rather than reading past the
  // filled part.
  for (size_t i = 0; i + 1 < bytes.size() - unfilled; i += 2) {
    pcm.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return pcm;
}

std::vector<int16_t> Slice(const std::vector<int16_t>& v, size_t from, size_t to) {
  // Indices count samples, not frames: in stereo, frame f starts at sample 2f.
  return {v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to)};
}

}  // namespace

TEST_F(OggDecoderTest, RegionOfAPackDecodesLikeTheLooseFile) {
  // 20000 stereo frames, so 40000 samples in the reference.
  const std::string ogg = fixture::OggVorbisFile(fixture::SineTone(2, 44100, 20000, 440, 8000));
  ASSERT_FALSE(ogg.empty());
  dir.Write("music.ogg", ogg);
  const auto reference = soundtest::DecodeFile("music.ogg");
  ASSERT_EQ(reference.size(), 40000u);  // the encoder keeps the length exact

  platform::ResourcePack pack;
  soundtest::WritePack("bgm.dat", {{"a.ogg", "not an ogg at all"}, {"music.ogg", ogg}}, pack);
  const auto& entry = pack.index.at("music.ogg");
  audio::COggDecoderMemory decoder;
  ASSERT_TRUE(decoder.OpenRegion(pack.file, entry.offset, entry.unpackedSize));
  audio::VorbisStreamInfo info;
  ASSERT_TRUE(decoder.Reader().GetInfo(info));
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.rate, 44100);
  bool ended = false;
  // Asks for 25000 frames, more than the 20000 there are, so the read runs out, sets `ended`, and
  // returns only the stream's samples.
  EXPECT_EQ(ReadFrames(decoder.Reader(), 25000, 2, &ended), reference);
  EXPECT_TRUE(ended);

  const auto& junk = pack.index.at("a.ogg");
  EXPECT_FALSE(decoder.OpenRegion(pack.file, junk.offset, junk.unpackedSize));
  // A null file and a negative size are refused before any decoding, and the failed opens leave
  // the reader closed.
  EXPECT_FALSE(decoder.OpenRegion(nullptr, entry.offset, entry.unpackedSize));
  EXPECT_FALSE(decoder.OpenRegion(pack.file, entry.offset, -5));
  EXPECT_FALSE(decoder.Reader().IsOpen());
  EXPECT_FALSE(decoder.Reader().SeekBytes(0));
}

TEST_F(OggDecoderTest, RegionCallbacksStayInsideTheRegion) {
  dir.Write("pack.dat", "0123456789");
  // The region is bytes 2 to 7 of the file, "234567", with the read position at 0.
  audio::OggRegion region{platform::File::Open("pack.dat"), 2, 6, 0};
  struct Case {
    int64_t offset;
    int whence;
    int answer;
    int64_t position;
  } cases[] = {
      {4, SEEK_SET, 0, 4}, {1, SEEK_CUR, 0, 5}, {-2, SEEK_END, 0, 4}, {7, SEEK_SET, -1, 6},
      {-9, SEEK_CUR, -1, 0}, {1, SEEK_END, -1, 6}, {0, 99, -1, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(audio::OggRegionSeek(&region, c.offset, c.whence), c.answer) << c.offset << "/" << c.whence;
    EXPECT_EQ(audio::OggRegionTell(&region), c.position) << c.offset << "/" << c.whence;
  }
  char buf[16] = {};
  region.position = 3;
  // Position 3 of the region is file byte 5; only three bytes remain before the region's end.
  EXPECT_EQ(audio::OggRegionRead(buf, 1, 10, &region), 3u);  // cut at the region's end
  EXPECT_EQ(std::string(buf, 3), "567");
  EXPECT_EQ(audio::OggRegionRead(nullptr, 1, 10, &region), 0u);
  EXPECT_EQ(audio::OggRegionClose(&region), 0);
  // A region that claims more than the file holds answers what the file gave.
  audio::OggRegion past{platform::File::Open("pack.dat"), 7, 100, 0};
  EXPECT_EQ(audio::OggRegionRead(buf, 1, 10, &past), 3u);
  EXPECT_EQ(past.position, 3);
  EXPECT_EQ(std::string(buf, 3), "789");
}

TEST_F(OggDecoderTest, LoopPointsCutTheReadAtTheLoopEnd) {
  dir.Write("loop.ogg", fixture::OggVorbisFile(fixture::SineTone(2, 44100, 12000, 300, 9000)));
  const auto ref = soundtest::DecodeFile("loop.ogg");
  audio::VorbisReader reader;
  ASSERT_TRUE(reader.OpenFile("loop.ogg"));
  // The loop runs from frame 1000 to frame 5000.
  reader.SetLoopPoints(1000 * 4 + 2, 5000 * 4 + 3);  // cut down to whole frames
  // One read much longer than a decoded packet: each pass stops at frame 5000.
  auto got = ReadFrames(reader, 13000, 2);
  // Frames 0 to 5000, then loops of frames 1000 to 5000 (8000 samples each). 10000 + 3 × 8000 =
  // 34000 samples, cut to the 26000 the 13000 frames asked for.
  std::vector<int16_t> expected = Slice(ref, 0, 10000);
  for (int pass = 0; pass < 3; ++pass) {
    auto part = Slice(ref, 2000, 10000);
    expected.insert(expected.end(), part.begin(), part.end());
  }
  expected.resize(26000);
  EXPECT_EQ(got, expected);
  // After frame 5000, 8000 more frames are two whole loops of 4000, leaving the reader at frame
  // 1000, byte 4000.
  EXPECT_EQ(reader.GetPosition(), (1000 + (13000 - 5000) % 4000) * 4u);

  // Without a loop end the stream plays to its end and goes on at the loop start.
  ASSERT_TRUE(reader.SeekBytes(11000 * 4));
  reader.SetLoopPoints(1000 * 4, 0);
  got = ReadFrames(reader, 2000, 2);
  expected = Slice(ref, 22000, 24000);
  auto more = Slice(ref, 2000, 4000);
  expected.insert(expected.end(), more.begin(), more.end());
  EXPECT_EQ(got, expected);
}

TEST_F(OggDecoderTest, LoopsThatCannotDeliverEndTheStream) {
  dir.Write("short.ogg", fixture::OggVorbisFile(fixture::SineTone(1, 22050, 3000, 300, 9000)));
  struct Case {
    const char* what;
    int flags;
    uint64_t start, end;
  } cases[] = {
      {"loop start past the end", audio::VorbisReader::kLoopPoints, 50000 * 2, 0},
      {"loop start after the loop end", audio::VorbisReader::kLoopPoints, 2000 * 2, 1000 * 2},
  };
  // Neither loop can be played, so instead of looping forever the reader ends after at most the
  // file's 3000 mono frames.
  for (const auto& c : cases) {
    audio::VorbisReader reader;
    ASSERT_TRUE(reader.OpenFile("short.ogg"));
    reader.SetLoopPoints(c.start, c.end);
    bool ended = false;
    const auto got = ReadFrames(reader, 100000, 1, &ended);
    EXPECT_TRUE(ended) << c.what;
    EXPECT_LE(got.size(), 3000u) << c.what;
  }
}

TEST_F(OggDecoderTest, MonoPositionsCountTwoBytesPerFrame) {
  dir.Write("voice.ogg", fixture::OggVorbisFile(fixture::SineTone(1, 22050, 6000, 500, 9000)));
  const auto ref = soundtest::DecodeFile("voice.ogg");
  ASSERT_EQ(ref.size(), 6000u);
  audio::VorbisReader reader;
  ASSERT_TRUE(reader.OpenFile("voice.ogg"));
  ASSERT_TRUE(reader.SeekBytes(2000 * 2));  // two bytes per mono frame
  EXPECT_EQ(reader.GetPosition(), 4000u);
  EXPECT_EQ(ReadFrames(reader, 500, 1), Slice(ref, 2000, 2500));
  // The loop runs from frame 1000 to frame 3000. Reading from frame 2500, the 1000 frames are 500
  // up to the loop end, then 500 from frame 1000.
  reader.SetLoopPoints(1000 * 2, 3000 * 2);
  auto expected = Slice(ref, 2500, 3000);
  auto again = Slice(ref, 1000, 1500);
  expected.insert(expected.end(), again.begin(), again.end());
  EXPECT_EQ(ReadFrames(reader, 1000, 1), expected);
}

TEST_F(OggDecoderTest, CutAndDamagedStreamsFailCleanly) {
  const std::string ogg = fixture::OggVorbisFile(fixture::SineTone(2, 44100, 8000, 440, 8000));
  // Cuts at every 97th byte. A cut the reader refuses to open is skipped; one it opens must still
  // report the end rather than hang.
  for (size_t cut = 0; cut < ogg.size(); cut += 97) {
    dir.Write("cut.ogg", ogg.substr(0, cut));
    audio::VorbisReader reader;
    if (!reader.OpenFile("cut.ogg")) continue;
    bool ended = false;
    ReadFrames(reader, 20000, 2, &ended);
    EXPECT_TRUE(ended) << cut;
  }
  std::string damaged = ogg;
  // Flips bits in every 31st byte past the first 200, leaving the start of the file intact.
  for (size_t i = 200; i < damaged.size(); i += 31) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
  dir.Write("damaged.ogg", damaged);
  audio::VorbisReader reader;
  if (reader.OpenFile("damaged.ogg")) {
    reader.SetLoopFlags(audio::VorbisReader::kLoopWhole);
    ReadFrames(reader, 20000, 2);  // decodes what it can, never past its buffer
  }
  EXPECT_FALSE(reader.OpenFile("missing.ogg"));
}
