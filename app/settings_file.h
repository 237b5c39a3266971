#pragma once
// "global.dat" for the running application: reading applies the file to the
// members that exist at start-up; writing gathers the current settings.
#include <vector>

#include "app/global_settings.h"

namespace app {

// The global script variables read from "global.dat" that the scenario
// player did not take (today's player holds none), in file order; a name
// read again keeps its place and takes the later value. Only the first 64 KiB
// of such lines are kept; the rest are dropped with a log line. Written back at exit
// after the player's own, so a run never drops them. Emptied by each
// LoadGlobalSettings; the scenario player takes them over once it holds
// variables of its own.
std::vector<GlobalVariable>& KeptGlobalVariables();

// Reads "global.dat" into the application; true when the whole file was read.
bool LoadGlobalSettings();
// Writes "global.dat" from the application's current settings.
bool SaveGlobalSettings();
// The application's current settings, as SaveGlobalSettings writes them.
GlobalSettings CurrentGlobalSettings();
// The same into `settings`, reusing its storage: once it has held them,
// gathering settings that did not change allocates nothing.
void GatherGlobalSettings(GlobalSettings& settings);

}  // namespace app
