// The rate pop-up through the built `pizza`: tests/scripts/front/rate.txt
// from a fresh store, then a second start on the same store.
#include "support/pizza_run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using pizza_test::slurp;

struct Played {
    int code = -1;
    std::vector<json> printed;
    std::vector<std::string> log;
};

Played play(const fs::path& dir, const std::string& script) {
    std::vector<std::string> args{"--headless",
                                  "--script",
                                  script,
                                  "--data",
                                  std::string(PIZZA_SOURCE_DIR) + "/data",
                                  "--prefs",
                                  (dir / "prefs.json").string()};
    pizza_test::Outcome ran = pizza_test::runPizza(dir, args);
    Played r;
    r.code = ran.code;
    r.printed = pizza_test::printedJson(ran.out);
    std::istringstream err(ran.err);
    for (std::string line; std::getline(err, line);)
        r.log.push_back(line);
    return r;
}

bool imageEnabled(const json& printed) {
    for (const json& c : printed["components"])
        if (c["type"] == "Image") return c["enabled"];
    return false;
}

TEST(RatePopUp, StarsOpenTheStorePageOnceAndTheButtonStaysGone) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    const fs::path dir = fs::temp_directory_path() / ("pizza-rate-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string script = std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/front/rate.txt";

    Played first = play(dir, script);
    ASSERT_EQ(first.code, 0) << slurp(dir / "stderr.txt");
    ASSERT_EQ(first.printed.size(), 7u);
    EXPECT_TRUE(first.printed[0]["activeSelf"]);  // a fresh store shows the rate button
    EXPECT_FALSE(first.printed[1]["activeSelf"]); // the back key closed the pop-up
    EXPECT_FALSE(first.printed[2]["activeSelf"]); // and did not open the exit pop-up
    EXPECT_TRUE(imageEnabled(first.printed[3]));  // star 3 lit
    EXPECT_FALSE(imageEnabled(first.printed[4])); // star 4 not
    EXPECT_FALSE(first.printed[5]["activeSelf"]); // the rate button is gone
    EXPECT_FALSE(first.printed[6]["activeSelf"]); // the pop-up closed
    EXPECT_EQ(
        std::count(first.log.begin(), first.log.end(), "open url: market://details?id=com.game.pizzachef"),
        1);
    EXPECT_EQ(json::parse(slurp(dir / "prefs.json"))["ints"]["alreadyRated"], 1);

    // Next start: no button, and the start counter is not read any more.
    Played second = play(dir, script);
    EXPECT_NE(second.code, 0); // the script cannot find "appStartedNumber"
    std::ofstream(dir / "peek.txt") << "wait 14\nprint @rateBtn\n";
    Played peek = play(dir, (dir / "peek.txt").string());
    ASSERT_EQ(peek.code, 0) << slurp(dir / "stderr.txt");
    ASSERT_EQ(peek.printed.size(), 1u);
    EXPECT_FALSE(peek.printed[0]["activeSelf"]);
    EXPECT_EQ(std::count_if(peek.log.begin(), peek.log.end(),
                            [](const std::string& l) { return l.rfind("appStartedNumber", 0) == 0; }),
              0);
    fs::remove_all(dir);
}

} // namespace
