#pragma once
// The system survey: a description of the machine (operating system,
// processor, memory, display adapter, texture support, sound figures)
// written to the log once at start-up, and the device limits that texture
// tiling and the glyph textures read afterwards. A figure the machine cannot
// give leaves its line out; nothing here stops the start-up.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/render_device.h"

struct SDL_Renderer;

namespace platform {

// CPUID feature bits of leaf 1 (EDX).
constexpr uint32_t kCpuMmx = 1u << 23;
constexpr uint32_t kCpuSse = 1u << 25;
constexpr uint32_t kCpuSse2 = 1u << 26;

struct CpuInfo {
  bool hasCpuid = false;
  uint32_t features = 0;  // leaf 1, EDX
  std::string brand;      // the brand string as read (up to 48 bytes); empty when there is none
};

struct MemoryInfo {
  uint64_t totalBytes = 0;
  uint64_t availableBytes = 0;
};

// The parts of uname(2) the survey names.
struct KernelIdentity {
  std::string sysname;  // "Linux"
  std::string release;  // "6.1.0-18-amd64"
  std::string machine;  // "x86_64"
};

struct MachineInfo {
  std::optional<std::string> osName;  // CP932, at most 255 bytes; absent: the system cannot be named
  int osMajorVersion = 0;             // the kernel's major version; 0 when unknown
  CpuInfo cpu;
  std::optional<MemoryInfo> memory;
  std::optional<int64_t> videoMemoryBytes;
};

// Texture formats, in the order the survey reports them (the index into renderTargetFormats).
enum class TextureFormatIndex : int { kX8R8G8B8, kA8R8G8B8, kX1R5G5B5, kA1R5G5B5, kR5G6B5, kA4R4G4B4, kCount };
inline constexpr int kTextureFormatCount = static_cast<int>(TextureFormatIndex::kCount);

struct DisplayInfo {
  std::optional<std::string> adapter;  // CP932; absent when the renderer cannot say
  bool hardware = false;               // an accelerated renderer is in use
  bool software = false;               // a software renderer is available
  std::array<bool, kTextureFormatCount> renderTargetFormats{};
  bool dynamicTextures = false;        // textures can be rewritten every frame
  bool squareOnly = false;             // textures must be square
  DeviceLimits limits;                 // a 0 maximum means no limit
};

// The sound device's figures, as the mixer gives them; an absent one leaves its line out.
struct SoundInfo {
  std::optional<bool> certified;
  std::optional<bool> emulatedDriver;
  std::optional<bool> primary16Bit;
  std::optional<bool> primary8Bit;
  std::optional<bool> secondary16Bit;
  std::optional<bool> secondaryStereo;
  std::optional<bool> primaryMono;
  std::optional<bool> primaryStereo;
  std::optional<bool> secondaryMono;
  std::optional<int> minSampleRate;  // Hz
  std::optional<int> maxSampleRate;  // Hz
  std::optional<int> maxStaticBuffers;
  std::optional<int> maxStreamingBuffers;
  std::optional<int> max3DBuffers;
  std::optional<int> freeStaticBuffers;
  std::optional<int> freeMemoryBytes;
};

// What the survey leaves for the graphics singleton.
struct SurveyResult {
  int osMajorVersion = 0;
  int maxTextureWidth = 0;   // pixels; 0: no limit
  int maxTextureHeight = 0;  // pixels; 0: no limit
  bool nonPow2Textures = true;
  bool dynamicTextures = false;  // always false: textures are written through their CPU copy
};

// The operating system's name from os-release text and uname, bounded to 255
// bytes of CP932; absent without a kernel name.
std::optional<std::string> DescribeOperatingSystem(std::string_view osRelease, const KernelIdentity& kernel);

// Reads uname, /etc/os-release, CPUID, sysinfo and the first graphics card's video memory.
MachineInfo ReadMachineInfo();
// Reads the renderer's info (null: no renderer; only `limits` are known).
DisplayInfo ReadDisplayInfo(SDL_Renderer* renderer, const DeviceLimits& limits);

// Writes the survey's lines to the log in order, shows the square-texture
// warning when it applies, and answers the recorded fields. `sound` null:
// no sound device, no sound figures.
SurveyResult WriteSurvey(const MachineInfo& machine, const DisplayInfo& display, const SoundInfo* sound);

// The whole survey: reads the machine and the renderer, writes the log and
// switches the screen saver off for this process while it runs (the
// system's own setting is not touched). Needs SDL's video subsystem for the
// screen saver. `limits` are the drawing device's (RenderDevice::Limits).
SurveyResult SurveySystem(SDL_Renderer* renderer, const DeviceLimits& limits, const SoundInfo* sound);

}  // namespace platform
