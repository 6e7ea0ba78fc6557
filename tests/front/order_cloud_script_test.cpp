// The customer's speech cloud with the longest order the catalogue can ask
// for, through the built `pizza`: tests/scripts/front/order_cloud.txt on the
// shipped data, but with a catalogue holding that one order, on a phone, a
// tall phone and a tablet.
//
// The longest order takes, line by line, the widest value any order of the
// shipped catalogue gives that line (dough, shape, sauce, toppings, cheeses,
// bake, seasonings), as the order text shows it in the game's font.
#include "core/order_text.hpp"
#include "core/pizza.hpp"
#include "platform/host/picture_decoder.hpp"
#include "platform/render/font.hpp"
#include "platform/render/text_layout.hpp"

#include "support/pizza_run.hpp"
#include "support/printed_object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using pizza_test::slurp;

using pizza_test::Box;
using pizza_test::boxOf;
using pizza_test::componentOf;
using pizza_test::overlap;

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

game::Pizza pizzaOf(const json& order) {
    game::Pizza p;
    p.dough = std::make_shared<game::Dough>();
    p.dough->name = order["dough"]["name"];
    p.shape = static_cast<game::Shapes>(order["shape"].get<int>());
    p.bakedOption = static_cast<game::BakedOption>(order["bakedOption"].get<int>());
    p.putSauceOnPizza = order["putSauceOnPizza"];
    p.toppings = named<game::Topping>(order["toppings"]);
    p.cheeses = named<game::Cheese>(order["cheeses"]);
    p.seasoning = named<game::Seasoning>(order["seasoning"]);
    return p;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Width in pixels of one line, unwrapped.
int widthOf(platform::Font& font, const std::string& line, int pixelSize, bool bold) {
    platform::TextStyle style;
    style.pixelSize = pixelSize;
    style.bold = bold;
    style.wrap = false;
    return platform::renderText(font, line, style).image.width;
}

// The order's fields behind each of the order text's seven lines.
const std::vector<std::vector<std::string>> kFieldsOfLine{
    {"dough"}, {"shape"}, {"putSauceOnPizza"}, {"toppings"}, {"cheeses"}, {"bakedOption"}, {"seasoning"}};

json longestOrder(const json& orders, platform::Font& font) {
    json longest = orders.at(0);
    for (std::size_t line = 0; line < kFieldsOfLine.size(); ++line) {
        int widest = -1;
        for (const json& order : orders) {
            const int w = widthOf(font, linesOf(game::buildOrderText(pizzaOf(order))).at(line), 44, true);
            if (w <= widest) continue;
            widest = w;
            for (const std::string& field : kFieldsOfLine[line])
                longest[field] = order[field];
        }
    }
    return longest;
}

struct Shape {
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Screen pixels per design pixel: the canvas keeps all of 1080 x 1920 in view.
double pixelsPerDesign(const Shape& s) {
    return std::min(s.width / 1080.0, s.height / 1920.0);
}

class OrderCloud : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        dir = fs::temp_directory_path() / ("pizza-order-cloud-" + size + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data" / "catalogues");
        const fs::path shipped = fs::path(PIZZA_SOURCE_DIR) / "data";
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "catalogues")
                fs::create_directory_symlink(e.path(), dir / "data" / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "catalogues"))
            if (e.path().filename() != "OrdersCombinations.json")
                fs::create_symlink(e.path(), dir / "data" / "catalogues" / e.path().filename());
        const json orders = json::parse(slurp(shipped / "catalogues" / "OrdersCombinations.json"))["orders"];
        order = longestOrder(orders, *fonts.defaultFont());
        std::ofstream(dir / "data" / "catalogues" / "OrdersCombinations.json")
            << json{{"type", "OrdersCombinations"}, {"orders", json::array({order})}}.dump(2);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    platform::FontLibrary fonts;
    json order;
};

TEST_P(OrderCloud, TheLongestOrderFitsTheCloudWhoseTailAndButtonKeepToTheirPlaces) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    const Shape shape = GetParam();
    pizza_test::Outcome ran = pizza_test::runPizza(
        dir,
        {"--headless", "--script", std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/front/order_cloud.txt",
         "--data", (dir / "data").string(), "--prefs", (dir / "prefs.json").string(), "--size",
         std::to_string(shape.width) + "x" + std::to_string(shape.height)});
    ASSERT_EQ(ran.code, 0) << slurp(dir / "stderr.txt");
    const std::vector<json> p = pizza_test::printedJson(ran.out);
    ASSERT_EQ(p.size(), 5u);
    const Box cloud = boxOf(p[0]), text = boxOf(p[1]), button = boxOf(p[2]), customer = boxOf(p[4]);
    const json label = componentOf(p[1], "Text");
    ASSERT_EQ(label["text"], game::buildOrderText(pizzaOf(order))) << "the cloud shows another order";

    // The cloud is on screen and its text box inside it.
    EXPECT_GE(cloud.left, 0);
    EXPECT_GE(cloud.top, 0);
    EXPECT_LE(cloud.right(), shape.width);
    EXPECT_LE(cloud.bottom(), shape.height);

    // Laid out as drawn, unwrapped: no line is wider than the box and the
    // lines are no taller than it.
    platform::TextStyle style;
    style.pixelSize = static_cast<int>(std::lround(label["fontSize"].get<double>() * pixelsPerDesign(shape)));
    style.bold = label["bold"];
    style.lineSpacing = label["lineSpacing"];
    style.wrap = false;
    style.boxWidth = static_cast<int>(std::lround(text.width));
    style.boxHeight = static_cast<int>(std::lround(text.height));
    const platform::RenderedText laid =
        platform::renderText(*fonts.defaultFont(), label["text"].get<std::string>(), style);
    EXPECT_EQ(laid.image.width, style.boxWidth) << "a line runs past the cloud's text box";
    EXPECT_EQ(laid.image.height, style.boxHeight) << "the lines run below the cloud's text box";

    // In the frame, the text box shows only the cloud's white and the text's
    // colour over it (and their blends): no wall, window or awning.
    const std::string bytes = slurp(dir / "order.png");
    const platform::DecodedPicture frame =
        platform::decodePicture({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 4096);
    ASSERT_TRUE(frame.ok) << frame.error;
    const json ink = label["color"];
    const double inkRgb[3] = {ink[0].get<double>() * 255, ink[1].get<double>() * 255,
                              ink[2].get<double>() * 255};
    int offCloud = 0;
    for (int y = static_cast<int>(std::ceil(text.top)); y < static_cast<int>(text.bottom()); ++y)
        for (int x = static_cast<int>(std::ceil(text.left)); x < static_cast<int>(text.right()); ++x) {
            const std::uint8_t* px =
                frame.image.rgba.data() + (static_cast<std::size_t>(y) * frame.image.width + x) * 4;
            // How far from white towards the ink, by the red channel.
            const double t = (255.0 - px[0]) / (255.0 - inkRgb[0]);
            for (int c = 0; c < 3; ++c)
                if (std::abs(px[c] - (255.0 - t * (255.0 - inkRgb[c]))) > 20) {
                    ++offCloud;
                    break;
                }
        }
    EXPECT_EQ(offCloud, 0) << "pixels of the text box lie off the cloud";

    // The tail's picture runs from the cloud down to its tip in the lower
    // right corner of its box: that corner hangs below the cloud over the
    // customer's head. The take-order button leaves the customer uncovered.
    const Box tail = boxOf(p[3]);
    EXPECT_LE(tail.top, cloud.bottom());
    EXPECT_GT(tail.bottom(), cloud.bottom());
    EXPECT_GT(tail.right(), customer.left);
    EXPECT_LT(tail.right(), customer.right());
    EXPECT_LT(tail.bottom(), customer.top + customer.height / 4) << "the tail points below the head";
    EXPECT_FALSE(overlap(button, customer)) << "the take-order button covers the customer";
    EXPECT_FALSE(overlap(button, text)) << "the take-order button covers the order";
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, OrderCloud,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
