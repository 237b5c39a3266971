// Entry of the game: one instance per user, then the application's run.
#include <cstdio>
#include <memory>
#include <string>

#include "app/application.h"
#include "engine/platform/codepage.h"
#include "engine/platform/message_box.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/startup_watch.h"
#include "engine/platform/termination.h"
#include "engine/platform/window_message_box.h"

namespace {

// SIGTERM, SIGINT and SIGHUP end the game in order from the program's first
// instruction on: this runs before the static initialisers, which convert
// text and take a while.
void InstallSignalsFirst(int, char**, char**) { platform::InstallTerminationSignals(); }
[[gnu::used, gnu::section(".preinit_array")]] void (*const installSignalsFirst)(int, char**, char**) =
    &InstallSignalsFirst;

}  // namespace

int main(int argc, char** argv) {
  // Until the main loop runs, a termination request or a lost display that
  // the main thread cannot take (held inside a library) still ends the game.
  platform::StartupWatch startupWatch;
  platform::SingleInstance::Outcome outcome;
  std::unique_ptr<platform::SingleInstance> instance = platform::SingleInstance::Acquire("Orvane's Lumeweave", outcome);
  if (outcome == platform::SingleInstance::Outcome::AlreadyRunning) {
    // The first one comes to the front; without this line a start from a terminal would seem to do nothing.
    std::fputs("Another copy of the game is already running: its window was brought to the front\n", stderr);
    return 0;
  }
  platform::SetSingleInstance(instance.get());

  platform::WindowMessageBox messageBoxes;
  platform::SetMessageBoxService(&messageBoxes);

  auto application = std::make_unique<app::Application>();
  app::SetApplication(application.get());
  // A box answers to the pad buttons the player bound to decide and cancel.
  messageBoxes.SetPadButtonSource([input = &application->GetDirectInput()] {
    return platform::PadAnswerButtons{input->GetButton(platform::kButtonX).GetPadButton(),
                                      input->GetButton(platform::kButtonZ).GetPadButton()};
  });
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  if (!commandLine.empty()) app::CommandLine() = utility::String::FromBytes(platform::Utf8ToCp932(commandLine));

  int exitCode = application->Run();
  app::SetApplication(nullptr);
  messageBoxes.SetPadButtonSource(nullptr);
  application.reset();
  platform::SetMessageBoxService(nullptr);
  platform::SetSingleInstance(nullptr);
  return exitCode;
}
