// The settings file "global.dat": reading, and writing back what was read.
#include "app/global_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::GlobalSettingsUpdate update;
  if (!app::ParseGlobalSettings(fuzzing::Text(data, size), update)) return 0;
  app::GlobalSettings settings;
  settings.variables = update.variables;
  if (update.startSheet) settings.startSheet = *update.startSheet;
  (void)app::FormatGlobalSettings(settings);
  return 0;
}
