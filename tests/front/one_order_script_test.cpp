// One order at the restaurant front, end to end: the built `pizza` plays
// tests/scripts/front/one_order.txt headless from a fresh store on the
// shipped data with stand-ins for the five stations (the stations are not
// what is tested here), and what it printed and logged is checked.
#include "core/order_text.hpp"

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

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class OneOrder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-front-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data" / "scenes");
        const fs::path shipped = fs::path(PIZZA_SOURCE_DIR) / "data";
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "scenes")
                fs::create_directory_symlink(e.path(), dir / "data" / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "scenes"))
            fs::create_symlink(e.path(), dir / "data" / "scenes" / e.path().filename());
        const fs::path fixtures = fs::path(PIZZA_SOURCE_DIR) / "tests" / "front" / "data";
        for (const char* station : {"MakeDough", "MakeSauce", "PaintWithSauce", "CheesesAndToppings"}) {
            fs::remove(dir / "data" / "scenes" / (std::string(station) + ".json"));
            fs::copy_file(fixtures / "station_stand_in.json",
                          dir / "data" / "scenes" / (std::string(station) + ".json"));
        }
        fs::remove(dir / "data" / "scenes" / "BakeAndSeasonings.json");
        fs::copy_file(fixtures / "bake_stand_in.json", dir / "data" / "scenes" / "BakeAndSeasonings.json");
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless",
                                      "--script",
                                      std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/front/one_order.txt",
                                      "--data",
                                      (dir / "data").string(),
                                      "--prefs",
                                      (dir / "prefs.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        pizza_test::Outcome r = pizza_test::runPizza(dir, args);
        out = linesOf(r.out);
        err = linesOf(r.err);
        return r.code;
    }

    fs::path dir;
    std::vector<std::string> out, err;
};

bool interactable(const json& printed) {
    for (const json& c : printed["components"])
        if (c["type"] == "Button") return c["interactable"];
    ADD_FAILURE() << "no button on " << printed["path"];
    return false;
}

std::string textOf(const json& printed) {
    for (const json& c : printed["components"])
        if (c["type"] == "Text") return c["text"];
    return {};
}

TEST_F(OneOrder, RingsTakesTheOrderDeliversAndRingsAgainForAnotherCustomer) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    ASSERT_EQ(run({}), 0) << slurp(dir / "stderr.txt");

    std::vector<json> states;
    std::vector<json> objects;
    for (const std::string& line : out) {
        json j = json::parse(line);
        (j.contains("scene") ? states : objects).push_back(j);
    }
    std::vector<std::string> scenes;
    for (const json& s : states)
        scenes.push_back(s["scene"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainScene", "MakeDough", "checkOrderAndDeliverPizza",
                                                "MainScene", "MainScene"}));
    ASSERT_EQ(objects.size(), 10u);

    // A fresh store: the rate button shows.
    EXPECT_EQ(objects[0]["path"], "Canvas/Menu/RateBtn");
    EXPECT_TRUE(objects[0]["activeSelf"]);
    // The phone can be tapped only once it rings, 2 s after play.
    EXPECT_FALSE(interactable(objects[1]));
    EXPECT_TRUE(interactable(objects[2]));

    // The speech cloud shows the order drawn, and that order is the one taken.
    const json& drawn = states[0]["controller"]["pizza"];
    ASSERT_TRUE(drawn.is_object());
    EXPECT_EQ(states[1]["ordered"], drawn);
    const std::string cloud = textOf(objects[3]);
    EXPECT_EQ(cloud.rfind("面 团: " + drawn["dough"]["name"].get<std::string>(), 0), 0u) << cloud;
    EXPECT_EQ(std::count(cloud.begin(), cloud.end(), '\n'), 7);
    // Taking the order empties the pizza's lists.
    EXPECT_TRUE(states[1]["pizza"]["toppings"].empty());
    EXPECT_TRUE(states[1]["pizza"]["cheeses"].empty());
    EXPECT_TRUE(states[1]["pizza"]["seasoning"].empty());

    // Delivery: the customer who phoned answers with words of its own.
    const std::string firstCustomer = states[0]["controller"]["character"];
    EXPECT_EQ(states[2]["controller"]["Character"], firstCustomer);
    EXPECT_FALSE(textOf(objects[4]).empty());
    EXPECT_EQ(objects[5]["path"], firstCustomer);
    // The next-order button comes usable only at the end of its glide, at the origin.
    EXPECT_FALSE(interactable(objects[6]));
    EXPECT_TRUE(interactable(objects[7]));
    EXPECT_NEAR(objects[7]["position"][0].get<double>(), 0, 1e-3);
    EXPECT_NEAR(objects[7]["position"][1].get<double>(), 0, 1e-3);

    // Back for another order: no title, the phone rings, another customer.
    EXPECT_FALSE(objects[8]["activeSelf"]);
    EXPECT_TRUE(interactable(objects[9]));
    EXPECT_NE(states[3]["controller"]["character"], firstCustomer);
    EXPECT_TRUE(states[4]["controller"]["Clicked_on_phone"]);

    // The game's own lines in this order (others come between).
    const std::vector<std::string> expected = {"appStartedNumber 0",
                                               "WaitAndLOadNExT",
                                               "PIZZA",
                                               "Nismo zadovoljni picom! :( :( :( ",
                                               "Delivery",
                                               "-------------------11111111",
                                               "-------------------11111111",
                                               "appStartedNumber 0"};
    std::size_t next = 0;
    for (const std::string& line : err)
        if (next < expected.size() && line == expected[next]) ++next;
    EXPECT_EQ(next, expected.size()) << "missing from here on: "
                                     << expected[std::min(next, expected.size() - 1)];
    EXPECT_EQ(std::count(err.begin(), err.end(), "Zadovoljni smo picom :) :) :) "), 0);
}

} // namespace
