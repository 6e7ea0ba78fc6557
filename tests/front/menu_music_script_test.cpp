// The main scene's music through the built `pizza`:
// tests/scripts/front/menu_music.txt on a fresh store and on one whose music
// switch is saved off. The menu music plays and loops either way, and the
// gameplay music is stopped straight away rather than faded.
#include "support/pizza_run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using pizza_test::slurp;

json sourceOf(const json& printed) {
    for (const json& c : printed["components"])
        if (c["type"] == "AudioSource") return c;
    ADD_FAILURE() << "no audio source on " << printed["path"];
    return json::object();
}

struct Store {
    const char* name;
    const char* prefs; // empty: a fresh store
};

class MenuMusic : public ::testing::TestWithParam<Store> {};

TEST_P(MenuMusic, PlaysAndLoopsWhileTheGameplayMusicStopsAtOnce) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    const fs::path dir = fs::temp_directory_path() /
                         ("pizza-music-" + std::string(GetParam().name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (*GetParam().prefs) std::ofstream(dir / "prefs.json") << GetParam().prefs;
    pizza_test::Outcome ran = pizza_test::runGameScript(dir, "front/menu_music.txt");
    ASSERT_EQ(ran.code, 0) << slurp(dir / "stderr.txt");
    const std::vector<json> printed = pizza_test::printedJson(ran.out);
    ASSERT_EQ(printed.size(), 2u);

    const json menu = sourceOf(printed[0]);
    EXPECT_TRUE(menu["isPlaying"]);
    EXPECT_TRUE(menu["loop"]);
    const json gameplay = sourceOf(printed[1]);
    EXPECT_FALSE(gameplay["isPlaying"]);
    EXPECT_NEAR(gameplay["volume"].get<double>(), 0.6, 1e-6); // no fade ran on it
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Front, MenuMusic,
                         ::testing::Values(Store{"Fresh", ""},
                                           Store{"MusicSavedOff",
                                                 R"({"ints": {"SoundOn": 1, "MusicOn": 0}})"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
