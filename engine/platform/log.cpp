#include "engine/platform/log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "engine/platform/files.h"

namespace platform {
namespace {

std::mutex logMutex;
std::string logPath;
bool loggingOn = false;
std::time_t (*timeSource)() = nullptr;

}  // namespace

void OpenLog(std::string_view cp932Path) {
  std::lock_guard lock(logMutex);
  RemoveFile(cp932Path);
  logPath.assign(cp932Path);
  loggingOn = true;
}

void WriteLog(std::string_view text) {
  std::lock_guard lock(logMutex);
  if (!loggingOn) return;
  std::time_t now = timeSource ? timeSource() : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%4d/%02d/%02d %02d:%02d:%02d ", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string line = stamp;
  line.append(text);
  line += '\n';
  AppendToFile(logPath, ToCrLf(line));
}

void SayAndLog(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  WriteLog(text);
}

void SetLogTimeSource(std::time_t (*source)()) {
  std::lock_guard lock(logMutex);
  timeSource = source;
}

// Every line closes its file at once, so there is nothing to release; lines
// written after this (destructors at exit) still reach the log.
void CloseLog() {}

}  // namespace platform
