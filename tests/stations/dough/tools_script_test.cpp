// The ladle and the rolling pin played step by step: one slider step per
// drag step on the target, the finishing step one after the full slider,
// and what the shape choice writes into the pizza.
#include "tools_station_run.hpp"

namespace {

using namespace dough_run;

using DoughTools = StationRun;

TEST_F(DoughTools, MixingCountsDragStepsInTheBowlAndFinishesOnTheStepAfterTheFullSlider) {
    Outcome r = play("tools_mixing.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 58u);
    EXPECT_EQ(count(r.log, "Napravljeno testo"), 1u);

    const json& home = r.prints[0];
    EXPECT_TRUE(component(home, "Ladle").at("fillreadyforMixing").get<bool>());
    EXPECT_FALSE(component(home, "Ladle").at("learping").get<bool>());
    EXPECT_EQ(component(home, "Ladle").at("topy"), "Canvas/topy");
    // Beside the bowl the armed ladle follows the finger but does not mix.
    EXPECT_FALSE(samePlace(r.prints[1], home));
    EXPECT_EQ(sliderValue(r.prints[2]), 0.0f);

    // Held still in the bowl: no step, but three picture ticks in 0.95 s.
    const float entered = sliderValue(r.prints[3]);
    EXPECT_GT(entered, 0.0f);
    EXPECT_EQ(sliderValue(r.prints[5]), entered);
    EXPECT_NEAR(alpha(r.prints[6]) - alpha(r.prints[4]), 0.9f, 1e-4f);

    // One-frame moves of 20 px: each is exactly one step of 0.05.
    float before = entered;
    int fullAt = -1, finishedAt = -1;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const float v = sliderValue(r.prints[7 + 2 * i]);
        const bool forward = active(r.prints[8 + 2 * i]);
        if (before < 1.0f) {
            EXPECT_NEAR(v, std::min(1.0f, before + 0.05f), 1e-5f);
            EXPECT_FALSE(forward);
            if (v == 1.0f && fullAt < 0) fullAt = i;
        } else if (finishedAt < 0) {
            EXPECT_TRUE(forward);
            finishedAt = i;
        }
        before = v;
    }
    ASSERT_GE(fullAt, 0);
    EXPECT_EQ(finishedAt, fullAt + 1);

    // Finished: home, unarmed for good.
    EXPECT_TRUE(samePlace(r.prints[55], home));
    EXPECT_FALSE(component(r.prints[55], "Ladle").at("fillreadyforMixing").get<bool>());
    EXPECT_TRUE(samePlace(r.prints[56], home));
    EXPECT_EQ(sliderValue(r.prints[57]), 1.0f);
}

TEST_F(DoughTools, RollingStepsFadeTheLumpThenEndRollingAndTheLastShapeChoiceCounts) {
    Outcome r = play("tools_rolling.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 119u);
    EXPECT_GE(count(r.log, "STRETCH"), 1u);

    const json& home = r.prints[0];
    const json dough = r.prints[1].at("pizza").at("dough");
    EXPECT_EQ(component(home, "RollingPinController").at("topy"), "Canvas/topy");
    // Beside the dough the pin moves but does not roll; the hint is held.
    EXPECT_FALSE(samePlace(r.prints[2], home));
    EXPECT_EQ(sliderValue(r.prints[3]), 0.0f);
    const json held = component(r.prints[4], "DoughStretchTutorial");
    EXPECT_FALSE(held.at("tutorialEnabled").get<bool>());
    EXPECT_EQ(held.at("counter"), 0);
    EXPECT_FALSE(handShown(r.prints[4]));
    // Released, it glides (not yet home after 0.3 s) and the hint counts again.
    const float y0 = home.at("position")[1], y1 = r.prints[2].at("position")[1],
                y = r.prints[5].at("position")[1];
    EXPECT_LT(y, y1);
    EXPECT_GT(y, y0);
    EXPECT_TRUE(component(r.prints[6], "DoughStretchTutorial").at("tutorialEnabled").get<bool>());
    EXPECT_EQ(component(r.prints[6], "DoughStretchTutorial").at("counter"), 0);
    // Caught again on its way home, it follows the finger.
    EXPECT_LT(r.prints[7].at("position")[1].get<float>(), y);

    float v = sliderValue(r.prints[8]), lump = alpha(r.prints[9]), rolled = alpha(r.prints[10]);
    int fullAt = -1, endedAt = -1;
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const json &slider = r.prints[11 + 4 * i], &lumpNow = r.prints[12 + 4 * i],
                   &doughNow = r.prints[13 + 4 * i];
        const json pin = component(r.prints[14 + 4 * i], "RollingPinController");
        if (v < 1.0f) {
            const float next = std::min(1.0f, v + 0.05f);
            EXPECT_NEAR(sliderValue(slider), next, 1e-5f);
            EXPECT_NEAR(alpha(doughNow), rolled + 0.01f, 1e-5f);
            EXPECT_NEAR(alpha(lumpNow), lump - (next < 0.4f ? 0.005f : 0.02f), 1e-5f);
            if (next >= 0.4f) {
                EXPECT_EQ(component(doughNow, "Image").at("sprite"), dough.at("StetchDough"));
            }
            EXPECT_TRUE(active(slider));
            EXPECT_TRUE(pin.at("canDrag").get<bool>());
            if (next == 1.0f && fullAt < 0) fullAt = i;
        } else {
            if (endedAt < 0) endedAt = i;
            EXPECT_FALSE(active(slider));
            EXPECT_FALSE(pin.at("canDrag").get<bool>());
            EXPECT_TRUE(pin.at("learping").get<bool>());
            EXPECT_NEAR(alpha(doughNow), rolled, 1e-6f);
        }
        v = sliderValue(slider);
        lump = alpha(lumpNow);
        rolled = alpha(doughNow);
    }
    ASSERT_GE(fullAt, 0);
    EXPECT_EQ(endedAt, fullAt + 1);
    EXPECT_NEAR(rolled, 0.2f, 1e-4f);

    // Rolling ended: hint hidden; a pause brings the shape list at once.
    EXPECT_FALSE(active(r.prints[107]));
    EXPECT_FALSE(active(r.prints[108]));
    EXPECT_FALSE(active(r.prints[109]));
    EXPECT_TRUE(samePlace(r.prints[109], home));
    EXPECT_TRUE(active(r.prints[110]));

    // Before a choice the shape is unset and the forward button hidden.
    const json unset = r.prints[111].at("pizza").at("shape");
    EXPECT_TRUE(unset == 0 || unset == "0") << unset;
    EXPECT_FALSE(active(r.prints[112]));
    const json heart = component(r.prints[113], "GameMenager");
    EXPECT_EQ(heart.at("pizza").at("shape"), "heart");
    EXPECT_EQ(heart.at("ShapeMask"), "shape_heart");
    EXPECT_EQ(heart.at("mask"), "mask_heart");
    EXPECT_EQ(component(r.prints[114], "Image").at("sprite"), "shape_heart");
    EXPECT_EQ(component(r.prints[115], "Image").at("sprite"), "shape_heart");
    EXPECT_EQ(component(r.prints[115], "Image").at("color"), dough.at("color"));
    EXPECT_EQ(component(r.prints[116], "Image").at("color"), dough.at("color"));
    EXPECT_TRUE(active(r.prints[117]));
    // Another choice replaces all three.
    const json circle = component(r.prints[118], "GameMenager");
    EXPECT_EQ(circle.at("pizza").at("shape"), "circle");
    EXPECT_EQ(circle.at("ShapeMask"), "shape_circle");
    EXPECT_EQ(circle.at("mask"), "mask_circle");
}

} // namespace
