// The pictures a scene shows: every "sprite" named in a scene of the build
// list and in the templates it places. A hint for decoding ahead (the
// start-up scene while the window opens, the next scene while the curtain
// is closed); anything unreadable is skipped here and reported by the real
// load.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform::app {

// The names, in name order; none for an index the build list does not have.
std::vector<std::string> scenePictureNames(const std::filesystem::path& dataDir, int buildIndex);
// Those names as files of the art folders (the first that has each).
std::vector<std::filesystem::path> pictureFiles(const std::vector<std::string>& names,
                                                const std::vector<std::filesystem::path>& artFolders);
// The first scene's pictures as files.
std::vector<std::filesystem::path> startupPictures(const std::filesystem::path& dataDir,
                                                   const std::vector<std::filesystem::path>& artFolders);

} // namespace platform::app
