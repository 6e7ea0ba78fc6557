// The order in pictures through the built `pizza`, the switch on and off:
// on, the speech cloud shows a row of the catalogues' pictures beside each
// line of the order text, and a station's order book shows that station's
// part large; off, neither is there. The text is the same either way.
#include "core/order_text.hpp"
#include "core/pizza.hpp"

#include "support/pizza_run.hpp"
#include "support/pizza_session.hpp"
#include "support/printed_object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using pizza_test::componentOf;

// Success means the last line of the answer starts with "ok": rfind from position 0 can match only
// at the start. An empty answer is a failure, and testing for it first keeps back() off an empty
// vector.
bool ok(const std::vector<std::string>& answer) {
    return !answer.empty() && answer.back().rfind("ok", 0) == 0;
}

// Only lines that open with a brace are parsed, so the closing "ok" and plain text drop out. The
// printed order is kept, which the row check below relies on. A line with a brace that is not
// valid JSON throws and fails the test.
std::vector<json> printedOf(const std::vector<std::string>& answer) {
    std::vector<json> out;
    for (const std::string& line : answer)
        if (!line.empty() && line[0] == '{') out.push_back(json::parse(line));
    return out;
}

// The sprite may be printed as a bare string or as an object with a name; both give the name. An
// object without an image gives an empty string, so it still takes a place in a list of pictures.
std::string spriteOf(const json& object) {
    const json image = componentOf(object, "Image");
    if (image.is_null() || !image.contains("sprite")) return {};
    const json& s = image["sprite"];
    return s.is_string() ? s.get<std::string>() : s.value("name", "");
}

template <class Item>
std::vector<Item> named(const json& list) {
    std::vector<Item> out;
    for (const json& e : list) {
        Item item;
        item.name = e["name"];
        out.push_back(item);
    }
    return out;
}

// Rebuilds the order from the printed state, so the test can run buildOrderText itself and compare
// the result with what the cloud shows.
game::Pizza pizzaOf(const json& order) {
    game::Pizza p;
    p.dough = std::make_shared<game::Dough>();
    p.dough->name = order["dough"]["name"];
    // A word's place in its list becomes the enum value: "star" is at index 2, so the shape is
    // value 2. The lists must therefore keep the order of the enums. An unknown word raises no
    // error here; it gives the list's size, 5 for shapes or 3 for bakes.
    const std::vector<std::string> shapes{"", "circle", "star", "heart", "heptagram"},
        bakes{"", "light", "hard"};
    p.shape =
        static_cast<game::Shapes>(std::find(shapes.begin(), shapes.end(), order["shape"]) - shapes.begin());
    p.bakedOption = static_cast<game::BakedOption>(
        std::find(bakes.begin(), bakes.end(), order["bakedOption"]) - bakes.begin());
    p.putSauceOnPizza = order["putSauceOnPizza"];
    p.toppings = named<game::Topping>(order["toppings"]);
    p.cheeses = named<game::Cheese>(order["cheeses"]);
    p.seasoning = named<game::Seasoning>(order["seasoning"]);
    return p;
}

std::string lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for a negative char.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class YoungOrder : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
        // The switch and the process id are both in the name, so the two cases and parallel runs
        // keep separate preferences.
        dir = fs::temp_directory_path() / ("pizza-young-order-" + std::string(GetParam() ? "on" : "off") +
                                           "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> args() const {
        return {"--young-players", GetParam() ? "on" : "off",
                "--script",        "-",
                "--data",          std::string(PIZZA_SOURCE_DIR) + "/data",
                "--prefs",         (dir / "prefs.json").string(),
                "--no-log"};
    }

    fs::path dir;
};

TEST_P(YoungOrder, TheCloudShowsEachLineOfTheOrderAsPicturesOnlyWithTheSwitchOn) {
    const bool on = GetParam();
    pizza_test::PizzaSession game(dir, args());
    for (const char* line : {"wait-log \"appStartedNumber 0\" 14", "wait 2.5", "tap @playBtn", "wait 2.3",
                             "tap @phonepart1", "wait 2.5"})
        ASSERT_TRUE(ok(game.send(line))) << line;
    // The expectations come from the order the game reports, so the test holds for whichever pizza
    // the customer wants.
    const std::vector<json> state = printedOf(game.send("print state"));
    ASSERT_EQ(state.size(), 1u);
    const json order = state[0]["controller"]["pizza"];
    const std::vector<json> text = printedOf(game.send("print @orderDialogCloud/OrderText"));
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(componentOf(text[0], "Text")["text"], game::buildOrderText(pizzaOf(order)))
        << "the text changed";

    const std::vector<std::string> tree = game.send("print tree @orderDialogCloud/OrderPictures");
    // With the switch off the print itself must fail. The text was already compared above, so that
    // check covers both cases.
    if (!on) {
        EXPECT_FALSE(ok(tree)) << "pictures in the cloud with the switch off";
        return;
    }
    ASSERT_TRUE(ok(tree));
    // Each row in the text's line order, its pictures from the catalogues.
    const std::string shape = order["shape"].get<std::string>();
    const std::string bake = order["bakedOption"].get<std::string>();
    // Three rows have an empty expectation because their length varies with the order; the loop
    // checks them against the items instead. For a star, a "hard" bake expects
    // shape_star_well_baked and any other bake shape_star_baked.
    const std::vector<std::pair<std::string, std::vector<std::string>>> rows{
        {"dough", {"dough_" + lower(order["dough"]["name"])}},
        {"shape", {"shape_" + shape + "_icon"}},
        {"sauce", {order["putSauceOnPizza"].get<bool>() ? "sauce_bowl" : "order_no_sauce"}},
        {"toppings", {}},
        {"cheeses", {}},
        {"bake", {"shape_" + shape + (bake == "hard" ? "_well_baked" : "_baked")}},
        {"seasoning", {}},
    };
    for (const auto& [row, expected] : rows) {
        const std::vector<json> shown =
            printedOf(game.send("print tree @orderDialogCloud/OrderPictures/" + row));
        ASSERT_FALSE(shown.empty()) << row;
        std::vector<std::string> pictures;
        // Index 0 is the row object itself; its pictures follow.
        for (std::size_t i = 1; i < shown.size(); ++i)
            pictures.push_back(spriteOf(shown[i]));
        if (row == "toppings" || row == "cheeses" || row == "seasoning") {
            const json& items = order[row];
            ASSERT_EQ(pictures.size(), items.size()) << row;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const std::string name = items[i]["name"];
                // Only the first four characters must occur in the sprite's name, in the same
                // case: an item called Mushroom needs "Mush" in it.
                EXPECT_NE(pictures[i].find(name.substr(0, 4)), std::string::npos)
                    << row << ": " << pictures[i];
            }
        } else {
            EXPECT_EQ(pictures, expected) << row;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, YoungOrder, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "On" : "Off"); });

} // namespace
