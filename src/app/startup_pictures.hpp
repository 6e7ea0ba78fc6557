// The pictures the start-up scene shows: every "sprite" named in the first
// scene of the build list and in the templates it places, as files of the
// art folders. A hint for decoding ahead; anything unreadable is skipped
// here and reported by the real load.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::app {

std::vector<std::filesystem::path> startupPictures(const std::filesystem::path& dataDir,
                                                   const std::vector<std::filesystem::path>& artFolders);

} // namespace platform::app
