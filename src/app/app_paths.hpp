// Where the program finds its data and keeps the player's progress by
// default; both can be overridden on the command line.
#pragma once

#include <string>

namespace platform::app {

// The user's data folder for this game (SDL's preference path) + "prefs.json";
// "prefs.json" in the working folder when SDL cannot give one.
std::string defaultPrefsPath();

// The data/ folder next to the program; data/ in the working folder if
// there is none there.
std::string defaultDataDir();

} // namespace platform::app
