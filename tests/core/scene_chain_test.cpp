// The scene chain end to end: the built `pizza` runs the game's own data
// headless with tests/scripts/game/scene_chain.txt from a fresh store, and
// what it printed, logged, saved and drew is checked here.
#include "platform/host/picture_decoder.hpp"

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

namespace {

using pizza_test::Outcome;
using pizza_test::slurp;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// The default headless screen: one screen pixel is one design pixel.
constexpr int kWidth = 1080, kHeight = 1920;

class SceneChain : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-chain-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome run(std::vector<std::string> args) { return pizza_test::runPizza(dir, std::move(args)); }

    platform::PixelImage shot(const std::string& name) {
        std::string bytes = slurp(dir / name);
        auto decoded = platform::decodePicture(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 4096);
        EXPECT_TRUE(decoded.ok) << name << ": " << decoded.error;
        return decoded.image;
    }

    fs::path dir;
};

struct Rgb {
    int r, g, b;
};

Rgb at(const platform::PixelImage& img, int x, int y) {
    const std::uint8_t* p = img.rgba.data() + (static_cast<std::size_t>(y) * img.width + x) * 4;
    return {p[0], p[1], p[2]};
}

TEST_F(SceneChain, OneOrderGoesRoundFromTheStartUpSceneBackToTheMainScene) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    const fs::path prefs = dir / "prefs.json"; // not there yet: a fresh store
    Outcome r =
        run({"--headless", "--script", std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/game/scene_chain.txt",
             "--data", std::string(PIZZA_SOURCE_DIR) + "/data", "--prefs", prefs.string(), "--size",
             std::to_string(kWidth) + "x" + std::to_string(kHeight)});
    ASSERT_EQ(r.code, 0) << r.err;

    // Every `print state` in the script, in order, and the exit pop-up
    // closed again by the second back key.
    std::vector<std::string> scenes;
    nlohmann::json exitPopUp;
    for (const std::string& line : linesOf(r.out)) {
        auto j = nlohmann::json::parse(line);
        if (j.contains("scene"))
            scenes.push_back(j["scene"]);
        else if (j.value("name", "") == "exitpopup")
            exitPopUp = j;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainScene", "MakeDough", "MakeSauce", "PaintWithSauce",
                                                "CheesesAndToppings", "BakeAndSeasonings",
                                                "checkOrderAndDeliverPizza", "MainScene"}));
    EXPECT_EQ(exitPopUp["activeSelf"], false);

    // The game's own lines, in this order (others may come between).
    const std::vector<std::string> expected = {"===awake==",
                                               "AAAA: ",
                                               "appStartedNumber 0",
                                               "ESC",
                                               "ESC ESC",
                                               "ESC",
                                               "WaitAndLOadNExT",
                                               "-----------------",
                                               "----------3",
                                               "-----------------",
                                               "----------4",
                                               "-----------------",
                                               "----------5",
                                               "-----------------",
                                               "appStartedNumber 0"};
    const std::vector<std::string> logged = linesOf(r.err);
    std::size_t next = 0;
    for (const std::string& line : logged)
        if (next < expected.size() && line == expected[next]) ++next;
    EXPECT_EQ(next, expected.size()) << "missing from here on: "
                                     << expected[std::min(next, expected.size() - 1)] << "\n"
                                     << r.err;
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "ESC ESC"), 1);

    // A fresh store gets the sound switches; the rate counter is only read.
    auto saved = nlohmann::json::parse(slurp(prefs));
    EXPECT_EQ(saved["ints"]["SoundOn"], 1);
    EXPECT_EQ(saved["ints"]["MusicOn"], 1);
    EXPECT_FALSE(saved["ints"].contains("appStartedNumber"));

    // What the screens show.
    for (const char* name :
         {"intro.png", "splash.png", "exit.png", "main.png", "transition.png", "station.png"}) {
        platform::PixelImage img = shot(name);
        EXPECT_EQ(img.width, kWidth) << name;
        EXPECT_EQ(img.height, kHeight) << name;
    }
    Rgb introCorner = at(shot("intro.png"), 10, 10); // the warm loading-screen colour
    EXPECT_NEAR(introCorner.r, 255, 3);
    EXPECT_NEAR(introCorner.g, 227, 3);
    EXPECT_NEAR(introCorner.b, 163, 3);
    // Five of nine seconds into the splash the bar is green on the left only.
    platform::PixelImage splash = shot("splash.png");
    Rgb filled = at(splash, kWidth / 2 - 250, kHeight - 290),
        empty = at(splash, kWidth / 2 + 250, kHeight - 290);
    EXPECT_GT(filled.g, filled.r + 40) << filled.r << "," << filled.g << "," << filled.b;
    EXPECT_GT(empty.r, 220);
    EXPECT_GT(empty.b, 180);
    // Behind the closed curtain: red cloth from edge to edge.
    platform::PixelImage transition = shot("transition.png");
    for (int x : {60, kWidth - 60}) {
        Rgb cloth = at(transition, x, kHeight / 2);
        EXPECT_GT(cloth.r, 150) << x;
        EXPECT_LT(cloth.g, 90) << x;
    }
}

TEST_F(SceneChain, HomeButtonOfAStationSkipsTheCurtainAndTheMainScenePlaysItsTitle) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    Outcome r =
        run({"--headless", "--script", std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/game/home_button.txt",
             "--data", std::string(PIZZA_SOURCE_DIR) + "/data", "--prefs", (dir / "prefs.json").string()});
    ASSERT_EQ(r.code, 0) << r.err;

    const std::vector<nlohmann::json> printed = pizza_test::printedJson(r.out);
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0]["scene"], "MakeSauce");
    EXPECT_EQ(printed[1]["scene"], "MainScene"); // within the frame after the tap
    EXPECT_EQ(printed[1]["index"], 2);
    // A first visit's start: the hint is on and the menu slides in again.
    EXPECT_EQ(printed[1]["controller"]["tutorialDisabled"], false);
    EXPECT_EQ(printed[2]["activeSelf"], true);

    // The curtain's end and the transition scene's line never come after
    // the tap: the last of them is the one that led into the sauce station.
    const std::vector<std::string> logged = linesOf(r.err);
    auto last = std::find(logged.rbegin(), logged.rend(), "----------3");
    ASSERT_NE(last, logged.rend());
    EXPECT_EQ(std::count_if(logged.rbegin(), last,
                            [](const std::string& l) { return l.starts_with("----------"); }),
              0);
}

} // namespace
