// The game's built data with the main scene swapped for a fixture of one
// forward button, so station scripts reach the dough station at once: every
// other file is a link to the build's own.
#pragma once

#include <filesystem>

namespace dough_test {

// Makes `dir`/data and returns it.
inline std::filesystem::path stationData(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(PIZZA_BINARY_DIR) / "data";
    const fs::path data = dir / "data";
    fs::create_directories(data / "scenes");
    for (auto& e : fs::directory_iterator(built))
        if (e.path().filename() != "scenes") fs::create_symlink(e.path(), data / e.path().filename());
    for (auto& e : fs::directory_iterator(built / "scenes"))
        if (e.path().filename() != "MainScene.json")
            fs::create_symlink(e.path(), data / "scenes" / e.path().filename());
    fs::copy_file(fs::path(PIZZA_SOURCE_DIR) / "tests/stations/dough/fixture/MainScene.json",
                  data / "scenes/MainScene.json");
    return data;
}

} // namespace dough_test
