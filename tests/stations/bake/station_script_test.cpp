// The bake station end to end: the built `pizza` plays
// tests/scripts/bake/play_station.txt headless on the game's data with one
// order the stations as they stand can make (a sauced classic circle,
// baked light, with basil), from the phone to the happy customer; and a
// clumsy child's minutes at the oven and the shelf.
#include "support/one_order_data.hpp"
#include "support/pizza_run.hpp"
#include "support/printed_object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using pizza_test::boxOf;
using pizza_test::componentOf;

namespace {

constexpr int kWidth = 1080;
const std::string kScripts = std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/bake/";

// The log's lines, in order.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

bool inOrder(const std::vector<std::string>& logged, const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const std::string& line : logged)
        if (next < expected.size() && line == expected[next]) ++next;
    return next == expected.size();
}

class BakeStation : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-bake-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        data = pizza_test::oneOrderData(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    pizza_test::Outcome play(const fs::path& script) {
        return pizza_test::runPizza(dir, {"--headless", "--script", script.string(), "--data", data.string(),
                                          "--size", "1080x1920", "--prefs", (dir / "prefs.json").string()});
    }

    fs::path dir, data;
};

TEST_F(BakeStation, AChildBakesTheOrderSeasonsItAndTheCustomerTakesItHappily) {
    pizza_test::Outcome r = play(kScripts + "play_station.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<json> p = pizza_test::printedJson(r.out);
    ASSERT_GT(p.size(), 13u) << r.out;

    // The clock at six bakes light at 7.8 s, not before.
    EXPECT_EQ(p[0].at("pizza").at("bakedOption"), "0");
    EXPECT_EQ(p[1].at("pizza").at("bakedOption"), "0") << "7.7 s in";
    EXPECT_EQ(p[3].at("pizza").at("bakedOption"), "light") << "7.9 s in";
    EXPECT_TRUE(p[4].at("activeInHierarchy").get<bool>()) << "the way on once baked";
    // The clock ticks while it runs; the chime rings at the end.
    EXPECT_TRUE(componentOf(p[2], "AudioSource").at("isPlaying").get<bool>());
    EXPECT_FALSE(componentOf(p[5], "AudioSource").at("isPlaying").get<bool>());
    EXPECT_TRUE(componentOf(p[6], "AudioSource").at("isPlaying").get<bool>());
    EXPECT_EQ(componentOf(p[6], "AudioSource").at("clip"), "oven_chime");

    // Seven taps on the pizza, seven basil leaves where they fell; then the
    // chili, unlocked by its video, once.
    const json& seasoned = p[7].at("pizza").at("seasoning");
    ASSERT_EQ(seasoned.size(), 8u);
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(seasoned[i].at("name"), "basil");
    EXPECT_EQ(seasoned[7].at("name"), "chili");
    const json saved = json::parse(pizza_test::slurp(dir / "prefs.json"));
    EXPECT_EQ(saved.at("strings").at("seasoningsUnlocked"), "#chili");

    // The street is never empty: the customer waits on screen while the
    // delivery person comes, then walks in holding the pizza.
    for (const json* who : {&p[8], &p[9], &p[10]}) {
        const pizza_test::Box b = boxOf(*who);
        EXPECT_GT(b.right(), 0) << who->at("path");
        EXPECT_LT(b.left, kWidth) << who->at("path");
        EXPECT_GE(b.left, 0) << who->at("path");
        EXPECT_LE(b.right(), kWidth + 1) << who->at("path");
    }
    const std::string customer = p[8].at("path");
    EXPECT_EQ(p[11].at("path"), customer + "/DeliveryPizza") << "the customer holds the pizza";
    EXPECT_TRUE(pizza_test::overlap(boxOf(p[11]), boxOf(p[10])));
    EXPECT_FALSE(componentOf(p[12], "Text").at("text").get<std::string>().empty());

    // The delivered pizza carries them all (the tree, one line an object).
    int leaves = 0, chili = 0;
    for (std::size_t i = 13; i < p.size(); ++i) {
        if (p[i].at("name") == "basil") ++leaves;
        if (p[i].at("name") == "chili") ++chili;
    }
    EXPECT_EQ(leaves, 7);
    EXPECT_EQ(chili, 1);

    const std::vector<std::string> logged = linesOf(r.err);
    EXPECT_TRUE(inOrder(logged, {"Blinking started", "Timer: 0", "Timer: 5", "Start time",
                                 "host call: com.game.common.VexelMainActivity.showVideo()", "PIZZA",
                                 "Valja testo", "Dobar okvir", "valja seasoning", "valja sauce",
                                 "Zadovoljni smo picom :) :) :) ", "-------------------11111111"}))
        << r.err;
}

// A clumsy child at the oven and the shelf: taps anywhere but the ways out
// of the station (home, the oven's back button, the shelf's forward
// button), the device's back key, pauses, drags, for minutes of game time.
// Nothing breaks and a way on is always left.
TEST_F(BakeStation, ClumsyPlayNeverBreaksTheStationAndLeavesAWayOn) {
    std::ifstream whole(kScripts + "play_station.txt");
    std::ostringstream script;
    for (std::string line; std::getline(whole, line);) {
        script << line << "\n";
        if (line.rfind("# The oven opens", 0) == 0) break;
    }
    std::mt19937 random(14);
    auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // The oven's controls, the shelf's jars, the pizza and the forward buttons,
    // where the child's finger finds them (the fourth jar lies where the
    // oven's back button is, so it is left out).
    const std::vector<std::pair<int, int>> controls = {
        {270, 700},  {540, 700},  {810, 700},  {870, 445},  {885, 1565}, {540, 1090}, {240, 1160},
        {540, 1160}, {840, 1160}, {540, 1490}, {840, 1490}, {540, 500},  {540, 1480}};
    double seconds = 0;
    for (int i = 0; i < 600; ++i) {
        const int what = pick(0, 19);
        if (what < 8) {
            auto [x, y] = controls[static_cast<std::size_t>(pick(0, static_cast<int>(controls.size()) - 1))];
            script << "tap " << x << "," << y << "\n";
        } else if (what < 13) {
            int x = pick(0, kWidth - 1), y = pick(0, 1919);
            if (y < 330 && x < 330) y += 330;            // not home
            if (y > 1400 && x < 360) y -= 700;           // nor the oven's back button
            if (x > 800 && y > 560 && y < 840) x -= 300; // nor the shelf's way to the delivery
            script << "tap " << x << "," << y << "\n";
        } else if (what < 14) {
            script << "key back\n";
        } else if (what < 15) {
            script << "key pause\nwait 1\nkey resume\n";
            seconds += 1;
        } else if (what < 17) {
            script << "drag " << pick(0, kWidth - 1) << "," << pick(400, 1900) << " " << pick(0, kWidth - 1)
                   << "," << pick(400, 1900) << " 0.4\n";
            seconds += 0.4;
        } else {
            const double w = pick(1, 30) / 10.0;
            script << "wait " << w << "\n";
            seconds += w;
        }
    }
    script << "wait 2\nprint state\n"
              "print Canvas/PanelBaking/ForwardBtn\nprint Canvas/PanelSeasoning/ForwardBtn\n"
              "print Canvas/PanelBaking/StartBtn\nprint Canvas/PanelBaking/clock\n";
    EXPECT_GT(seconds, 120) << "minutes of game time";
    const fs::path file = dir / "clumsy.txt";
    std::ofstream(file) << script.str();

    pizza_test::Outcome r = play(file);
    ASSERT_EQ(r.code, 0) << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    EXPECT_EQ(r.err.find("warning"), std::string::npos);
    EXPECT_NE(r.err.find("Timer: "), std::string::npos) << "the clock was played with";
    EXPECT_NE(r.err.find("Blinking started"), std::string::npos) << "and the heaters";
    const std::vector<json> p = pizza_test::printedJson(r.out);
    ASSERT_EQ(p.size(), 5u);
    ASSERT_EQ(p[0].at("scene"), "BakeAndSeasonings") << "only the station's own ways were left alone";
    const bool ovenForward = p[1].at("activeInHierarchy"), shelfForward = p[2].at("activeInHierarchy");
    const json& controller = p[0].at("controller");
    const bool canStillBake = controller.at("timerstartEnabled").get<bool>() &&
                              p[3].at("activeInHierarchy") &&
                              componentOf(p[4], "Button").at("interactable").get<bool>();
    EXPECT_TRUE(ovenForward || shelfForward || canStillBake) << p[0].dump();
    std::cerr << "clumsy play ended "
              << (shelfForward  ? "at the shelf"
                  : ovenForward ? "baked"
                                : "unbaked")
              << ", " << controller.at("timerSet") << " on the clock\n";
}

} // namespace
