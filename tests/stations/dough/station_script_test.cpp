// The dough station end to end: the built `pizza` plays scripts from
// tests/scripts/dough/ headless. The game's data is used as built, except
// for the main scene, which a fixture replaces by one forward button so
// the scripts reach "MakeDough" the same way whatever the main scene does.
#include "station_data.hpp"
#include "support/pizza_run.hpp"
#include "support/printed_object.hpp"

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

struct Outcome {
    int code = -1;
    std::vector<json> prints; // every JSON line of stdout, in order
    std::string log;
};

using pizza_test::slurp;

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

class DoughStation : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-dough-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        data = dough_test::stationData(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Outcome play(const std::string& script, const std::string& size = "1080x1920") {
        const fs::path prefs = dir / "prefs.json";
        fs::remove(prefs);
        std::vector<std::string> args{
            "--script", std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/dough/" + script,
            "--data",   data.string(),
            "--prefs",  prefs.string(),
            "--size",   size};
        pizza_test::Outcome ran = pizza_test::runPizza(dir, args);
        Outcome r;
        r.code = ran.code;
        r.prints = pizza_test::printedJson(ran.out);
        r.log = ran.err;
        return r;
    }

    static json component(const json& printed, const std::string& type) {
        return pizza_test::componentOf(printed, type);
    }

    fs::path dir, data;
};

TEST_F(DoughStation, AChildPlaysItThroughToAStarOfClassicDough) {
    Outcome r = play("play_station.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    EXPECT_EQ(count(r.log, "CHOOSEDOUGH"), 1u);
    EXPECT_EQ(count(r.log, "ENTERED IN BOWL"), 5u);
    EXPECT_EQ(count(r.log, "FILLBOWLANDPREPARENEXT DOUGH"), 5u);
    EXPECT_EQ(count(r.log, "Napravljeno testo"), 1u);
    EXPECT_GE(count(r.log, "STRETCH"), 1u);
    EXPECT_EQ(count(r.log, "warning"), 0u) << r.log;

    ASSERT_EQ(r.prints.size(), 6u);
    const json& choosing = r.prints[0];
    EXPECT_EQ(choosing.at("scene"), "MakeDough");
    EXPECT_TRUE(choosing.at("pizza").at("dough").is_null());

    // All five in: mixing is armed, the dough is the pizza's.
    const json& mixed = r.prints[1];
    EXPECT_EQ(mixed.at("controller").at("indexOfIngridient"), 5);
    EXPECT_EQ(mixed.at("pizza").at("dough").at("name"), "Classic");

    EXPECT_FLOAT_EQ(component(r.prints[2], "Slider").at("value").get<float>(), 1.0f);

    // The stretch hint starts 5 s into its wait, and shows 2 s later.
    const json hintAtOnce = component(r.prints[3], "DoughStretchTutorial");
    EXPECT_EQ(hintAtOnce.at("counter"), 5);
    EXPECT_FALSE(component(r.prints[3], "Image").at("enabled").get<bool>());
    EXPECT_TRUE(component(r.prints[4], "Image").at("enabled").get<bool>());

    const json& shaped = r.prints[5];
    EXPECT_EQ(shaped.at("pizza").at("dough").at("name"), "Classic");
    EXPECT_EQ(shaped.at("pizza").at("shape"), "star");
    EXPECT_EQ(shaped.at("controller").at("activePanelIndex"), 1);
}

TEST_F(DoughStation, TheTableRefusesWhatIsNotDue) {
    Outcome r = play("refusals.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 9u);
    // Corn has four ingredients: the fifth slot stays hidden.
    EXPECT_TRUE(r.prints[0].at("activeSelf").get<bool>());
    EXPECT_FALSE(r.prints[1].at("activeSelf").get<bool>());
    const json home0 = r.prints[2].at("position"), home1 = r.prints[3].at("position"),
               ladleHome = r.prints[4].at("position");
    // A slot that is not due does not follow the finger.
    EXPECT_EQ(r.prints[5].at("position"), home1);
    // The ladle is not armed before the ingredients are in.
    EXPECT_EQ(r.prints[6].at("position"), ladleHome);
    // A drag that misses the bowl goes home and stays due.
    EXPECT_EQ(r.prints[7].at("position"), home0);
    EXPECT_TRUE(component(r.prints[7], "IngridientDragController").at("enabledForDrag").get<bool>());
    // A pause in the middle of a drag puts the ingredient back at once.
    EXPECT_EQ(r.prints[8].at("position"), home0);
    EXPECT_EQ(count(r.log, "ENTERED IN BOWL"), 0u);
}

TEST_F(DoughStation, TheStretchPanelsBackButtonLeadsToTheMakingPanelWithItsWayForward) {
    Outcome r = play("back_from_stretch.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 6u);
    EXPECT_EQ(r.prints[0].at("controller").at("activePanelIndex"), 1);
    const json& back = r.prints[1].at("controller");
    EXPECT_EQ(back.at("activePanelIndex"), 0);
    EXPECT_EQ(back.at("indexOfIngridient"), 4);
    const json& slider = r.prints[2];
    EXPECT_FALSE(slider.at("activeSelf").get<bool>());
    EXPECT_FLOAT_EQ(component(slider, "Slider").at("value").get<float>(), 0.0f);
    EXPECT_TRUE(r.prints[3].at("activeSelf").get<bool>()) << "the forward button to the rolling panel";
    EXPECT_FALSE(component(r.prints[4], "Ladle").at("fillreadyforMixing").get<bool>());
    EXPECT_FALSE(r.prints[5].at("activeSelf").get<bool>());
    EXPECT_EQ(count(r.log, "warning"), 0u) << r.log;
}

TEST_F(DoughStation, TheTitleSaysFillTheBowlUntilTheLastIngredientIsInThenStir) {
    Outcome r = play("titles.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 10u);
    auto shown = [&](std::size_t i) { return r.prints[i].at("activeInHierarchy").get<bool>(); };
    auto text = [&](std::size_t i) { return component(r.prints[i], "Text").at("text").get<std::string>(); };
    EXPECT_TRUE(shown(0));
    // The domestic build, the default, shows the titles in Chinese.
    EXPECT_EQ(text(1), "把碗装满！"); // Fill the bowl!
    EXPECT_FALSE(shown(2));
    // Three of Corn's four in: still filling.
    EXPECT_TRUE(shown(4));
    EXPECT_FALSE(shown(5));
    // All four in.
    EXPECT_FALSE(shown(6));
    EXPECT_TRUE(shown(8));
    EXPECT_EQ(text(9), "搅拌！"); // Stir!
    EXPECT_EQ(count(r.log, "warning"), 0u) << r.log;
}

TEST_F(DoughStation, TheMixingSliderMovesOnlyOnScreensOfAboutThreeToFour) {
    struct Case {
        const char* size;
        bool moved;
    };
    for (const Case& c : {Case{"1440x1920", true}, Case{"1460x2000", false}, Case{"1540x2000", false},
                          Case{"1080x1920", false}}) {
        SCOPED_TRACE(c.size);
        Outcome r = play("slider_place.txt", c.size);
        ASSERT_EQ(r.code, 0) << r.log;
        ASSERT_EQ(r.prints.size(), 3u);
        EXPECT_EQ(r.prints[1].at("activeSelf").get<bool>(), c.moved);
        EXPECT_EQ(r.prints[0].at("position") == r.prints[1].at("position"), c.moved);
    }
}

} // namespace
