// The sparkle of a station's finished step and the celebration of a happy
// delivery: shown once per step and visit, where the station says, gone
// after their time; with the youngest players' switch off, nothing.
#include "core/flow_rig.hpp"

#include "core/young/young_players.hpp"
#include "kit/effects/wiggle.hpp"
#include "kit/effects/young_feedback.hpp"
#include "kit/kit_classes.hpp"
#include "support/effect_templates.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::SceneObject;

// Builds the same small canvas under two scene names, so a test can leave one station and make a
// fresh visit to another.
class YoungFeedback : public flow_test::FlowTest {
protected:
    YoungFeedback() {
        game::registerKitClasses();
        // The effects' templates come from this service, so it is set before a scene is entered or
        // an effect asked for.
        engine().setService<platform::TemplateLibrary>(std::make_shared<pizza_test::EffectTemplates>());
        for (const char* scene : {"MakeDough", "MakeSauce"})
            onScene(scene, [](Roots& roots) {
                roots.push_back(camera());
                auto canvas = std::make_unique<SceneObject>("Canvas");
                // Bowl and Customer stand at different places away from the origin, so an effect
                // put at the wrong object or left at a default position is noticed.
                canvas->createChild("Bowl")->setPosition({1.5f, -2, 0});
                canvas->createChild("Customer")->setPosition({-1, -3, 0});
                roots.push_back(std::move(canvas));
            });
    }
    // Searches inactive objects too, because a sparkle whose time is over is switched off but
    // still there. Null means that none was made for this step.
    SceneObject* sparkle(const std::string& step) { return engine().findIncludingInactive("Sparkle " + step); }
};

} // namespace

TEST_F(YoungFeedback, AFinishedStepSparklesOnceAVisitOverWhereTheStationSays) {
    game::setYoungPlayers(engine(), true);
    enter("MakeDough");
    stepFrames(1);
    SceneObject* bowl = engine().find("Canvas/Bowl");
    // The result tells whether a sparkle was shown by this call, so a station may ask repeatedly
    // and only the first request for a step gives true.
    EXPECT_TRUE(game::stationStepDone(engine(), "dough made", bowl));
    SceneObject* s = sparkle("dough made");
    ASSERT_NE(s, nullptr);
    // The sparkle hangs under the canvas, beside the bowl and not inside it, and only takes over
    // the bowl's position.
    EXPECT_EQ(s->parent(), engine().find("Canvas"));
    EXPECT_NEAR(s->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(s->position().y, -2, 1e-4f);
    EXPECT_EQ(count("station step done: dough made"), 1);
    // The station asks on every step after its slider is full: still one.
    EXPECT_FALSE(game::stationStepDone(engine(), "dough made", bowl));
    step(2);
    EXPECT_FALSE(sparkle("dough made")->activeSelf()) << "over after its time";
    EXPECT_FALSE(game::stationStepDone(engine(), "dough made", bowl)) << "also once it is over";
    // Steps are told apart by name, and a null place is accepted: the sparkle is still shown.
    EXPECT_TRUE(game::stationStepDone(engine(), "rolled", nullptr)) << "another step has its own";
    EXPECT_EQ(count("station step done: dough made"), 1);
    // A new visit sparkles again.
    enter("MakeSauce");
    stepFrames(1);
    // The same step name was used up in MakeDough; entering another scene makes it available
    // again.
    EXPECT_TRUE(game::stationStepDone(engine(), "dough made", nullptr));
}

TEST_F(YoungFeedback, AHappyDeliveryIsCelebratedAroundTheCustomer) {
    game::setYoungPlayers(engine(), true);
    enter("MakeDough");
    stepFrames(1);
    EXPECT_TRUE(game::celebrateDelivery(engine(), engine().find("Canvas/Customer")));
    SceneObject* c = engine().find("Canvas/Celebration");
    ASSERT_NE(c, nullptr);
    // The last sibling is drawn over the others, so the celebration must be the canvas's last
    // child.
    EXPECT_EQ(c->siblingIndex(), static_cast<int>(c->parent()->childCount()) - 1) << "over everything";
    EXPECT_NEAR(c->findChild("Stars")->position().x, -1, 1e-4f);
    EXPECT_EQ(count("celebration: happy delivery"), 1);
    step(5);
    EXPECT_EQ(engine().find("Canvas/Celebration"), nullptr) << "gone after its time";
}

TEST_F(YoungFeedback, WithTheSwitchOffNothingIsShown) {
    game::setYoungPlayers(engine(), false);
    enter("MakeDough");
    stepFrames(1);
    EXPECT_FALSE(game::stationStepDone(engine(), "dough made", nullptr));
    EXPECT_FALSE(game::celebrateDelivery(engine(), nullptr));
    EXPECT_EQ(sparkle("dough made"), nullptr);
    EXPECT_EQ(engine().findIncludingInactive("Celebration"), nullptr);
    // Just Bowl and Customer remain, so nothing was added directly to the canvas under some other
    // name either.
    EXPECT_EQ(engine().find("Canvas")->childCount(), 2u);
}

// The two cases share one bowl and build on each other: the first starts and ends at 5 degrees,
// the second starts from that 5, is turned by 30 and must rest at 35. Their order therefore
// matters.
TEST_F(YoungFeedback, AWiggleEndsWhereTheObjectRestsEvenIfTurnedMeanwhile) {
    game::setYoungPlayers(engine(), true);
    enter("MakeDough");
    stepFrames(1);
    SceneObject& bowl = *engine().find("Canvas/Bowl");
    bowl.localRotation = 5;
    struct Case {
        float turnedMidShake;
        float rest;
    };
    for (const Case& k : {Case{0, 5}, Case{30, 35}}) {
        EXPECT_TRUE(game::notThisOne(engine(), bowl));
        step(0.05f);
        // Taking the later turn off the expected rest gives the angle before the shake, 5 in both
        // cases. Partway through, the bowl must be visibly away from it.
        EXPECT_GT(std::abs(bowl.localRotation - (k.rest - k.turnedMidShake)), 0.5f) << "shaking";
        // Added to the current angle, not set, so the shake's own offset is still in it. A wiggle
        // that simply put back its starting angle would end at 5 and lose the 30.
        bowl.localRotation += k.turnedMidShake; // an oven button turned as it shakes
        step(0.5f);
        EXPECT_FALSE(bowl.get<game::Wiggle>()->shaking());
        EXPECT_NEAR(bowl.localRotation, k.rest, 1e-4f);
    }
    // Taken out of play mid-shake, it is back at rest at once.
    EXPECT_TRUE(game::notThisOne(engine(), bowl));
    step(0.05f);
    // No frame is stepped after this, so switching the object off must itself take the shake's
    // offset away.
    bowl.setActive(false);
    EXPECT_NEAR(bowl.localRotation, 35, 1e-4f);
    // Two shakes in the loop and the one cut short make 3, all counted by the same Wiggle on the
    // bowl.
    EXPECT_EQ(bowl.get<game::Wiggle>()->wiggles, 3);
}
