// "global.dat" applied to the game: read at start-up into the application
// (the variables kept back, the volumes, the story scene's settings, the pad
// bindings, the start sheet) and written back at exit, which must read again.
#include <cstdlib>
#include <fstream>

#include "app/application.h"
#include "app/global_settings.h"
#include "app/settings_file.h"
#include "engine/platform/files.h"
#include "engine/platform/replacing_write.h"
#include "fuzz/fuzz_support.h"

namespace {

// The real disk steps but the sync: the fuzzer writes the file once per input.
class UnsyncedSteps final : public platform::ReplacingWriteSteps {
public:
  bool Sync(int) override { return true; }
};

app::Application& FuzzApplication() {
  static app::Application* application = [] {
    fuzzing::QuietBoxes();
    static UnsyncedSteps steps;
    platform::SetReplacingWriteSteps(&steps);
    auto* made = new app::Application();  // lives as long as the process
    app::SetApplication(made);
    made->RecreateAdvScene();
    return made;
  }();
  return *application;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzApplication();
  const fuzzing::WorkIn workIn(fuzzing::ScratchFolder("settings"));
  std::ofstream("global.dat", std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!app::LoadGlobalSettings()) return 0;
  if (!app::SaveGlobalSettings()) std::abort();
  // What the game writes, it reads back whole.
  const auto written = platform::ReadWholeFile("global.dat");
  app::GlobalSettingsUpdate update;
  if (!written ||
      !app::ParseGlobalSettings(std::string_view(reinterpret_cast<const char*>(written->data()), written->size()), update)) {
    std::abort();
  }
  return 0;
}
