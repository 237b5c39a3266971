// Entry of the game: one instance per user, then the application's run.
#include <cstdio>
#include <memory>
#include <string>

#include "app/application.h"
#include "engine/platform/codepage.h"
#include "engine/platform/message_box.h"
#include "engine/platform/run_watch.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/termination.h"
#include "engine/platform/window_message_box.h"

namespace {

// SIGTERM, SIGINT and SIGHUP end the game in order from the program's first
// instruction on: this runs before the static initialisers, which convert
// text and take a while.
void InstallSignalsFirst(int, char**, char**) { platform::InstallTerminationSignals(); }
[[gnu::used, gnu::section(".preinit_array")]] void (*const installSignalsFirst)(int, char**, char**) =
    &InstallSignalsFirst;

// What a second start says, true to the running copy's answer.
const char* AlreadyRunningLine(platform::SingleInstance::Outcome outcome) {
  switch (outcome) {
    case platform::SingleInstance::Outcome::Raised:
      return "Another copy of the game is already running: its window was brought to the front\n";
    case platform::SingleInstance::Outcome::RunningWithoutWindow:
      return "Another copy of the game is already running, without a window: "
             "end it with Ctrl+C in its terminal, or kill, and start the game again\n";
    case platform::SingleInstance::Outcome::NotShownYet:
      return "Another copy of the game is already running: it asked for its window to be shown, "
             "but the window manager has not shown it yet\n";
    default:
      return "Another copy of the game is already running but did not answer (it is still starting, or busy): "
             "it was asked to bring its window to the front once it can\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A termination request or a lost display that the main thread cannot
  // take (held inside a library), and an end that it cannot finish, still
  // end the game.
  platform::RunWatch runWatch;
  platform::SingleInstance::Outcome outcome;
  std::unique_ptr<platform::SingleInstance> instance = platform::SingleInstance::Acquire("Orvane's Lumeweave", outcome);
  if (outcome != platform::SingleInstance::Outcome::First) {
    // Without this line a start from a terminal would seem to do nothing.
    std::fputs(AlreadyRunningLine(outcome), stderr);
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
