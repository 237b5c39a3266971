// The machine half of the survey: operating system, processor, memory.
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/codepage.h"
#include "engine/platform/system_survey.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform {
namespace {

constexpr size_t kOsNameLimit = 255;  // the name fits a 256-byte text with its terminator
constexpr size_t kOsReleaseLimit = 64 * 1024;

// The value of `key` in os-release text (KEY=value lines, the value maybe
// quoted with backslash escapes); empty when absent.
std::string OsReleaseValue(std::string_view text, std::string_view key) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') continue;
    std::string_view raw = line.substr(key.size() + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    std::string value;
    char quote = 0;
    if (!raw.empty() && (raw.front() == '"' || raw.front() == '\'')) {
      quote = raw.front();
      raw.remove_prefix(1);
    }
    for (size_t i = 0; i < raw.size(); ++i) {
      char c = raw[i];
      if (quote && c == quote) break;
      if (c == '\\' && quote != '\'' && i + 1 < raw.size()) c = raw[++i];
      // Control bytes would break the log line.
      if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) value += c;
    }
    return value;
  }
  return {};
}

std::string ArchitectureText(const std::string& machine) {
  if (machine == "x86_64" || machine == "aarch64" || machine == "ppc64le" || machine == "riscv64" ||
      machine == "s390x") {
    return ", 64-bit";
  }
  if (machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686" ||
      machine.rfind("armv", 0) == 0) {
    return ", 32-bit";
  }
  return machine.empty() ? std::string() : ", " + machine;
}

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
std::string CutUtf8(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// The same for CP932: walks whole characters (a lead byte takes its trail byte along).
std::string CutCp932(const std::string& text, size_t limit) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t width = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ? 2 : 1;
    if (i + width > limit || i + width > text.size()) break;
    i += width;
  }
  return text.substr(0, i);
}

// Up to `limit` bytes of a host file (sysfs and /etc files report no true size); absent when it cannot be read.
std::optional<std::string> ReadHostFile(const char* path, size_t limit) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return std::nullopt;
  std::string text(limit, '\0');
  size_t got = std::fread(text.data(), 1, limit, file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  text.resize(got);
  return text;
}

CpuInfo ReadCpu() {
  CpuInfo cpu;
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid_max(0, nullptr) == 0) return cpu;  // also tests the ID flag on 32-bit processors
  cpu.hasCpuid = true;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx)) cpu.features = edx;
  if (static_cast<unsigned>(__get_cpuid_max(0x80000000u, nullptr)) >= 0x80000004u) {
    char brand[49] = {};
    for (unsigned leaf = 0; leaf < 3; ++leaf) {
      unsigned regs[4] = {};
      __get_cpuid(0x80000002u + leaf, &regs[0], &regs[1], &regs[2], &regs[3]);
      std::memcpy(brand + leaf * 16, regs, sizeof regs);
    }
    cpu.brand.assign(brand, std::strlen(brand));
  }
#endif
  return cpu;
}

std::optional<MemoryInfo> ReadMemory() {
  struct sysinfo info {};
  if (sysinfo(&info) != 0) return std::nullopt;
  uint64_t unit = info.mem_unit ? info.mem_unit : 1;
  return MemoryInfo{uint64_t{info.totalram} * unit, uint64_t{info.freeram} * unit};
}

// The video memory of the first card whose driver reports it (amdgpu does).
std::optional<int64_t> ReadVideoMemory() {
  for (int card = 0; card < 8; ++card) {
    std::string path = "/sys/class/drm/card" + std::to_string(card) + "/device/mem_info_vram_total";
    auto read = ReadHostFile(path.c_str(), 32);
    if (!read || read->empty()) continue;
    const std::string& text = *read;
    char* end = nullptr;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (end == text.c_str() || value == 0 || value > static_cast<unsigned long long>(INT64_MAX)) continue;
    return static_cast<int64_t>(value);
  }
  return std::nullopt;
}

std::string ReadOsRelease() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    if (auto text = ReadHostFile(path, kOsReleaseLimit)) return *text;
  }
  return {};
}

}  // namespace

std::optional<std::string> DescribeOperatingSystem(std::string_view osRelease, const KernelIdentity& kernel) {
  if (kernel.sysname.empty()) return std::nullopt;
  std::string name = OsReleaseValue(osRelease, "PRETTY_NAME");
  if (name.empty()) name = OsReleaseValue(osRelease, "NAME");
  if (name.empty()) name = kernel.sysname;
  name += ArchitectureText(kernel.machine);
  name += " (" + kernel.sysname;
  if (!kernel.release.empty()) name += " " + kernel.release;
  name += ")";
  // os-release is UTF-8; the log is CP932.
  return CutCp932(Utf8ToCp932(CutUtf8(name, 4 * kOsNameLimit)), kOsNameLimit);
}

MachineInfo ReadMachineInfo() {
  MachineInfo machine;
  struct utsname names {};
  if (uname(&names) == 0) {
    KernelIdentity kernel{names.sysname, names.release, names.machine};
    machine.osName = DescribeOperatingSystem(ReadOsRelease(), kernel);
    machine.osMajorVersion = std::atoi(names.release);
  }
  machine.cpu = ReadCpu();
  machine.memory = ReadMemory();
  machine.videoMemoryBytes = ReadVideoMemory();
  return machine;
}

}  // namespace platform
