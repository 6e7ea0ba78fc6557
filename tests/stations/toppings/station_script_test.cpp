// The cheese-and-toppings station end to end: the built `pizza` plays the
// scripts of tests/scripts/toppings/ headless on the game's own data, from
// taking an order to the bake scene.
#include "support/pizza_run.hpp"
#include "support/printed_object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class ToppingsScripts : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-toppings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Outcome {
        int code = -1;
        std::vector<json> prints;
        std::string log;
    };
    Outcome play(const std::string& script) {
        pizza_test::Outcome ran = pizza_test::runGameScript(dir, "toppings/" + script);
        return {ran.code, pizza_test::printedJson(ran.out), ran.err};
    }
    static std::vector<std::string> names(const json& list) {
        std::vector<std::string> out;
        for (const json& e : list)
            out.push_back(e.at("name"));
        return out;
    }

    fs::path dir;
};

TEST_F(ToppingsScripts, AChildPutsTheOrderedToppingsAndCheesesOnAndUnlocksTheLockedCheesesByVideo) {
    Outcome r = play("child_order.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 10u);
    const json& order = r.prints[0].at("ordered");
    const std::vector<std::string> orderedToppings = names(order.at("toppings"));
    const std::vector<std::string> orderedCheeses = names(order.at("cheeses"));
    ASSERT_EQ(orderedToppings, std::vector<std::string>{"ham"}) << "the script taps the order it draws";
    ASSERT_EQ(orderedCheeses, std::vector<std::string>{"mozzarella"});

    const json& opened = r.prints[1];
    EXPECT_EQ(opened.at("scene"), "CheesesAndToppings");
    EXPECT_TRUE(opened.at("pizza").at("toppings").empty());
    EXPECT_EQ(opened.at("controller").at("pizzaParent"),
              "Canvas/ToppingsPanel/" + order.at("shape").get<std::string>());

    // Two hams where the finger was; the tap beside the pizza placed none.
    const json hams = r.prints[2].at("pizza").at("toppings");
    ASSERT_EQ(names(hams), (std::vector<std::string>{"ham", "ham"}));
    EXPECT_NEAR(hams[0].at("posOnPizza")[0].get<float>(), -70, 0.5);
    EXPECT_NEAR(hams[0].at("posOnPizza")[1].get<float>(), 50, 0.5);

    // The locked cheese opened the pop-up and chose nothing.
    EXPECT_EQ(r.prints[3].at("controller").at("currentCheese"), "mozzarella");
    // Closed early: the pop-up closed, the badge stayed.
    EXPECT_FALSE(r.prints[4].at("activeSelf").get<bool>());
    EXPECT_TRUE(r.prints[5].at("activeSelf").get<bool>());
    // Watched: the badge is gone, the cheese goes on.
    EXPECT_FALSE(r.prints[6].at("activeSelf").get<bool>());
    EXPECT_EQ(names(r.prints[7].at("pizza").at("cheeses")),
              (std::vector<std::string>{"mozzarella", "blue cheese"}));
    EXPECT_NE(r.log.find("STAVILI SIR"), std::string::npos);

    EXPECT_FALSE(r.prints[8].at("activeSelf").get<bool>()) << "the goat cheese's badge";

    // The bake scene gets every piece where it was placed.
    const json& bake = r.prints[9];
    EXPECT_EQ(bake.at("scene"), "BakeAndSeasonings");
    EXPECT_EQ(bake.at("pizza").at("toppings"), r.prints[7].at("pizza").at("toppings"));
    EXPECT_EQ(bake.at("pizza").at("cheeses"), r.prints[7].at("pizza").at("cheeses"));

    // Only the watched video was saved, once.
    const json saved = json::parse(pizza_test::slurp(dir / "prefs.json"));
    EXPECT_EQ(saved.at("strings").at("cheesesUnlocked"), "#blue cheese#goat cheese");
    EXPECT_FALSE(saved.at("strings").contains("toppingsUnlocked"));
}

TEST_F(ToppingsScripts, TheUnlockSurvivesARestart) {
    ASSERT_EQ(play("child_order.txt").code, 0);
    // The same store on the next start: the splash frees the cheese.
    Outcome r = play("unlocked_after_restart.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 2u);
    EXPECT_FALSE(r.prints[0].at("activeSelf").get<bool>()) << "no badge";
    EXPECT_EQ(r.prints[1].at("controller").at("currentCheese"), "blue cheese") << "chosen at the first tap";
    EXPECT_EQ(r.log.find("showVideo()"), std::string::npos);
}

TEST_F(ToppingsScripts, AClumsyChildNeverCrashesAndAlwaysHasAWayOn) {
    Outcome r = play("clumsy_play.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_GE(r.prints.size(), 5u);
    for (std::size_t i = 1; i + 4 < r.prints.size(); ++i)
        EXPECT_EQ(r.prints[i].at("scene"), "CheesesAndToppings") << "print " << i;
    const json& forward = r.prints[r.prints.size() - 4];
    const json& backBtn = r.prints[r.prints.size() - 3];
    const json& popUp = r.prints[r.prints.size() - 2];
    const json& close = r.prints.back();
    EXPECT_TRUE(forward.at("activeInHierarchy").get<bool>());
    EXPECT_TRUE(backBtn.at("activeInHierarchy").get<bool>());
    EXPECT_TRUE(pizza_test::componentOf(forward, "Button").at("interactable").get<bool>());
    // An open pop-up always has its close button.
    if (popUp.at("activeSelf").get<bool>()) {
        EXPECT_TRUE(close.at("activeInHierarchy").get<bool>());
    }
    EXPECT_NE(r.log.find("POS: "), std::string::npos) << "the pizza was tapped";
}

} // namespace
