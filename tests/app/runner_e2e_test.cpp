// End-to-end runs of the built `pizza` on the fixture data in
// tests/scripts/fixture_data: two scenes, a button bound in data to a
// probe's countdown, and the probes registered by --test-classes.
#include "support/pizza_run.hpp"
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using pizza_test::Outcome;
using pizza_test::slurp;

const std::string kScripts = std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/";
const std::string kFixture = kScripts + "fixture_data";

class PizzaRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome run(std::vector<std::string> args) { return pizza_test::runPizza(dir, std::move(args)); }

    Outcome script(const std::string& name, std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--headless", "--script",       kScripts + name, "--data",
                                      kFixture,     "--test-classes", "--size",        "270x480"};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    }

    fs::path dir;
};

const nlohmann::json* componentOf(const nlohmann::json& printed, const std::string& type) {
    for (auto& c : printed["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

TEST_F(PizzaRun, ThePassingScriptDrivesBothScenesAndTakesAPicture) {
    const fs::path prefs = dir / "prefs.json";
    Outcome r = script("passing.txt", {"--prefs", prefs.string()});
    ASSERT_EQ(r.code, 0) << r.err;

    // Log lines go to stderr as they happen, in frame order.
    EXPECT_LT(r.err.find("first: started in First"), r.err.find("second: started in Second"));
    EXPECT_NE(r.err.find("panel: click"), std::string::npos);

    std::vector<nlohmann::json> lines = pizza_test::printedJson(r.out);
    ASSERT_EQ(lines.size(), 6u) << r.out;
    EXPECT_EQ(lines[0]["scene"], "Second");
    EXPECT_EQ(lines[0]["index"], 1);
    EXPECT_EQ(lines[0]["controllerType"], "ProbeController");
    EXPECT_EQ(lines[0]["controller"]["taps"], 0);
    EXPECT_EQ(lines[1]["path"], "Canvas/Go"); // print @button
    EXPECT_NEAR(lines[1]["screen"][0].get<double>(), 135, 0.01);
    EXPECT_NEAR(lines[1]["screen"][1].get<double>(), 240 + 75, 0.01);
    EXPECT_EQ(lines[1]["children"], nlohmann::json({"Label"}));
    ASSERT_NE(componentOf(lines[1], "Button"), nullptr);
    EXPECT_EQ((*componentOf(lines[1], "Button"))["interactable"], true);
    EXPECT_EQ(lines[2]["name"], "Spare"); // #ScriptProbe[label=spare]
    const nlohmann::json* pointer = componentOf(lines[3], "PointerProbe");
    ASSERT_NE(pointer, nullptr) << lines[3];
    EXPECT_EQ((*pointer)["drags"], 3);        // drag, circle, hold-move-release
    EXPECT_EQ(lines[4]["name"], "Probe");     // countdowns = the controller's taps (2)
    EXPECT_EQ(lines[5]["path"], "Canvas/Go"); // #ProbeController.button

    // The store was written at the end of the frame the host message arrived in.
    auto saved = nlohmann::json::parse(slurp(prefs));
    EXPECT_EQ(saved["strings"]["savedKey"], "ads");

    // The picture is the drawn frame: the camera's background and the green button.
    SDL_Surface* loaded = IMG_Load((dir / "shot.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 270);
    EXPECT_EQ(shot->h, 480);
    auto at = [&](int x, int y) {
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
        return std::vector<int>{p[0], p[1], p[2]};
    };
    std::vector<int> bg = at(5, 5), button = at(100, 330);
    EXPECT_NEAR(bg[0], 242, 3);
    EXPECT_NEAR(bg[1], 217, 3);
    EXPECT_NEAR(bg[2], 153, 3);
    EXPECT_NEAR(button[0], 51, 3);
    EXPECT_NEAR(button[1], 153, 3);
    EXPECT_NEAR(button[2], 77, 3);
    SDL_FreeSurface(shot);
}

TEST_F(PizzaRun, EachKindOfFailureEndsTheRunNamingTheLine) {
    struct Case {
        const char* script;
        const char* where; // file:line: line
        const char* says;
    };
    const Case cases[] = {
        {"fail_expect_log.txt", ":3: expect-log \"second: never said\"", "no log line so far contains"},
        {"fail_expect_no_log.txt", ":2: expect-no-log \"first: started\"",
         "a log line contains \"first: started\": first: started in First"},
        {"fail_unknown_target.txt", ":3: tap Canvas/Nowhere", "unknown target 'Canvas/Nowhere'"},
        {"fail_unknown_field.txt", ":2: tap @noSuchField", "ProbeController has no field 'noSuchField'"},
        {"fail_no_match.txt", ":2: print #ScriptProbe[label=nobody]", "no active object has a matching"},
        {"fail_wait_log_timeout.txt", ":2: wait-log \"second: countdown done\" 0.5", "within 0.5 s"},
        {"fail_bad_line.txt", ":3: jump Canvas/Go", "unknown command 'jump'"},
        {"fail_release.txt", ":2: release", "nothing is held"},
    };
    for (const Case& c : cases) {
        Outcome r = script(c.script, {"--no-log"});
        EXPECT_EQ(r.code, 1) << c.script << "\n" << r.err;
        EXPECT_NE(r.err.find(kScripts + c.script + c.where), std::string::npos) << c.script << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.script;
    }
}

TEST_F(PizzaRun, WaitLogTakesEachLineOnceInAnyOrderWithinItsFrame) {
    Outcome r = script("runner/wait_log_order.txt");
    EXPECT_EQ(r.code, 0) << r.err;
    // A line a wait-log took does not answer the next one.
    Outcome twice = script("runner/wait_log_twice.txt", {"--no-log"});
    EXPECT_EQ(twice.code, 1) << twice.err;
    EXPECT_NE(twice.err.find("wait_log_twice.txt:5: wait-log \"panel: up\" 0.5"), std::string::npos)
        << twice.err;
}

// The canvas keeps 1920 design pixels in height on 9:16 and wider screens
// (a design pixel is H / 1920 screen pixels) and keeps the 1080 in width on
// taller ones (it grows in height instead); the camera shows 10 world units
// in height, or more on a taller screen.
TEST_F(PizzaRun, PrintShowsTheScreenRectangleOnEveryShapeOfScreen) {
    struct Case {
        const char* size;
        double w, h;
        double k;   // screen pixels per design pixel
        double ppu; // screen pixels per world unit
    };
    const Case cases[] = {
        {"1080x1920", 1080, 1920, 1, 192},
        {"1536x2048", 1536, 2048, 2048.0 / 1920, 204.8},
        {"1080x2400", 1080, 2400, 1, 192},
    };
    for (const Case& c : cases) {
        Outcome r = run({"--headless", "--script", kScripts + "runner/print_tree.txt", "--data", kFixture,
                         "--test-classes", "--no-log", "--size", c.size});
        ASSERT_EQ(r.code, 0) << c.size << "\n" << r.err;
        std::vector<nlohmann::json> lines = pizza_test::printedJson(r.out);
        std::map<std::string, nlohmann::json> byPath;
        for (std::size_t i = 1; i < lines.size(); ++i)
            byPath[lines[i]["path"]] = lines[i];
        const double cx = c.w / 2, cy = c.h / 2, k = c.k, u = c.ppu;
        struct Expected {
            std::string path;
            double left, top, width, height;
        };
        const Expected expected[] = {
            {"Canvas/Go", cx - 200 * k, cy + 200 * k, 400 * k, 200 * k},
            {"Canvas", 0, 0, c.w, c.h},
            {"Canvas/Shapes", 0, 0, c.w, c.h},
            {"Canvas/Shapes/Turned", cx - 100 * k, cy - 400 * k, 200 * k, 400 * k}, // 400 x 200 turned
            {"Canvas/Shapes/Scaled", cx - 300 * k, cy - 25 * k, 200 * k, 50 * k},   // 100 x 100 by 2 x 0.5
            {"Canvas/Shapes/Bar", 0, c.h - 160 * k, c.w, 120 * k},                  // 40 above the bottom
            {"Crate", cx + 0.75 * u, cy - 2.5 * u, 0.5 * u, u}, // a turned 1 x 0.5 collider at (1, 2)
        };
        for (const Expected& e : expected) {
            const nlohmann::json& shown = e.path == "Canvas/Go" ? lines[0] : byPath[e.path];
            ASSERT_TRUE(shown.contains("screenRect")) << c.size << " " << e.path << "\n" << shown;
            const nlohmann::json& rect = shown["screenRect"];
            EXPECT_NEAR(rect["left"].get<double>(), e.left, 0.01) << c.size << " " << e.path;
            EXPECT_NEAR(rect["top"].get<double>(), e.top, 0.01) << c.size << " " << e.path;
            EXPECT_NEAR(rect["width"].get<double>(), e.width, 0.01) << c.size << " " << e.path;
            EXPECT_NEAR(rect["height"].get<double>(), e.height, 0.01) << c.size << " " << e.path;
        }
        // The point a tap goes to is the middle of the box.
        EXPECT_NEAR(lines[0]["screen"][0].get<double>(), cx, 0.01) << c.size;
        EXPECT_NEAR(lines[0]["screen"][1].get<double>(), cy + 300 * k, 0.01) << c.size;
        // A plain object with no collider covers nothing.
        EXPECT_FALSE(byPath["Probe"].contains("screenRect")) << c.size;
    }
}

// `print tree T` walks below T itself, so inactive objects are listed;
// `print tree` walks every root.
TEST_F(PizzaRun, PrintTreeListsEveryObjectBelowInTreeOrderActiveOrNot) {
    Outcome r = script("runner/print_tree.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<nlohmann::json> lines = pizza_test::printedJson(r.out);
    std::vector<std::string> paths;
    for (auto& l : lines)
        paths.push_back(l["path"]);
    const std::vector<std::string> shapes{"Canvas/Shapes", "Canvas/Shapes/Turned", "Canvas/Shapes/Scaled",
                                          "Canvas/Shapes/Bar", "Canvas/Shapes/Bar/Hidden"};
    std::vector<std::string> whole{"Main Camera",       "Canvas",       "Canvas/Go",
                                   "Canvas/Go/Label",   "Canvas/Panel", "Canvas/Panel/Left",
                                   "Canvas/Panel/Right"};
    whole.insert(whole.end(), shapes.begin(), shapes.end());
    whole.insert(whole.end(), {"Probe", "Spare", "ADManager", "Crate"});
    std::vector<std::string> expected{"Canvas/Go"};
    expected.insert(expected.end(), shapes.begin(), shapes.end());
    expected.insert(expected.end(), whole.begin(), whole.end());
    EXPECT_EQ(paths, expected) << r.out;

    // Each line is what `print` shows of that object.
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines[1]["activeSelf"], false);
    EXPECT_EQ(lines[1]["children"], nlohmann::json({"Turned", "Scaled", "Bar"}));
    EXPECT_EQ(lines[5]["activeInHierarchy"], false);
    EXPECT_EQ(lines[0], lines[1 + shapes.size() + 2]); // print Canvas/Go, then Go in the whole tree
    const nlohmann::json* button = componentOf(lines[0], "Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["interactable"], true);
}

TEST_F(PizzaRun, ABadLineFailsBeforeAnythingRuns) {
    Outcome r = script("fail_bad_line.txt");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.find("first: started"), std::string::npos) << r.err;
}

TEST_F(PizzaRun, TheFixtureClassesExistOnlyWhenAskedFor) {
    Outcome r = run({"--headless", "--seconds", "0.1", "--data", kFixture});
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("unknown component type 'ScriptProbe'"), std::string::npos) << r.err;
}

TEST_F(PizzaRun, WithoutAScriptItRunsForSecondsOfGameTime) {
    // The first scene loads the second after 0.5 s.
    Outcome shortRun = run({"--headless", "--seconds", "0.2", "--data", kFixture, "--test-classes"});
    EXPECT_EQ(shortRun.code, 0) << shortRun.err;
    EXPECT_EQ(shortRun.err.find("started in Second"), std::string::npos);
    Outcome longer =
        run({"--headless", "--seconds", "1", "--data", kFixture, "--test-classes", "--fps", "30"});
    EXPECT_EQ(longer.code, 0) << longer.err;
    EXPECT_NE(longer.err.find("second: started in Second"), std::string::npos);
    Outcome quiet = run({"--headless", "--seconds", "1", "--data", kFixture, "--test-classes", "--no-log"});
    EXPECT_EQ(quiet.err, "");
}

TEST_F(PizzaRun, TheWindowProgramRunsOnADummyScreen) {
    // The tests run with SDL's dummy video driver: a window nobody sees.
    Outcome r =
        run({"--seconds", "0.8", "--data", kFixture, "--test-classes", "--prefs", (dir / "p.json").string()});
    EXPECT_EQ(r.code, 0) << r.err;
    // The window keeps its debug log beside the store.
    EXPECT_NE(slurp(dir / "pizza.log").find("first: started in First"), std::string::npos) << r.err;
}

TEST_F(PizzaRun, FirstFrameDrawsOnceAndExits) {
    Outcome r = run({"--first-frame", "--data", kFixture, "--test-classes"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("first frame drawn"), std::string::npos) << r.err;
}

TEST_F(PizzaRun, BadOptionsPrintTheUsage) {
    Outcome bad = run({"--size", "huge"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("bad value 'huge' for --size"), std::string::npos);
    EXPECT_NE(bad.err.find("usage: pizza"), std::string::npos);
    Outcome help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("usage: pizza"), std::string::npos);
}

TEST_F(PizzaRun, TheLogFileGetsTheLines) {
    const fs::path log = dir / "run.log";
    Outcome r = run({"--headless", "--seconds", "1", "--data", kFixture, "--test-classes", "--no-log",
                     "--log", log.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    // --no-log silences stderr and the file alike; without it the file gets them.
    Outcome loud =
        run({"--headless", "--seconds", "1", "--data", kFixture, "--test-classes", "--log", log.string()});
    EXPECT_EQ(loud.code, 0);
    EXPECT_NE(slurp(log).find("second: started in Second"), std::string::npos);
}

} // namespace

// --region picks the build: an export build forces the ad level, a
// domestic one takes the host's; without it the data decides (domestic).
TEST_F(PizzaRun, TheRegionOptionMakesADomesticOrAnExportBuild) {
    struct Case {
        std::vector<std::string> region;
        const char* level;
    };
    const Case cases[] = {
        {{}, "==ggtype==1"}, {{"--region", "CN"}, "==ggtype==1"}, {{"--region", "EN"}, "==ggtype==3"}};
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless",
                                      "--seconds",
                                      "0.1",
                                      "--ad-level",
                                      "1",
                                      "--data",
                                      std::string(PIZZA_SOURCE_DIR) + "/data"};
        args.insert(args.end(), c.region.begin(), c.region.end());
        Outcome r = run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(std::string(c.level) + "\n"), std::string::npos) << c.level << "\n" << r.err;
    }
}

// A shot draws the frame as it is; --no-log silences stderr but not the
// log file; host calls are logged where they happen among the game's lines.
TEST_F(PizzaRun, AShotKeepsTheFrameTheLogFileOutlivesNoLogAndHostCallsComeInOrder) {
    Outcome r =
        run({"--headless", "--script", kScripts + "runner/shot_still.txt", "--data",
             std::string(PIZZA_SOURCE_DIR) + "/data", "--log", (dir / "log.txt").string(), "--no-log"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = pizza_test::printedJson(r.out);
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json* before = componentOf(lines[0], "Animator");
    const nlohmann::json* after = componentOf(lines[1], "Animator");
    ASSERT_TRUE(before && after);
    EXPECT_EQ((*before)["normalizedTime"], (*after)["normalizedTime"]);
    EXPECT_TRUE(fs::exists(dir / "still.png"));

    EXPECT_EQ(r.err, "");
    std::string logged = slurp(dir / "log.txt");
    EXPECT_NE(logged.find("===awake==\nhost call: activity.getGGtype()\n==ggtype==3\n===Start=="),
              std::string::npos)
        << logged;
}
