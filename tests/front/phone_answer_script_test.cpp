// The phone played as a small child plays it, through the built `pizza`:
// tests/scripts/front/phone_answer.txt on the shipped data from a fresh
// store, on a phone, a tall phone and a tablet. Play tapped twice, the exit
// pop-up over the ringing phone with a tap where the phone is, and the
// phone answered by a tap on its base.
#include "support/pizza_run.hpp"
#include "support/printed_object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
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

bool ringing(const json& phone) {
    return componentOf(phone, "Animator")["state"] == "Ringing" &&
           componentOf(phone, "AudioSource")["isPlaying"] == true &&
           componentOf(phone, "Button")["interactable"] == true;
}

struct Shape {
    int width, height;
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Design pixels per screen pixel: the canvas keeps all of 1080 x 1920 in view.
double designPerPixel(const Shape& s) {
    return 1.0 / std::min(s.width / 1080.0, s.height / 1920.0);
}

class PhoneAnswer : public ::testing::TestWithParam<Shape> {};

TEST_P(PhoneAnswer, RingsForOnePlayStaysClearOfTheExitPopUpAndAnswersOnItsBase) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    const Shape shape = GetParam();
    const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const fs::path dir =
        fs::temp_directory_path() / ("pizza-phone-answer-" + size + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    pizza_test::Outcome ran =
        pizza_test::runPizza(dir, {"--headless", "--script",
                                   std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/front/phone_answer.txt",
                                   "--data", std::string(PIZZA_SOURCE_DIR) + "/data", "--prefs",
                                   (dir / "prefs.json").string(), "--size", size});
    // A run that quit (the exit pop-up's quit button tapped) fails here.
    ASSERT_EQ(ran.code, 0) << slurp(dir / "stderr.txt");
    const std::vector<json> p = pizza_test::printedJson(ran.out);
    ASSERT_EQ(p.size(), 19u);
    const json* rest = &p[0]; // Phone, PhoneBase, Handset, RingLines before play

    // Play tapped twice: the phone rings all the same.
    EXPECT_TRUE(ringing(p[4])) << p[4].dump();

    // The whole phone takes the tap, base and handset, in a box a finger finds.
    const Box phone = boxOf(p[4]);
    for (int i : {1, 2})
        EXPECT_FALSE(boxOf(rest[i]).left < phone.left - 0.5 || boxOf(rest[i]).right() > phone.right() + 0.5 ||
                     boxOf(rest[i]).top < phone.top - 0.5 || boxOf(rest[i]).bottom() > phone.bottom() + 0.5)
            << rest[i]["path"] << " lies outside the phone's tap box";
    EXPECT_GE(phone.width * designPerPixel(shape), 250);
    EXPECT_GE(phone.height * designPerPixel(shape), 250);

    // The exit pop-up: neither of its buttons lies over the phone, and a
    // tap where the phone is neither quits nor answers.
    EXPECT_TRUE(ringing(p[5]));
    EXPECT_FALSE(overlap(boxOf(p[6]), boxOf(p[5]))) << "the quit button lies over the phone";
    EXPECT_FALSE(overlap(boxOf(p[7]), boxOf(p[5]))) << "the stay button lies over the phone";
    EXPECT_TRUE(ringing(p[8]));
    EXPECT_FALSE(p[9]["activeSelf"]) << "the second back key closes the exit pop-up";

    // A tap on the base answers; the phone goes to rest at once and stays
    // there: the handset unturned on the base, the ring lines gone.
    for (const json* answered : {&p[10], &p[14]}) {
        EXPECT_EQ(componentOf(answered[0], "Animator")["state"], "Idle");
        EXPECT_FALSE(componentOf(answered[0], "AudioSource")["isPlaying"]);
        EXPECT_FALSE(componentOf(answered[0], "Button")["interactable"]);
        for (int i : {1, 2}) {
            const Box now = boxOf(answered[i]), was = boxOf(rest[i]);
            EXPECT_NEAR(now.left, was.left, 0.5) << answered[i]["path"];
            EXPECT_NEAR(now.top, was.top, 0.5) << answered[i]["path"];
            EXPECT_NEAR(now.width, was.width, 0.5) << answered[i]["path"];
            EXPECT_NEAR(now.height, was.height, 0.5) << answered[i]["path"];
        }
        EXPECT_EQ(answered[3]["path"], "Canvas/Phone/Handset/RingLines");
        EXPECT_FALSE(answered[3]["activeSelf"]) << "the ring lines stay after the answer";
    }
    EXPECT_TRUE(p[18]["controller"]["Clicked_on_phone"]);
    EXPECT_TRUE(p[18]["controller"]["pizza"].is_object()) << "an order was drawn";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, PhoneAnswer,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
