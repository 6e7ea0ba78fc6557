// Saved unlocks through the built `pizza`: a store holding the three unlock
// lists is read at start-up (tests/scripts/core/saved_unlocks.txt), the
// manager and the shared facts show their start values, and the store's
// unlock lists come out of the run as they went in.
#include "support/pizza_run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Writes a preferences file with three unlock lists, runs one script against it, then checks the
// three JSON values printed and the file left behind. The printed values are read by position: the
// manager, the shared facts, then the scene state. componentOf returns a null json when no
// component has the type, so later comparisons with real values fail.
json componentOf(const json& printed, const std::string& type) {
    for (auto& c : printed["components"])
        if (c["type"] == type) return c;
    return json();
}

} // namespace

TEST(SavedUnlocks, RestoredAtStartAndLeftAsStored) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    const fs::path dir = fs::temp_directory_path() / ("pizza-unlocks-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, and clearing the directory removes what an earlier
    // run with the same id left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const json stored = {{"toppingsUnlocked", "#mussel#egg"},
                         {"cheesesUnlocked", "#blue cheese"},
                         {"seasoningsUnlocked", "#chili"}};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program starts.
    std::ofstream(dir / "prefs.json") << json{{"ints", json::object()}, {"strings", stored}}.dump();

    pizza_test::Outcome r = pizza_test::runGameScript(dir, "core/saved_unlocks.txt");
    ASSERT_EQ(r.code, 0) << r.err;

    const std::vector<json> printed = pizza_test::printedJson(r.out);
    ASSERT_EQ(printed.size(), 3u) << r.out;

    // At the splash: nothing played yet.
    json gm = componentOf(printed[0], "GameMenager");
    EXPECT_EQ(gm["lastOneIndexOfChars"], -1);
    EXPECT_EQ(gm["charPrefabIndex"], 0);
    EXPECT_EQ(gm["counterForInterstitial"], 0);
    EXPECT_EQ(gm["field.type"], 1); // topping
    EXPECT_EQ(gm["MainSceneAlreadyLoadedOnce"], false);
    EXPECT_EQ(gm["isgameing"], false);
    for (const char* flag :
         {"TutorialEnabledOnDoughScene", "TutorialEnabledOnMakeSauceScene", "TutorialEnabledOnPaintScene",
          "TutorialEnabledOnCheeseAndToppingsScene", "TutorialEnabledOnBakingScene"})
        EXPECT_EQ(gm[flag], true) << flag;
    EXPECT_EQ(gm["currentToppingToUnlock"], nullptr);
    // Whole objects are compared, so an extra or missing field fails as much as a wrong value; key
    // order does not matter.
    const json empty = {{"dough", nullptr},           {"shape", "0"},
                        {"putSauceOnPizza", false},   {"bakedOption", "0"},
                        {"toppings", json::array()},  {"cheeses", json::array()},
                        {"seasoning", json::array()}, {"pizzaShape", nullptr},
                        {"sauceOnPizza", nullptr}};
    EXPECT_EQ(gm["pizza"], empty);
    EXPECT_EQ(gm["orderedPizza"], empty);

    json globals = componentOf(printed[1], "GlobalVariables");
    EXPECT_EQ(globals["applicationID"], "package.name");
    EXPECT_EQ(globals["mainsceneloaded"], false);
    EXPECT_EQ(globals["takeAnotherOrder"], false);
    EXPECT_EQ(globals["mainSceneToBeLoaded"], false);

    EXPECT_EQ(printed[2]["scene"], "Splash");
    EXPECT_EQ(printed[2]["pizza"], empty);
    EXPECT_EQ(printed[2]["ordered"], empty);

    std::ifstream in(dir / "prefs.json");
    json after = json::parse(in);
    // Only the three stored keys are compared, so the run may add other strings to the file.
    for (auto& [key, value] : stored.items())
        EXPECT_EQ(after["strings"][key], value) << key;
    fs::remove_all(dir);
}
