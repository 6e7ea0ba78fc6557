// Letting go of the ladle: home and the hint resumed while the making panel
// is shown; over the stretch panel the making panel's state is left alone.
#include "core/flow_rig.hpp"

#include "kit/kit_classes.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "stations/dough/dough_classes.hpp"
#include "stations/dough/dough_scene_controller.hpp"
#include "stations/mixing/ladle.hpp"
#include "stations/mixing/mixing_classes.hpp"

#include <memory>

namespace {

using namespace game;
using platform::SceneObject;

// Builds a cut-down MakeDough scene in memory with the dough controller, its three panels, the
// ladle and the hint, wired by hand. Each test enters that scene first, since the accessors below
// dereference what the controller holds without a check. The tests then call the ladle's drag
// handlers directly with a default pointer event and read the results from the ladle, the hint and
// the panels.
class LadleRelease : public flow_test::FlowTest {
protected:
    LadleRelease() {
        registerKitClasses();
        registerMixingClasses();
        registerDoughClasses();
        onScene("MakeDough", [](Roots& roots) {
            auto cam = camera();
            auto& c = cam->add<DoughSceneController>();
            auto canvas = std::make_unique<SceneObject>("Canvas");
            c.doughType = canvas->createChild("DoughType");
            c.doughMaking = canvas->createChild("DoughMaking");
            c.doughStretching = canvas->createChild("DoughStretching");
            c.LadleTutorialPanel = canvas->createChild("LadleTutorialPanel");
            c.LadleTutorial = c.LadleTutorialPanel->createChild("LadleHint");
            c.LadleTutorial->add<LadleTutorial>();
            // Beside the panels, so that it stays reachable with either shown.
            c.ladle = canvas->createChild("Ladle");
            c.ladle->add<Ladle>();
            roots.push_back(std::move(cam));
            roots.push_back(std::move(canvas));
        });
    }

    DoughSceneController& controller() { return *DoughSceneController::of(engine()); }
    Ladle& ladle() { return *controller().ladle->get<Ladle>(); }
    LadleTutorial& hint() { return *controller().ladleHint(); }

    // Starts from values a release on the making panel must change: the flag goes from true to
    // false, the hint from disabled to enabled, its counter from 4 to 0. The same values, if still
    // there afterwards, prove that nothing was touched.
    void releaseWhileMixing() {
        ladle().changeIngStarted = true;
        hint().tutorialEnabled = false;
        hint().counter = 4;
        platform::PointerEvent e;
        ladle().onEndDrag(e);
    }
};

TEST_F(LadleRelease, WithTheMakingPanelShownTheHintCountsAfreshFromZero) {
    enter("MakeDough");
    stepFrames(2);
    controller().doughMaking->setActive(true);
    releaseWhileMixing();
    EXPECT_TRUE(ladle().learping);
    EXPECT_FALSE(ladle().changeIngStarted);
    EXPECT_TRUE(hint().tutorialEnabled);
    EXPECT_EQ(hint().counter, 0);
    EXPECT_FALSE(controller().LadleTutorialPanel->activeSelf());
}

TEST_F(LadleRelease, LetGoBeforeTheBowlIsMixedTheHintComesBackWhenTheChildIdles) {
    enter("MakeDough");
    stepFrames(2);
    controller().doughMaking->setActive(true);
    controller().LadleTutorialPanel->setActive(true);
    ladle().fillreadyforMixing = true;
    SceneObject* rest = controller().LadleTutorialPanel->createChild("Rest");
    SceneObject* bowl = controller().LadleTutorialPanel->createChild("InBowl");
    bowl->setPosition({0, -2, 0});
    // The fixture leaves the hint without points, so this test gives it two, the second 2 units
    // below the origin.
    hint().points = {rest, bowl};
    platform::PointerEvent e;
    // Beginning the drag has to hide the panel first, otherwise finding it active after the
    // release would prove nothing.
    ladle().onBeginDrag(e);
    EXPECT_FALSE(controller().LadleTutorialPanel->activeSelf());
    ladle().onEndDrag(e);
    EXPECT_TRUE(controller().LadleTutorialPanel->activeSelf());
    EXPECT_TRUE(hint().isRunning("waitFor7sec"));
    // Just past the seven-second wait, so the follow-up coroutine is expected to be running by
    // now.
    step(7.1f);
    EXPECT_TRUE(hint().isRunning("ShowTutorial2"));
}

TEST_F(LadleRelease, OverTheStretchPanelTheHintAndTheMixingStateAreLeftAlone) {
    enter("MakeDough");
    stepFrames(2);
    // The whole case rests on the making panel being hidden after entry, so the test stops here if
    // it is shown.
    ASSERT_FALSE(controller().doughMaking->activeSelf());
    // Shown beforehand so that a release which hid it would be noticed.
    controller().LadleTutorialPanel->setActive(true);
    releaseWhileMixing();
    // Going home is expected over either panel; only the mixing flag and the hint differ.
    EXPECT_TRUE(ladle().learping);
    EXPECT_TRUE(ladle().changeIngStarted);
    EXPECT_FALSE(hint().tutorialEnabled);
    EXPECT_EQ(hint().counter, 4);
    EXPECT_TRUE(controller().LadleTutorialPanel->activeSelf());
}

} // namespace
