/*
 * Builds default locations from the folders SDL reports, with names relative to the working folder
 * as the fallback.
 */
#include "app/app_paths.hpp"

#include <SDL.h>

#include <filesystem>

namespace platform::app {

std::string defaultPrefsPath() {
    char* dir = SDL_GetPrefPath("studio", "pizza");
    if (!dir) return "prefs.json";
    std::string path = std::string(dir) + "prefs.json";
    // SDL allocated this string, so it goes back through SDL_free, after its text has been copied
    // into path.
    SDL_free(dir);
    return path;
}

std::string logPathBeside(const std::string& prefsPath) {
    return (std::filesystem::path(prefsPath).parent_path() / "pizza.log").string();
}

std::string defaultDataDir() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path next = std::filesystem::path(base) / "data";
        SDL_free(base);
        std::error_code ec;
        // With ec given, a failed lookup counts as no folder instead of throwing.
        if (std::filesystem::is_directory(next, ec)) return next.string();
    }
    return "data";
}

} // namespace platform::app
