#pragma once
// Stand-in for the settings file until its reader and writer are built.

namespace app {

// Reads "global.dat" into the application; true when the whole file was read.
bool LoadGlobalSettings();
// Writes "global.dat" from the application's current settings.
void SaveGlobalSettings();

}  // namespace app
