// A data folder for scripts that play one known order: the built game's data
// linked in, with the bake station's fixture catalogue of orders (a sauced
// classic circle, baked light, with basil) in place of the shipped one.
#pragma once

#include <filesystem>

namespace pizza_test {

inline std::filesystem::path oneOrderData(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(PIZZA_BINARY_DIR) / "data";
    const fs::path data = dir / "data";
    fs::create_directories(data / "catalogues");
    for (auto& e : fs::directory_iterator(built))
        if (e.path().filename() != "catalogues") fs::create_symlink(e.path(), data / e.path().filename());
    for (auto& e : fs::directory_iterator(built / "catalogues"))
        if (e.path().filename() != "OrdersCombinations.json")
            fs::create_symlink(e.path(), data / "catalogues" / e.path().filename());
    fs::copy_file(fs::path(PIZZA_SOURCE_DIR) / "tests/stations/bake/fixture/OrdersCombinations.json",
                  data / "catalogues/OrdersCombinations.json");
    return data;
}

} // namespace pizza_test
