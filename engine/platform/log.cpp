#include "engine/platform/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/abrupt_end.h"
#include "engine/platform/files.h"

namespace platform {
namespace {

std::mutex logMutex;
std::string logPath;
bool loggingOn = false;
std::time_t (*timeSource)() = nullptr;

// What an abrupt line needs, made ready by OpenLog.
struct AbruptLog {
  std::string hostPath;
};
EndPreparation<AbruptLog> abruptLog;
// Taken by the abrupt end at its first line (only its thread reads it).
std::atomic<AbruptLog*> takenLog{nullptr};
// Seconds east of UTC in the last line's local time.
std::atomic<long> utcOffset{0};

// "YYYY/MM/DD hh:mm:ss " (the year at least four digits wide), without
// stdio or the locale.
constexpr size_t kStampSize = 32;
size_t FormatStamp(const std::tm& t, char (&out)[kStampSize]) {
  char* p = out;
  const auto put = [&p](long value, int width) {
    char digits[20];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && n < 20);
    for (int i = n; i < width; ++i) *p++ = '0';
    while (n > 0) *p++ = digits[--n];
  };
  put(t.tm_year + 1900L, 4);
  *p++ = '/';
  put(t.tm_mon + 1, 2);
  *p++ = '/';
  put(t.tm_mday, 2);
  *p++ = ' ';
  put(t.tm_hour, 2);
  *p++ = ':';
  put(t.tm_min, 2);
  *p++ = ':';
  put(t.tm_sec, 2);
  *p++ = ' ';
  return static_cast<size_t>(p - out);
}

// The local time of `now` with the offset the last line used: calendar
// arithmetic only (days to a civil date, proleptic Gregorian).
std::tm LocalTimeAtLastOffset(std::time_t now) {
  const long long local = static_cast<long long>(now) + utcOffset.load(std::memory_order_relaxed);
  long long days = local / 86400;
  long long seconds = local % 86400;
  if (seconds < 0) {
    seconds += 86400;
    --days;
  }
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
  std::tm t{};
  t.tm_mday = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  t.tm_mon = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 2 : monthFromMarch - 10);
  t.tm_year = static_cast<int>(yearOfEra + era * 400 + (t.tm_mon <= 1 ? 1 : 0) - 1900);
  t.tm_hour = static_cast<int>(seconds / 3600);
  t.tm_min = static_cast<int>(seconds / 60 % 60);
  t.tm_sec = static_cast<int>(seconds % 60);
  return t;
}

std::tm LocalTime(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  utcOffset.store(local.tm_gmtoff, std::memory_order_relaxed);
  return local;
}

}  // namespace

void OpenLog(std::string_view cp932Path) {
  std::lock_guard lock(logMutex);
  RemoveFile(cp932Path);
  logPath.assign(cp932Path);
  loggingOn = true;
  LocalTime(std::time(nullptr));
  abruptLog.Replace(std::make_unique<AbruptLog>(AbruptLog{ResolvePath(cp932Path)}));
}

void WriteLog(std::string_view text) {
  std::lock_guard lock(logMutex);
  if (!loggingOn) return;
  char stamp[kStampSize];
  std::string line(stamp, FormatStamp(LocalTime(timeSource ? timeSource() : std::time(nullptr)), stamp));
  line.append(text);
  line += '\n';
  AppendToFile(logPath, ToCrLf(line));
}

void WriteLogAbruptly(std::string_view text) {
  AbruptLog* log = takenLog.load(std::memory_order_relaxed);
  if (!log) {
    log = abruptLog.Take();
    if (!log) return;
    takenLog.store(log, std::memory_order_relaxed);
  }
  const int fd = ::open(log->hostPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return;
  char stamp[kStampSize];
  WriteParts(fd, {std::string_view(stamp, FormatStamp(LocalTimeAtLastOffset(std::time(nullptr)), stamp)), text,
                  "\r\n"});
  ::close(fd);
}

void SayAbruptly(std::string_view text) {
  WriteLogAbruptly(text);
  SayOnStandardError(text);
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
