// Plays a script of tests/scripts/dough/ on the built `pizza` with the
// game's data, the main scene replaced by the station fixture's forward
// button, and hands back the printed objects and the log.
#pragma once

#include "station_data.hpp"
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

namespace dough_run {

namespace fs = std::filesystem;
using nlohmann::json;

// The code stays -1 until play() copies in the result of the run.
struct Outcome {
    int code = -1;
    std::vector<json> prints; // every JSON line of stdout, in order
    std::string log;
};

// Counts matches that do not overlap, because the search resumes after the end of each match: "aa"
// is found twice in "aaaa". The searched text must not be empty, or the position would never
// advance.
inline std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

using pizza_test::componentOf;
inline json component(const json& printed, const std::string& type) {
    return componentOf(printed, type);
}

// The fourth colour entry is the alpha. A missing key or a shorter array makes at() throw, which
// fails the test.
inline float alpha(const json& printed) {
    return component(printed, "Image").at("color").at(3).get<float>();
}
inline bool handShown(const json& printed) {
    return component(printed, "Image").at("enabled").get<bool>();
}
inline bool active(const json& printed) {
    return printed.at("activeSelf").get<bool>();
}
inline float sliderValue(const json& printed) {
    return component(printed, "Slider").at("value").get<float>();
}
// Same place, to print precision.
inline bool samePlace(const json& a, const json& b) {
    // Compares x and y separately and ignores z: 1.00005 matches 1.0, 1.0002 does not.
    const json &p = a.at("position"), &q = b.at("position");
    return std::abs(p[0].get<float>() - q[0].get<float>()) < 1e-4f &&
           std::abs(p[1].get<float>() - q[1].get<float>()) < 1e-4f;
}

class StationRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests running in parallel out of each other's
        // directories.
        dir = fs::temp_directory_path() /
              ("pizza-dough-tools-" + std::to_string(::getpid()) + "-" + test->name());
        // Leftovers must go first, since creating a symlink that already exists throws.
        fs::remove_all(dir);
        dough_test::stationData(dir);
    }
    // Removes the links themselves, not the built data they point to.
    void TearDown() override { fs::remove_all(dir); }

    // The preferences file is not cleared between calls, so a second play in one test starts with
    // whatever the first left there.
    Outcome play(const std::string& script, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{
            "--script", std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/dough/" + script,
            "--data",   (dir / "data").string(),
            "--prefs",  (dir / "prefs.json").string()};
        // Extra arguments follow the fixed ones, for example "--young-players" and "on".
        args.insert(args.end(), more.begin(), more.end());
        pizza_test::Outcome ran = pizza_test::runPizza(dir, args);
        Outcome r;
        r.code = ran.code;
        r.prints = pizza_test::printedJson(ran.out);
        r.log = ran.err;
        return r;
    }

    fs::path dir;
};

} // namespace dough_run
