// The drag kit's demonstration scene (tests/kit/demo_data) played by the
// built program: the item done on two targets of different kinds, the bar
// filled, the item snapped into the second target, the hint gone and the
// star shown.
#include "support/pizza_run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json componentOf(const json& printed, const std::string& type) {
    if (printed.contains("components"))
        for (auto& c : printed.at("components"))
            if (c.value("type", "") == type) return c;
    return {};
}

TEST(KitDemo, TheItemIsDoneOnBothTargetsAndTheEffectsPlay) {
    const fs::path dir = fs::temp_directory_path() / ("pizza-kit-demo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string kit = std::string(PIZZA_SOURCE_DIR) + "/tests/kit/";
    pizza_test::Outcome r = pizza_test::runPizza(
        dir, {"--headless", "--script", kit + "demo.txt", "--data", kit + "demo_data", "--prefs",
              (dir / "prefs.json").string()});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.err.find("Item is done: Item"), std::string::npos);
    EXPECT_NE(r.err.find("HintCSoftDissapear"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "kit_demo.png"));
    bool snapped = false, starShown = false, hintGone = false;
    for (const json& p : pizza_test::printedJson(r.out)) {
        const std::string path = p.value("path", "");
        if (path == "Canvas/TargetB/Item") {
            const json item = componentOf(p, "ItemDrag");
            snapped = item.value("itemFinished", false) && item.value("targetsDone", 0) == 2;
        }
        if (path == "Canvas/Star") starShown = componentOf(p, "Image").at("color")[3].get<float>() >= 1;
        if (path == "Canvas/Hint") hintGone = !p.value("activeSelf", true);
    }
    EXPECT_TRUE(snapped) << "done on both targets, inside the second";
    EXPECT_TRUE(starShown);
    EXPECT_TRUE(hintGone);
    fs::remove_all(dir);
}

} // namespace
