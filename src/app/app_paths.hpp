// Where the program finds its data and keeps the player's progress by
// default, and where the window program keeps its log; all can be
// overridden on the command line.
#pragma once

#include <string>

namespace platform::app {

// The user's data folder for this game (SDL's preference path) + "prefs.json";
// "prefs.json" in the working folder when SDL cannot give one.
std::string defaultPrefsPath();

// The window program's debug log: "pizza.log" in the folder of the store
// at `prefsPath`, so a player's log sits with their progress.
std::string logPathBeside(const std::string& prefsPath);

// The data/ folder next to the program; data/ in the working folder if
// there is none there.
std::string defaultDataDir();

} // namespace platform::app
