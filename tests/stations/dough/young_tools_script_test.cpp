// For the youngest players the ladle and the rolling pin count the way they
// travel in the bowl and over the dough, not drag steps: a quick turn that
// finishes the stir with the switch off leaves it going with the switch on,
// and the bowl picture changes with each step, not while the ladle is held
// still. The same script runs both ways.
#include "tools_station_run.hpp"

namespace {

using namespace dough_run;

using YoungTools = StationRun;

// Where the script's prints are.
constexpr std::size_t kMixEntered = 0, kStill = 1, kStillLater = 2, kMoves = 3, kAfterMoves = 11,
                      kQuickTurn = 12, kLongStir = 13, kMixDone = 14, kRollEntered = 15, kRollMoves = 16,
                      kOneStroke = 24, kLongRoll = 25, kPin = 26, kPrints = 27;
constexpr float kStep = 0.05f;

int stepsBetween(float before, float after) {
    return static_cast<int>(std::lround((after - before) / kStep));
}

TEST_F(YoungTools, WithTheSwitchOnStirringAndRollingLastAsLongAsTheToolTravels) {
    Outcome r = play("young_tools.txt", {"--young-players", "on"});
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), kPrints);

    // Held still in the bowl the picture stays as it is.
    EXPECT_EQ(alpha(r.prints[kStill]), alpha(r.prints[kStillLater]));
    // Eight moves of 20 px are 160 px: one step of 150, two with what the way in left.
    const float entered = sliderValue(r.prints[kMixEntered]);
    const float moved = sliderValue(r.prints[kMoves + 7]);
    const int steps = stepsBetween(entered, moved);
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, 2);
    for (std::size_t i = 0; i + 1 < 8; ++i)
        EXPECT_LE(sliderValue(r.prints[kMoves + i]), sliderValue(r.prints[kMoves + i + 1]));
    // Each step shows in the bowl.
    EXPECT_NEAR(alpha(r.prints[kAfterMoves]) - alpha(r.prints[kStillLater]),
                std::min(1.0f - alpha(r.prints[kStillLater]), 0.3f * static_cast<float>(steps)), 1e-4f);
    // One quick turn is not the whole stir; a long one is.
    EXPECT_FALSE(active(r.prints[kQuickTurn]));
    EXPECT_TRUE(active(r.prints[kLongStir]));
    EXPECT_EQ(sliderValue(r.prints[kMixDone]), 1.0f);

    const float rollEntered = sliderValue(r.prints[kRollEntered]);
    const int rolled = stepsBetween(rollEntered, sliderValue(r.prints[kRollMoves + 7]));
    EXPECT_GE(rolled, 1);
    EXPECT_LE(rolled, 2);
    // Up and down once, 400 px: a few steps more, not the whole dough.
    EXPECT_LT(sliderValue(r.prints[kOneStroke]), 0.5f);
    EXPECT_TRUE(active(r.prints[kOneStroke]));
    // Twelve strokes more roll it out: the slider goes and the pin is done.
    EXPECT_FALSE(active(r.prints[kLongRoll]));
    EXPECT_FALSE(component(r.prints[kPin], "RollingPinController").at("canDrag").get<bool>());
}

TEST_F(YoungTools, WithTheSwitchOffEveryDragStepCountsAsBefore) {
    Outcome r = play("young_tools.txt", {"--young-players", "off"});
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), kPrints);

    // Held still in the bowl the pictures change every 0.3 s.
    EXPECT_NEAR(alpha(r.prints[kStillLater]) - alpha(r.prints[kStill]), 0.9f, 1e-4f);
    EXPECT_EQ(stepsBetween(sliderValue(r.prints[kMixEntered]), sliderValue(r.prints[kMoves + 7])), 8);
    // The quick turn finishes the stir.
    EXPECT_TRUE(active(r.prints[kQuickTurn]));
    EXPECT_EQ(sliderValue(r.prints[kMixDone]), 1.0f);

    EXPECT_EQ(stepsBetween(sliderValue(r.prints[kRollEntered]), sliderValue(r.prints[kRollMoves + 7])), 8);
    // One stroke up and down rolls the dough out.
    EXPECT_FALSE(active(r.prints[kOneStroke]));
    EXPECT_FALSE(component(r.prints[kPin], "RollingPinController").at("canDrag").get<bool>());
}

} // namespace
