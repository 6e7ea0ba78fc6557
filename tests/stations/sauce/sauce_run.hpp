// Plays a script on the built `pizza` with the game's built data, the main
// scene swapped for a fixture whose forward button opens "MakeSauce", and
// hands back the printed objects and the log.
#pragma once

#include "support/pizza_run.hpp"
#include "support/printed_object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace sauce_run {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test a data folder of its own, runs the program on it and returns what it printed.
// SetUp builds the folder from links to the built data, play() runs one script and fills an
// Outcome, and TearDown deletes it all. Tests check the exit code first, then read the printed
// objects by index with the small helpers below.
struct Outcome {
    int code = -1;
    std::vector<json> prints; // every JSON line of stdout, in order
    // The program's stderr; the JSON comes from stdout.
    std::string log;
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(log);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
    // Lines equal to `line`.
    std::size_t count(const std::string& line) const {
        // Whole lines only: "Click cut" does not count towards "Cut".
        std::size_t n = 0;
        for (auto& l : lines())
            n += l == line;
        return n;
    }
};

inline json component(const json& printed, const std::string& type) {
    return pizza_test::componentOf(printed, type);
}
inline float x(const json& printed) {
    // A missing position throws and fails the test instead of reading as 0.
    return printed.at("position").at(0).get<float>();
}
inline float y(const json& printed) {
    return printed.at("position").at(1).get<float>();
}
inline bool near(float a, float b) {
    return std::abs(a - b) < 1e-3f;
}

class SauceStation : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running side by side apart.
        dir = fs::temp_directory_path() / ("pizza-sauce-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        const fs::path built = fs::path(PIZZA_BINARY_DIR) / "data";
        data = dir / "data";
        fs::create_directories(data / "scenes");
        // The scenes folder is made for real, not linked, because one file in it differs.
        for (auto& e : fs::directory_iterator(built))
            if (e.path().filename() != "scenes") fs::create_symlink(e.path(), data / e.path().filename());
        for (auto& e : fs::directory_iterator(built / "scenes"))
            if (e.path().filename() != "MainScene.json")
                fs::create_symlink(e.path(), data / "scenes" / e.path().filename());
        // The copy fails if the target exists, so the loop above must leave this name out.
        fs::copy_file(fs::path(PIZZA_SOURCE_DIR) / "tests/stations/sauce/fixture/MainScene.json",
                      data / "scenes/MainScene.json");
    }
    // Removes the links, not the built data they point to.
    void TearDown() override { fs::remove_all(dir); }

    // A script of tests/scripts/sauce/, or any file given by its full path.
    Outcome play(const std::string& script, const std::string& size = "1080x1920", bool gameData = false) {
        const fs::path prefs = dir / "prefs.json";
        // A second play() in the same test must not start from the first one's saved preferences.
        fs::remove(prefs);
        const std::string path =
            script.front() == '/' ? script : std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/sauce/" + script;
        // With gameData the source tree's data is used, and the swapped main scene is bypassed.
        std::vector<std::string> args{"--script", path,
                                      "--data",   gameData ? std::string(PIZZA_SOURCE_DIR) + "/data" : data.string(),
                                      "--prefs",  prefs.string(),
                                      "--size",   size};
        pizza_test::Outcome ran = pizza_test::runPizza(dir, args);
        Outcome r;
        r.code = ran.code;
        r.prints = pizza_test::printedJson(ran.out);
        r.log = ran.err;
        return r;
    }

    fs::path dir, data;
};

} // namespace sauce_run
