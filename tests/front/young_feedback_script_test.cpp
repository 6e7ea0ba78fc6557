// The youngest players' answers through a whole order on the built `pizza`
// (tests/scripts/young/feedback.txt, the bake station's one-order fixture):
// a touch on an ingredient that is not due wiggles it, the due one glows and
// the used ones are ticked, every station's finished step sparkles once and
// the happy customer is celebrated. (The switch off: the kit's and the mixing
// tools' own tests, and every other script, which runs with it off.)
#include "support/one_order_data.hpp"
#include "support/pizza_run.hpp"
#include "support/printed_object.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using pizza_test::componentOf;

namespace {

const std::vector<std::string> kSteps{"dough made", "sauce made", "painted", "toppings done", "baked"};

class YoungFeedbackRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-young-feedback-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        data = pizza_test::oneOrderData(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    pizza_test::Outcome play(const std::string& young) {
        return pizza_test::runPizza(dir, {"--young-players", young, "--headless", "--script",
                                          std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/young/feedback.txt",
                                          "--data", data.string(), "--size", "1080x1920", "--prefs",
                                          (dir / "prefs.json").string()});
    }

    fs::path dir, data;
};

} // namespace

TEST_F(YoungFeedbackRun, AWholeOrderIsAnsweredAtEveryStepAndCelebrated) {
    pizza_test::Outcome r = play("on");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<json> p = pizza_test::printedJson(r.out);
    ASSERT_EQ(p.size(), 2u) << r.out;
    const json& wiggle = componentOf(p[0], "Wiggle");
    EXPECT_EQ(wiggle.at("wiggles"), 1);
    EXPECT_TRUE(wiggle.at("shaking").get<bool>());
    const json& glow = componentOf(p[1], "DueGlow");
    EXPECT_EQ(glow.at("glowing"), 2);
    EXPECT_EQ(glow.at("marked"), 2);
    const std::string log = r.out + r.err;
    for (const std::string& step : kSteps)
        EXPECT_NE(log.find("station step done: " + step), std::string::npos) << step;
    for (const char* shot : {"young_not_this_one.png", "young_celebration.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
}
