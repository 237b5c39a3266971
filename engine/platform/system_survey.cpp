/*
 * Turns gathered machine, display and sound figures into log lines in a fixed order: the CPU and
 * graphics section first, then sound, each framed by rule lines. On the way it fills a
 * SurveyResult with the OS version and texture limits. Optional figures that are absent produce no
 * line. LogDisplay is the only writer of the texture fields and the only caller of ShowMessageBox.
 * SurveySystem reads the live figures, then disables the screen saver.
 */
#include "engine/platform/system_survey.h"

#include <SDL.h>

#include "engine/platform/log.h"
#include "engine/platform/message_box.h"
#include "engine/util/sjis.h"

namespace platform {
namespace {

void Log(const utility::String& line) { WriteLog(line.View()); }

void LogEither(bool set, const utility::String& yes, const utility::String& no) { Log(set ? yes : no); }

// Stops at the first missing feature: without CPUID no feature bits are reported, and without MMX
// nothing about SSE. SSE2 is reported only when SSE is present, and a missing SSE or SSE2 writes
// no line.
void LogProcessor(const CpuInfo& cpu) {
  if (!cpu.hasCpuid) {
    Log(SJ("CPUID命令は使用できません"));
    return;
  }
  if (!(cpu.features & kCpuMmx)) {
    Log(SJ("MMX命令は使用できません"));
    return;
  }
  Log(SJ("MMX命令は使用できます"));
  if (!(cpu.features & kCpuSse)) return;
  Log(SJ("SSE命令は使用できます"));
  if (cpu.features & kCpuSse2) Log(SJ("SSE2命令は使用できます"));
}

// Indexed by TextureFormatIndex, so this order must match the enum's and that of
// renderTargetFormats.
constexpr const char* kFormatNames[kTextureFormatCount] = {"X8R8G8B8", "A8R8G8B8", "X1R5G5B5",
                                                           "A1R5G5B5", "R5G6B5",   "A4R4G4B4"};

void LogDisplay(const DisplayInfo& display, SurveyResult& result) {
  if (display.adapter) Log(SJ("ディスプレイ アダプタ::") + utility::String::FromBytes(*display.adapter));
  if (display.hardware) {
    Log(SJ("HALデバイスをサポートしています"));
  } else {
    Log(SJ("HALデバイスをサポートしていません"));
    // The software renderer line is written only when there is no hardware renderer.
    LogEither(display.software, SJ("REFデバイスをサポートしています"), SJ("REFデバイスをサポートしていません"));
  }
  for (int i = 0; i < kTextureFormatCount; ++i) {
    utility::String name(kFormatNames[i]);
    Log(name + (display.renderTargetFormats[static_cast<size_t>(i)] ? SJ("フォーマットをサポートしています")
                                                                    : SJ("フォーマットをサポートしていません")));
  }
  LogEither(display.dynamicTextures, SJ("このデバイスは動的テクスチャをサポートしています"),
            SJ("このデバイスは動的テクスチャをサポートしていません"));
  result.nonPow2Textures = display.limits.nonPow2Textures;
  LogEither(result.nonPow2Textures, SJ("このデバイスは2の累乗ではないサイズのテクスチャを使用できます"),
            SJ("このデバイスは2の累乗ではないサイズのテクスチャを使用できません"));
  // Always false whatever display.dynamicTextures says: the logged capability is not carried into
  // the result.
  result.dynamicTextures = false;
  result.maxTextureWidth = display.limits.maxTextureWidth;
  result.maxTextureHeight = display.limits.maxTextureHeight;
  // A device without a limit has no maximum to report.
  if (result.maxTextureWidth > 0 && result.maxTextureHeight > 0) {
    Log(utility::FormatString(SJ("テクスチャ最大サイズは%d×%dです").GetText(), result.maxTextureWidth,
                              result.maxTextureHeight));
  }
  // The warning box and its log line do not stop the survey; it goes on and returns normally.
  if (display.squareOnly) {
    const utility::String& text = SJ("テクスチャのピクセルサイズは正方形しかサポートしていません。サポート外の環境です。");
    ShowMessageBox(text.View(), SJ("エラーでございます").View(), MessageBoxButtons::Ok);
    Log(text);
  }
}

// A flag the mixer did not give writes nothing. A clear flag writes `clear` only when a text
// exists for it, so emulatedDriver logs only when set.
void LogFlag(const std::optional<bool>& flag, const utility::String& set, const utility::String* clear) {
  if (!flag) return;
  if (*flag) {
    Log(set);
  } else if (clear) {
    Log(*clear);
  }
}

// The UTF-8 format is converted with FromUtf8 before formatting; an absent value writes no line.
void LogCount(const char* utf8Format, const std::optional<int>& value) {
  if (value) Log(utility::FormatString(utility::FromUtf8(utf8Format).GetText(), *value));
}

void LogSound(const SoundInfo& sound) {
  // One row per optional flag: a pointer to the SoundInfo member and the texts for set and clear.
  struct FlagLine {
    std::optional<bool> SoundInfo::*flag;
    const char* set;
    const char* clear;  // null: no line when clear
  };
  static const FlagLine kCapabilities[] = {
      {&SoundInfo::certified, "このデバイスはマイクロソフトに認証されています", "このデバイスはマイクロソフトに認証されていません"},
      {&SoundInfo::emulatedDriver, "ドライバーがありません。WAVはエミュレートされます", nullptr},
      {&SoundInfo::primary16Bit, "このデバイスは16bitのプライマリバッファをサポートします",
       "このデバイスは16bitのプライマリバッファをサポートしません"},
      {&SoundInfo::primary8Bit, "このデバイスは8bitのプライマリバッファをサポートします",
       "このデバイスは8bitのプライマリバッファをサポートしません"},
      {&SoundInfo::secondary16Bit, "このデバイスは16bitのハードウェアミキシングバッファをサポートします",
       "このデバイスは16bitのハードウェアミキシングバッファをサポートしません"},
      {&SoundInfo::secondaryStereo, "このデバイスはステレオのハードウェアミキシングバッファをサポートします",
       "このデバイスはステレオのハードウェアミキシングバッファをサポートしません"},
  };
  static const FlagLine kChannels[] = {
      {&SoundInfo::primaryMono, "利用可能チャンネル プライマリ MONO = OK", "利用可能チャンネル プライマリ MONO = NG"},
      {&SoundInfo::primaryStereo, "利用可能チャンネル プライマリ STEREO = OK", "利用可能チャンネル プライマリ STEREO = NG"},
      {&SoundInfo::secondaryMono, "利用可能チャンネル セカンダリ MONO = OK", "利用可能チャンネル セカンダリ MONO = NG"},
      {&SoundInfo::secondaryStereo, "利用可能チャンネル セカンダリ STEREO = OK",
       "利用可能チャンネル セカンダリ STEREO = NG"},
  };
  auto logFlags = [&sound](const auto& table) {
    for (const FlagLine& line : table) {
      // `clear` is a named local so the pointer handed to LogFlag stays valid for the whole call.
      utility::String clear = line.clear ? utility::FromUtf8(line.clear) : utility::String();
      LogFlag(sound.*line.flag, utility::FromUtf8(line.set), line.clear ? &clear : nullptr);
    }
  };
  logFlags(kCapabilities);
  // The sampling range needs both ends; either one alone writes nothing.
  if (sound.minSampleRate && sound.maxSampleRate) {
    Log(utility::FormatString(SJ("サンプリングレートは%d～%dの間です").GetText(), *sound.minSampleRate,
                              *sound.maxSampleRate));
  }
  LogCount("スタティックバッファの最大数は%d個です", sound.maxStaticBuffers);
  LogCount("ストリーミングバッファの最大数は%d個です", sound.maxStreamingBuffers);
  LogCount("3Dバッファの最大数は%d個です", sound.max3DBuffers);
  LogCount("割り当てられていないバッファは%d個です", sound.freeStaticBuffers);
  LogCount("カードの空きメモリは%dバイトです", sound.freeMemoryBytes);
  logFlags(kChannels);
}

}  // namespace

SurveyResult WriteSurvey(const MachineInfo& machine, const DisplayInfo& display, const SoundInfo* sound) {
  SurveyResult result;
  Log(SJ("----------------------CPU・グラフィック能力調査---------------------------"));
  if (machine.osName) {
    Log(SJ("OS::") + utility::String::FromBytes(*machine.osName));
  } else {
    Log(SJ("OSが不明です"));
  }
  // The version is kept only when the OS could be named; otherwise the result carries 0.
  result.osMajorVersion = machine.osName ? machine.osMajorVersion : 0;
  // The brand is trimmed before logging, and skipped when CPUID is absent or the brand is empty.
  if (machine.cpu.hasCpuid && !machine.cpu.brand.empty()) {
    utility::String brand = utility::String::FromBytes(machine.cpu.brand);
    brand.Trim();
    Log(SJ("CPU::") + brand);
  }
  if (machine.memory) {
    // Bytes to megabytes with two decimals: 8589934592 total bytes logs 8192.00MB.
    Log(utility::FormatString(SJ("物理メモリ合計::%.2fMB 空きメモリ::%.2fMB").GetText(),
                              static_cast<double>(machine.memory->totalBytes) / 1048576.0,
                              static_cast<double>(machine.memory->availableBytes) / 1048576.0));
  }
  if (machine.videoMemoryBytes) {
    // 64-bit arithmetic: cards of 2 GB and more stay right.
    long long megabytes = static_cast<long long>(*machine.videoMemoryBytes / 1048576);
    // The integer division truncates: 3221225472 bytes logs 3072MB, and anything under 1 MB logs
    // 0MB.
    Log(SJ("ビデオメモリ") + utility::FormatString("::%lldMB", megabytes));
  }
  LogProcessor(machine.cpu);
  LogDisplay(display, result);
  Log(SJ("-----------------------------------------------------------------"));
  Log(SJ("----------------------サウンド能力調査---------------------------"));
  // With no sound device the sound section holds only its rule lines.
  if (sound) LogSound(*sound);
  Log(SJ("--------------------------------------------------------------------"));
  return result;
}

SurveyResult SurveySystem(SDL_Renderer* renderer, const DeviceLimits& limits, const SoundInfo* sound) {
  SurveyResult result = WriteSurvey(ReadMachineInfo(), ReadDisplayInfo(renderer, limits), sound);
  // Inhibits the screen saver for this process only; SDL lets it go when video shuts down.
  SDL_DisableScreenSaver();
  return result;
}

}  // namespace platform
