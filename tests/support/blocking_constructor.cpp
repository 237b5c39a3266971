// A library whose constructor never returns while a test needs it held:
// loading it holds the calling thread inside the dynamic loader, with the
// loader's lock, as a library that waits for a device or a server at load
// does. It writes one byte to the descriptor named by
// BLOCKING_CONSTRUCTOR_FD once it holds, and ends the process with code 91
// after a minute (whatever was to end it did not).
#include <unistd.h>

#include <cstdlib>

namespace {

[[gnu::constructor]] void HoldTheLoader() {
  if (const char* fd = std::getenv("BLOCKING_CONSTRUCTOR_FD")) {
    const char byte = 'h';
    (void)!write(std::atoi(fd), &byte, 1);
  }
  sleep(60);
  const char line[] = "the library's constructor was held for a minute: nothing ended the process\n";
  (void)!write(STDERR_FILENO, line, sizeof line - 1);
  _exit(91);
}

}  // namespace
