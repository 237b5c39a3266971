#pragma once
// "global.dat" for the running application: reading applies the file to the
// members that exist at start-up; writing gathers the current settings.
namespace app {

// Reads "global.dat" into the application; true when the whole file was read.
bool LoadGlobalSettings();
// Writes "global.dat" from the application's current settings.
bool SaveGlobalSettings();

}  // namespace app
