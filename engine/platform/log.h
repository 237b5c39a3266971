#pragma once
// The run's log. Each line is "YYYY/MM/DD hh:mm:ss text" in local time,
// appended by opening and closing the file, CR LF on disk. Text is CP932.
#include <ctime>
#include <string_view>

namespace platform {

// Deletes the file at `cp932Path` and starts logging to it.
void OpenLog(std::string_view cp932Path);
// Appends one line; nothing happens before OpenLog or when the file cannot be opened.
void WriteLog(std::string_view text);
// A line for the player on standard error that the log keeps too.
void SayAndLog(std::string_view text);
// For an abrupt end only (abrupt_end.h), after its claim: appends one line
// with system calls alone, to the file OpenLog made ready (its host path),
// stamped with the system's clock in the local time of the last line
// WriteLog stamped (asking the time zone would take its lock). Nothing
// before OpenLog.
void WriteLogAbruptly(std::string_view text);
// The same line in the log (WriteLogAbruptly) and on standard error
// (abrupt_end.h, SayOnStandardError): an abrupt end's line.
void SayAbruptly(std::string_view text);
// Ends logging at exit. No file stays open between lines, so this releases
// nothing and later lines are still appended.
void CloseLog();
// Replaces the wall clock the time stamps of WriteLog read (nullptr: the
// system's); for tests.
void SetLogTimeSource(std::time_t (*source)());

}  // namespace platform
