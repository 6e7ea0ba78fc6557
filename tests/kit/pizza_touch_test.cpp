// The pizza's touch area and the choosing hint, in stand-in stations: the
// area tells whichever controller the scene has, only on enter and leave,
// and the hint counts only while it is not stopped.
#include "core/flow_rig.hpp"

#include "kit/kit_classes.hpp"
#include "kit/station/pizza_touch_area.hpp"
#include "kit/station/pizza_touch_target.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/image.hpp"
#include "platform/view/camera.hpp"

#include <gtest/gtest.h>

namespace {

using platform::SceneObject;
using platform::Vec2;

// Takes the real controller's place: it does nothing but count the calls the pizza's area makes
// through PizzaTouchTarget, so a test can tell one call from several. Being a Behaviour as well
// lets it sit on a scene object and be found there by type.
class StandInStation : public platform::Behaviour, public game::PizzaTouchTarget {
public:
    int entered = 0, left = 0;
    void pointerEnteredPizza() override { ++entered; }
    void pointerLeftPizza() override { ++left; }
};

// Gives three scenes exactly the same camera, pizza and hint, so when a result differs between
// scenes, only the scene's name can be the cause.
class PizzaTouchRig : public flow_test::FlowTest {
protected:
    PizzaTouchRig() {
        game::registerKitClasses();
        for (const char* scene : {"CheesesAndToppings", "BakeAndSeasonings", "MakeSauce"})
            onScene(scene, [this](Roots& roots) { build(roots); });
    }

    void build(Roots& roots) {
        auto cam = camera();
        // The station goes on the camera because station() looks it up there by the name "Main
        // Camera"; the touch area itself is given no pointer to it.
        cam->add<StandInStation>();
        roots.push_back(std::move(cam));
        auto pizza = std::make_unique<SceneObject>("Pizza");
        // The box is 4 by 4 world units, so pizzaPoint() at the world's origin falls on it and
        // offPizza() at (30, 30) lies far outside.
        pizza->add<platform::BoxCollider>().size = {4, 4};
        pizza->add<game::puttingToppingsOrCheesesOnPizza>();
        roots.push_back(std::move(pizza));
        auto hint = std::make_unique<SceneObject>("Hint");
        hint->add<platform::Image>();
        addAnimator(*hint, "hint_choose");
        hint->add<game::CheeseTutorial>();
        roots.push_back(std::move(hint));
    }

    // Looked up afresh on each call, so after a scene change it gives the new scene's station. It
    // dereferences without a check, so a scene must have been entered first.
    StandInStation& station() { return *engine().find("Main Camera")->get<StandInStation>(); }
    game::CheeseTutorial& hint() { return *engine().find("Hint")->get<game::CheeseTutorial>(); }
    Vec2 pizzaPoint() { return platform::Camera::main(engine())->worldToScreen({0, 0}); }
    Vec2 offPizza() { return platform::Camera::main(engine())->worldToScreen({30, 30}); }
};

// Each scene is entered anew with a fresh station, so the counts start at 0. Pressing on the pizza
// makes entered 1, moving off makes left 1, moving back makes entered 2, and lifting the finger
// there makes left 2: a release counts as leaving.
TEST_F(PizzaTouchRig, EnterAndLeaveReachTheControllerOfBothStationScenesOnly) {
    for (const char* scene : {"CheesesAndToppings", "BakeAndSeasonings", "MakeSauce"}) {
        SCOPED_TRACE(scene);
        enter(scene);
        stepFrames(1);
        input().pointerDown(1, pizzaPoint());
        // A frame follows each pointer event, so the area meets every position separately and not
        // just the last one.
        stepFrames(1);
        input().pointerMove(1, offPizza());
        stepFrames(1);
        input().pointerMove(1, pizzaPoint());
        stepFrames(1);
        input().pointerUp(1, pizzaPoint());
        stepFrames(1);
        // MakeSauce holds the same pizza and station, yet both counts must stay 0 there.
        const bool inStation = std::string(scene) != "MakeSauce";
        EXPECT_EQ(station().entered, inStation ? 2 : 0);
        EXPECT_EQ(station().left, inStation ? 2 : 0);
    }
}

TEST_F(PizzaTouchRig, AFingerHeldStillOverThePizzaEntersOnce) {
    enter("CheesesAndToppings");
    stepFrames(1);
    input().pointerDown(1, pizzaPoint());
    // Thirty frames of an unmoved finger must still give one enter, not one per frame; the leave
    // comes only with the release.
    stepFrames(30);
    EXPECT_EQ(station().entered, 1);
    EXPECT_EQ(station().left, 0);
    input().pointerUp(1, pizzaPoint());
    stepFrames(1);
    EXPECT_EQ(station().left, 1);
}

TEST_F(PizzaTouchRig, TheHintWaitsForItsSceneThenPlaysAfterSevenIdleSeconds) {
    enter("CheesesAndToppings");
    // Longer than the seven seconds, which shows that the wait does not start by itself with the
    // scene.
    step(10);
    auto& anim = *engine().find("Hint")->get<platform::Animator>();
    EXPECT_FALSE(anim.isPlaying("action")) << "nothing until a panel starts the wait";
    hint().startRoutine(&game::CheeseTutorial::waitFor7sec);
    // 6.5 seconds falls just short of the wait and the next second brings it to 7.5. Once the hint
    // plays, the counter is back at 0.
    step(6.5f);
    EXPECT_FALSE(anim.isPlaying("action"));
    step(1);
    EXPECT_TRUE(anim.isPlaying("action"));
    EXPECT_EQ(hint().counter, 0);
}

TEST_F(PizzaTouchRig, ChoosingPushesTheHintBackAndPuttingOneOnThePizzaStopsIt) {
    enter("CheesesAndToppings");
    auto& anim = *engine().find("Hint")->get<platform::Animator>();
    hint().startRoutine(&game::CheeseTutorial::waitFor7sec);
    step(5.5f);
    // Setting the counter to 0 restarts the wait without restarting the routine. Five seconds
    // later 10.5 have passed in all, but only 5 since the choice, so nothing plays; 2.5 more make
    // 7.5 and the hint plays.
    hint().counter = 0; // a cheese chosen
    step(5);
    EXPECT_FALSE(anim.isPlaying("action"));
    step(2.5f);
    EXPECT_TRUE(anim.isPlaying("action"));

    hint().stopTutorial = true; // one on the pizza
    hint().startRoutine(&game::CheeseTutorial::waitFor7sec);
    step(10);
    EXPECT_FALSE(anim.enabled()) << "a stopped hint switches its animator off and ends";
    EXPECT_FALSE(hint().isRunning("waitFor7sec"));
}

TEST_F(PizzaTouchRig, AStoppedCountHoldsItsValue) {
    enter("CheesesAndToppings");
    hint().startRoutine(&game::CheeseTutorial::waitFor7sec);
    step(3.5f);
    // Here the flag is raised while the count is under way: 3.5 seconds have counted to 3, and
    // five more add nothing. The routine stays alive, unlike in the test above, where the flag was
    // set before the start.
    hint().stopTutorial = true;
    step(5);
    EXPECT_EQ(hint().counter, 3);
    EXPECT_TRUE(hint().isRunning("waitFor7sec")) << "the wait goes on counting nothing";
}

} // namespace
