#pragma once
// Termination requests. SIGTERM, SIGINT and SIGHUP come from a session or a
// terminal that cannot answer a box: they end the game in order (settings
// written, exit code 0) without the close question. The window's event pump
// takes the request on the main thread; before the pump runs (during
// start-up) the request waits for it, and the run watch (run_watch.h) ends
// the game if it waits too long.
namespace platform {

// Routes SIGTERM, SIGINT and SIGHUP to PostTerminationRequest for the rest
// of the process, and ignores SIGXFSZ so that a write past the file-size
// limit fails instead of ending the process. A process forked from this one
// takes these signals' default action and ends with it
// (EndForkedChildrenWithTheirParent). Call first thing in main, before any
// other thread starts.
void InstallTerminationSignals();
// Asks for the orderly end. Safe from a signal handler and from any thread.
void PostTerminationRequest();
// Takes (and clears) a pending request; true when one was posted.
bool TakeTerminationRequest();
// True while a request waits to be taken (a box open meanwhile closes with its default answer).
bool HasTerminationRequest();
// An eventfd that becomes readable with each request (for a thread that
// waits on requests with poll; reading it only clears the wake-up, never the
// request). Made on first use, kept for the process's life; -1 when it
// cannot be made.
int TerminationWakeFd();

}  // namespace platform
