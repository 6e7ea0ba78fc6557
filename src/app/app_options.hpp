// The command line of `pizza`: which program runs (window or headless), the
// screen size, where the prefs, log and data live, and what the stand-in
// host answers. Parsing is pure so the tests can feed it argument lists.
#pragma once

#include "platform/host/sim_screen.hpp"

#include <optional>
#include <string>
#include <vector>

namespace platform::app {

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

inline constexpr ScreenSize windowDefaultSize{540, 960};
inline constexpr ScreenSize headlessDefaultSize{1080, 1920};

// `--script -`: the script comes on standard input, line by line.
inline constexpr const char* kScriptFromInput = "-";

struct AppOptions {
    bool headless = false; // also implied by --script and --first-frame
    std::optional<std::string> script;
    std::optional<float> seconds; // headless without a script: 5 when not given
    int fps = 60;
    std::optional<ScreenSize> size; // default depends on the program
    std::optional<std::string> prefsPath;
    HostRegion region = HostRegion::CN;
    bool regionGiven = false;         // --region also makes the build domestic or export
    std::optional<int> adLevel = 3;   // nullopt: the host cannot answer
    std::optional<bool> youngPlayers; // nullopt: as the build's data says
    std::optional<std::string> logFile;
    std::optional<std::string> dataDir;
    bool noLog = false;
    bool verbose = false;                  // the window's debug log also to stderr
    bool testClasses = false;              // registers the runner's own fixture classes
    bool firstFrame = false;               // draw and present one frame, then exit (start-up timing)
    bool window = false;                   // --script or --first-frame in the window instead of headless
    std::optional<std::string> frameTimes; // each frame's cost written to this file
    std::optional<int> scenePictures;      // print the picture files of this scene, then exit
    bool help = false;

    ScreenSize screenSize() const {
        return size.value_or(headless ? headlessDefaultSize : windowDefaultSize);
    }
    float headlessSeconds() const { return seconds.value_or(5.0f); }
};

struct ParsedOptions {
    std::optional<AppOptions> options; // empty when the line was wrong
    std::string error;                 // what was wrong, for the usage message
};

// Arguments without the program name.
ParsedOptions parseAppOptions(const std::vector<std::string>& args);

std::string usageText();

} // namespace platform::app
