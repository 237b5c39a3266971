/*
 * Tests the capability survey, which writes CPU, memory, display and sound lines to system.log and
 * returns a SurveyResult whose texture fields are what tiling reads. The Survey fixture opens the
 * log before each test and closes it afterwards. Most tests build MachineInfo, DisplayInfo and
 * SoundInfo by hand, pass them to WriteSurvey, then read the log back, convert it from CP932 to
 * UTF-8 and compare it line by line. DescribeOperatingSystem is tested on its own against
 * os-release texts and kernel identities. The last test runs SurveySystem on a hidden SDL window
 * with a software renderer.
 */
#include "engine/platform/system_survey.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "tests/support/test_support.h"

namespace {

using platform::CpuInfo;
using platform::DisplayInfo;
using platform::MachineInfo;
using platform::SoundInfo;

// The log's lines in UTF-8, without their time stamps.
std::vector<std::string> LogLines(const testsupport::TempDir& dir) {
  // The log is written in CP932, so each line is converted before it is compared with the UTF-8
  // literals in these tests.
  std::vector<std::string> lines = testsupport::LogTexts(dir.Read("system.log"));
  for (std::string& line : lines) line = platform::Cp932ToUtf8(line);
  return lines;
}

class Survey : public testsupport::HeadlessTest {
protected:
  void SetUp() override { platform::OpenLog("system.log"); }
  // The log is closed before the base teardown, so everything written is in the file by the time
  // the test is finished.
  void TearDown() override {
    platform::CloseLog();
    testsupport::HeadlessTest::TearDown();
  }
  std::vector<std::string> Lines() const { return LogLines(dir_); }

  testsupport::TempDir dir_;
};

MachineInfo SampleMachine() {
  MachineInfo m;
  m.osName = testsupport::Sjis("Debian GNU/Linux 12 (bookworm), 64-bit (Linux 6.1.0)");
  m.osMajorVersion = 6;
  // The brand has spaces on both sides; the expected "CPU::" line shows that the survey trims
  // them.
  m.cpu = {true, platform::kCpuMmx | platform::kCpuSse | platform::kCpuSse2, "  Example CPU @ 3.00GHz   "};
  // 8192 MiB total and 1536 MiB plus 524288 bytes free; 524288 is half of 1048576, so the log
  // shows 1536.50MB.
  m.memory = platform::MemoryInfo{uint64_t{8192} * 1048576, uint64_t{1536} * 1048576 + 524288};
  // 4096 * 1048576 is 2^32, which does not fit in 32 bits; the log must still print 4096MB.
  m.videoMemoryBytes = int64_t{4096} * 1048576;  // beyond 32 bits
  return m;
}

DisplayInfo SampleDisplay() {
  DisplayInfo d;
  d.adapter = "software";
  d.hardware = false;
  d.software = true;
  // The six flags map in order to X8R8G8B8, A8R8G8B8, X1R5G5B5, A1R5G5B5, R5G6B5 and A4R4G4B4, as
  // the expected format lines show.
  d.renderTargetFormats = {true, true, false, false, true, false};
  d.dynamicTextures = true;
  // These become the 4096×2048 size line and the "can use non-power-of-two sizes" line.
  d.limits = {4096, 2048, true};
  return d;
}

SoundInfo SampleSound() {
  SoundInfo s;
  s.emulatedDriver = false;
  s.primary16Bit = true;
  s.primary8Bit = true;
  s.secondary16Bit = true;
  s.secondaryStereo = true;
  s.primaryMono = true;
  s.primaryStereo = true;
  // Only the secondary mono channel is off, so it is the only channel reported as NG.
  s.secondaryMono = false;
  s.minSampleRate = 100;
  s.maxSampleRate = 200000;
  s.maxStaticBuffers = 64;
  s.maxStreamingBuffers = 64;
  s.freeStaticBuffers = 63;
  return s;
}

TEST_F(Survey, WritesItsLinesInOrder) {
  MachineInfo machine = SampleMachine();
  SoundInfo sound = SampleSound();
  // The sound info is passed by pointer; the ProcessorCases and power-of-two tests pass nullptr.
  platform::SurveyResult result = platform::WriteSurvey(machine, SampleDisplay(), &sound);
  const std::vector<std::string> expected = {
      "----------------------CPU・グラフィック能力調査---------------------------",
      "OS::Debian GNU/Linux 12 (bookworm), 64-bit (Linux 6.1.0)",
      "CPU::Example CPU @ 3.00GHz",
      "物理メモリ合計::8192.00MB 空きメモリ::1536.50MB",
      "ビデオメモリ::4096MB",
      "MMX命令は使用できます",
      "SSE命令は使用できます",
      "SSE2命令は使用できます",
      "ディスプレイ アダプタ::software",
      "HALデバイスをサポートしていません",
      "REFデバイスをサポートしています",
      "X8R8G8B8フォーマットをサポートしています",
      "A8R8G8B8フォーマットをサポートしています",
      "X1R5G5B5フォーマットをサポートしていません",
      "A1R5G5B5フォーマットをサポートしていません",
      "R5G6B5フォーマットをサポートしています",
      "A4R4G4B4フォーマットをサポートしていません",
      "このデバイスは動的テクスチャをサポートしています",
      "このデバイスは2の累乗ではないサイズのテクスチャを使用できます",
      "テクスチャ最大サイズは4096×2048です",
      "-----------------------------------------------------------------",
      "----------------------サウンド能力調査---------------------------",
      "このデバイスは16bitのプライマリバッファをサポートします",
      "このデバイスは8bitのプライマリバッファをサポートします",
      "このデバイスは16bitのハードウェアミキシングバッファをサポートします",
      "このデバイスはステレオのハードウェアミキシングバッファをサポートします",
      "サンプリングレートは100～200000の間です",
      "スタティックバッファの最大数は64個です",
      "ストリーミングバッファの最大数は64個です",
      "割り当てられていないバッファは63個です",
      "利用可能チャンネル プライマリ MONO = OK",
      "利用可能チャンネル プライマリ STEREO = OK",
      "利用可能チャンネル セカンダリ MONO = NG",
      "利用可能チャンネル セカンダリ STEREO = OK",
      "--------------------------------------------------------------------",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(result.osMajorVersion, 6);
  EXPECT_EQ(result.maxTextureWidth, 4096);
  EXPECT_EQ(result.maxTextureHeight, 2048);
  EXPECT_TRUE(result.nonPow2Textures);
  // The log reports dynamic textures as supported, but the result's flag is expected to stay
  // false.
  EXPECT_FALSE(result.dynamicTextures);
}

TEST_F(Survey, ProcessorCases) {
  struct Case {
    CpuInfo cpu;
    std::vector<std::string> lines;  // the CPU line, then the instruction-set lines
  };
  // No CPUID gives a single line and the brand is ignored. An empty brand gives no CPU line.
  // Without MMX, only the MMX "unavailable" line appears, even when SSE bits are set. With MMX but
  // no SSE, the SSE2 bit gives no line. A missing SSE2 gives no line.
  const Case cases[] = {
      {{false, 0, "ignored"}, {"CPUID命令は使用できません"}},
      {{true, platform::kCpuSse | platform::kCpuSse2, ""}, {"MMX命令は使用できません"}},
      {{true, platform::kCpuMmx | platform::kCpuSse2, "X"}, {"CPU::X", "MMX命令は使用できます"}},
      {{true, platform::kCpuMmx | platform::kCpuSse, ""}, {"MMX命令は使用できます", "SSE命令は使用できます"}},
  };
  for (const Case& c : cases) {
    // The log is opened again for each case, so each case's lines can be checked on their own.
    platform::OpenLog("system.log");
    MachineInfo machine;
    machine.cpu = c.cpu;
    platform::WriteSurvey(machine, DisplayInfo{}, nullptr);
    std::vector<std::string> lines = Lines();
    // Header and the OS line come first; the adapter part starts with the HAL line.
    auto hal = std::find(lines.begin(), lines.end(), "HALデバイスをサポートしていません");
    ASSERT_NE(hal, lines.end());
    // Index 2 skips the header and the "OS unknown" line of the default MachineInfo. A default
    // DisplayInfo writes no adapter line, so the slice holds exactly the CPU and instruction-set
    // lines. The feature bits are printed on failure.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, hal), c.lines) << c.cpu.features;
  }
}

TEST_F(Survey, MissingSourcesLeaveTheirLinesOut) {
  DisplayInfo display;  // no renderer: no adapter, no hardware, no software, no limit
  SoundInfo sound;
  sound.certified = true;
  sound.secondaryStereo = false;
  sound.minSampleRate = 8000;  // without a maximum: no rate line
  // The default MachineInfo writes neither memory nor video-memory lines. The default display has
  // no size line, and its result width and height are 0.
  platform::SurveyResult result = platform::WriteSurvey(MachineInfo{}, display, &sound);
  const std::vector<std::string> expected = {
      "----------------------CPU・グラフィック能力調査---------------------------",
      "OSが不明です",
      "CPUID命令は使用できません",
      "HALデバイスをサポートしていません",
      "REFデバイスをサポートしていません",
      "X8R8G8B8フォーマットをサポートしていません",
      "A8R8G8B8フォーマットをサポートしていません",
      "X1R5G5B5フォーマットをサポートしていません",
      "A1R5G5B5フォーマットをサポートしていません",
      "R5G6B5フォーマットをサポートしていません",
      "A4R4G4B4フォーマットをサポートしていません",
      "このデバイスは動的テクスチャをサポートしていません",
      "このデバイスは2の累乗ではないサイズのテクスチャを使用できます",
      "-----------------------------------------------------------------",
      "----------------------サウンド能力調査---------------------------",
      "このデバイスはマイクロソフトに認証されています",
      "このデバイスはステレオのハードウェアミキシングバッファをサポートしません",
      "利用可能チャンネル セカンダリ STEREO = NG",
      "--------------------------------------------------------------------",
  };
  EXPECT_EQ(Lines(), expected);
  EXPECT_EQ(result.osMajorVersion, 0);
  EXPECT_EQ(result.maxTextureWidth, 0);
  EXPECT_EQ(result.maxTextureHeight, 0);
}

TEST_F(Survey, PowerOfTwoAndSquareOnlyDevices) {
  DisplayInfo display = SampleDisplay();
  display.hardware = true;
  display.squareOnly = true;
  // Non-power-of-two support is turned off and the texture is limited to square 1024×1024.
  display.limits = {1024, 1024, false};
  platform::SurveyResult result = platform::WriteSurvey(SampleMachine(), display, nullptr);
  EXPECT_FALSE(result.nonPow2Textures);
  EXPECT_EQ(result.maxTextureWidth, 1024);

  auto boxes = testsupport::MessageBoxes().Take();
  // A square-only device shows exactly one message box, and the same warning is written to the
  // log.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].title), "エラーでございます");
  const std::string warning = "テクスチャのピクセルサイズは正方形しかサポートしていません。サポート外の環境です。";
  EXPECT_EQ(platform::Cp932ToUtf8(boxes[0].text), warning);

  std::vector<std::string> lines = Lines();
  auto hal = std::find(lines.begin(), lines.end(), "HALデバイスをサポートしています");
  ASSERT_NE(hal, lines.end());
  // With HAL supported, the next line is not the REF-supported line, even though software is still
  // true.
  EXPECT_NE(*(hal + 1), "REFデバイスをサポートしています");
  auto size = std::find(lines.begin(), lines.end(), "テクスチャ最大サイズは1024×1024です");
  ASSERT_NE(size, lines.end());
  // The power-of-two line comes just before the size line. The warning follows it, and then the
  // adapter section's separator.
  EXPECT_EQ(*(size - 1), "このデバイスは2の累乗ではないサイズのテクスチャを使用できません");
  EXPECT_EQ(*(size + 1), warning);
  EXPECT_EQ(*(size + 2), "-----------------------------------------------------------------");
}

TEST(DescribeOperatingSystem, NamesTheSystemFromOsReleaseAndUname) {
  platform::KernelIdentity linux64{"Linux", "6.1.0-18-amd64", "x86_64"};
  struct Case {
    std::string osRelease;
    platform::KernelIdentity kernel;
    std::optional<std::string> name;
  };
  // PRETTY_NAME wins over NAME. Single or double quotes and CR-LF are removed. Escaped quotes are
  // unescaped and the control byte is dropped. x86_64 maps to 64-bit and i686 to 32-bit; other
  // machines are printed as they are. An empty kernel release drops the version. If there is no
  // name, the kernel's sysname is used. With nothing at all, the result is nullopt.
  const Case cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", linux64,
       "Debian GNU/Linux 12 (bookworm), 64-bit (Linux 6.1.0-18-amd64)"},
      {"NAME='Plain'\r\nID=plain\r\n", {"Linux", "5.4", "i686"}, "Plain, 32-bit (Linux 5.4)"},
      {"PRETTY_NAME=\"A \\\"quoted\\\" \x01name\"", {"Linux", "", "mips"}, "A \"quoted\" name, mips (Linux)"},
      {"PRETTY_NAME_X=nothing\n", linux64, "Linux, 64-bit (Linux 6.1.0-18-amd64)"},
      {"", {"", "6.1", "x86_64"}, std::nullopt},
  };
  for (const Case& c : cases) {
    auto name = platform::DescribeOperatingSystem(c.osRelease, c.kernel);
    ASSERT_EQ(name.has_value(), c.name.has_value()) << c.osRelease;
    if (name) {
      // The description comes back in CP932, so it is converted before comparing.
      EXPECT_EQ(platform::Cp932ToUtf8(*name), *c.name);
    }
  }

  // An overlong name is cut at a whole character within 255 bytes.
  auto name = platform::DescribeOperatingSystem("PRETTY_NAME=" + std::string(300, 'x') + "翠", linux64);
  ASSERT_TRUE(name);
  // The whole description is cut, including the bitness and kernel suffix: 300 x's leave 255 bytes
  // of x's.
  EXPECT_EQ(name->size(), 255u);
  name = platform::DescribeOperatingSystem("PRETTY_NAME=" + std::string(254, 'x') + "翠", linux64);
  ASSERT_TRUE(name);
  // After 254 x's the character that follows does not fit in the one byte left, so it is dropped
  // whole and 254 bytes remain.
  EXPECT_EQ(name->size(), 254u);
}

TEST_F(Survey, HeadlessSurveyOfThisMachine) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("survey", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // The screen saver is enabled first so that the check after the survey shows SurveySystem turned
  // it off.
  SDL_EnableScreenSaver();

  SoundInfo sound = SampleSound();
  // The limits passed here, not the renderer's own, give the result's 4096×2048 and the size line.
  platform::SurveyResult result = platform::SurveySystem(renderer, {4096, 2048, true}, &sound);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  // What tiling reads is what the log reports.
  EXPECT_EQ(result.maxTextureWidth, 4096);
  EXPECT_EQ(result.maxTextureHeight, 2048);
  EXPECT_TRUE(result.nonPow2Textures);
  EXPECT_FALSE(result.dynamicTextures);

  std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "----------------------CPU・グラフィック能力調査---------------------------");
  // The OS line depends on the machine, so only its prefix is checked.
  EXPECT_EQ(lines[1].rfind("OS::", 0), 0u) << lines[1];
  // The fixed lines of the software renderer, in order, with the machine's own lines among them.
  const std::vector<std::string> ordered = {
      "ディスプレイ アダプタ::software",
      "HALデバイスをサポートしていません",
      "REFデバイスをサポートしています",
      "このデバイスは動的テクスチャをサポートしています",
      "このデバイスは2の累乗ではないサイズのテクスチャを使用できます",
      "テクスチャ最大サイズは4096×2048です",
      "-----------------------------------------------------------------",
      "----------------------サウンド能力調査---------------------------",
      "サンプリングレートは100～200000の間です",
      "--------------------------------------------------------------------",
  };
  auto at = lines.begin();
  for (const std::string& line : ordered) {
    // Each search starts at the previous match, so the fixed lines must appear in this order, with
    // the machine's own lines allowed between them.
    at = std::find(at, lines.end(), line);
    ASSERT_NE(at, lines.end()) << "missing or out of order: " << line;
  }
  EXPECT_EQ(lines.back(), ordered.back());
  auto formats = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("フォーマットをサポートして") != std::string::npos;
  });
  // Every one of the six render-target formats must get a line, whether it is supported or not.
  EXPECT_EQ(formats, 6);
}

}  // namespace
