// The dough controller and the stretch panel in a scene built in code: the
// step counts of mixing and rolling, the making panel's title, going back,
// coming back from a later station, and the station's hint switch.
#include "core/flow_rig.hpp"

#include "kit/kit_classes.hpp"
#include "kit/tutorial/dough_stretch_tutorial.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "platform/input/slider.hpp"
#include "platform/render/image.hpp"
#include "platform/render/render_classes.hpp"
#include "stations/dough/dough_classes.hpp"
#include "stations/dough/dough_scene_controller.hpp"
#include "stations/dough/rolling_pin_controller.hpp"
#include "stations/dough/stretch_dought.hpp"
#include "stations/mixing/ladle.hpp"
#include "stations/mixing/mixing_classes.hpp"

#include <memory>

namespace {

using namespace game;
using platform::Image;
using platform::SceneObject;
using platform::Slider;

// Scene for the tests below, built in code with just the objects they touch. A test enters the
// station through the flow rig, steps a few frames so the components start, then calls the
// controller's own methods in place of finger input and reads the outcome from the objects' active
// flags, sliders and counters. What a visit depends on, such as the manager's scene index or hint
// flag, has to be set before entering.
class DoughController : public flow_test::FlowTest {
protected:
    DoughController() {
        registerKitClasses();
        registerMixingClasses();
        registerDoughClasses();
        onScene("MakeDough", [this](Roots& roots) { build(roots); });
    }

    void build(Roots& roots) {
        auto cam = camera();
        auto& c = cam->add<DoughSceneController>();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        // Panels are children of one canvas root. The controller keeps handles to them while the
        // canvas owns them, so they live as long as the scene does.
        auto panel = [&](const char* name) { return canvas->createChild(name); };
        c.doughType = panel("DoughType");
        c.DoughTypes = c.doughType->createChild("DoughTypes");
        c.doughMaking = panel("DoughMaking");
        c.doughStretching = panel("DoughStretching");
        SceneObject* m = c.doughMaking.get();
        c.slider = &m->createChild("MixSlider")->add<Slider>();
        c.ladle = m->createChild("Ladle");
        c.ladle->add<Ladle>();
        c.forwardBtn = m->createChild("ForwardBtn");
        // Hidden from the start, as is the ready notice below, so a test that finds them shown
        // knows that stirring brought them up.
        c.forwardBtn->setActive(false);
        c.tishitangchuagn = m->createChild("Ready");
        c.tishitangchuagn->setActive(false);
        c.Scroll = m->createChild("Table");
        c.fillTitle = m->createChild("MakingTitle");
        c.stirTitle = m->createChild("StirTitle");
        c.stirTitle->setActive(false);
        c.imageAfterIngridientsInBowl = &m->createChild("BowlContents")->add<Image>();
        c.DoughShapeInBowl = m->createChild("DoughShapeInBowl");
        c.DoughShapeInBowl->add<Image>();
        c.Tutorial = m->createChild("IngridientHint");
        c.Tutorial->add<IngridientTutorial>();
        c.LadleTutorialPanel = m->createChild("LadleTutorialPanel");
        c.LadleTutorialPanel->setActive(false);
        c.LadleTutorial = c.LadleTutorialPanel->createChild("LadleHint");
        c.LadleTutorial->add<LadleTutorial>();
        // One slot more than the two-ingredient doughs of these tests need, so there is a spare
        // slot that must be hidden.
        for (int i = 0; i < 3; ++i)
            c.ingridientsOnTable.push_back(c.Scroll->createChild("Ingridient" + std::to_string(i)));

        SceneObject* s = c.doughStretching->createChild("StretchPanel");
        auto& st = s->add<StretchDought>();
        st.slider = &s->createChild("StretchSlider")->add<Slider>();
        st.Dough = s->createChild("Dough");
        // Starts fully transparent, so the alpha that the rolling test reads afterwards can be
        // compared against zero.
        st.Dough->add<Image>().color = {1, 1, 1, 0};
        st.DoughBeforeStretch = s->createChild("DoughBeforeStretch");
        st.DoughBeforeStretch->add<Image>();
        st.rollingPin = s->createChild("RollingPin");
        st.rollingPin->add<RollingPinController>();
        st.ScrollShapes = s->createChild("ScrollShapes");
        st.ScrollShapes->setActive(false);
        c.forwardBtnStretch = s->createChild("ForwardBtnStretch");
        // The controller and the stretch panel share this one button: what ChooseShape shows
        // through st is what tests read through c. The hint object below is shared in the same
        // way.
        st.forwardBtn = c.forwardBtnStretch;
        c.TutorialStretch = s->createChild("StretchHint");
        c.TutorialStretch->add<Image>();
        c.TutorialStretch->add<DoughStretchTutorial>();
        st.Tutorial = c.TutorialStretch;

        // Moving the owners does not move the scene objects themselves, so the handles and raw
        // pointers wired above stay valid.
        roots.push_back(std::move(cam));
        roots.push_back(std::move(canvas));
    }

    // Dereferences the lookup without a check, so call it only once MakeDough has been entered.
    DoughSceneController& controller() { return *DoughSceneController::of(engine()); }

    // Enters the station as on a first visit with a two-ingredient dough
    // already in the bowl, so that mixing is armed.
    void enterWithDoughInBowl() {
        // The order matters. The scene must be up before there is a controller to ask, and
        // choosing the dough lays the panel out for filling, so the count of poured ingredients is
        // set after that. With the count at 2 of 2, the check then takes the bowl as full and arms
        // the ladle.
        enter("MakeDough");
        stepFrames(2);
        auto d = std::make_shared<Dough>();
        d->name = "Classic";
        d->ingridients.resize(2);
        manager().pizza.dough = d;
        controller().chooseDough(d);
        controller().indexOfIngridient = 2;
        controller().CheckIfAllIngridientsAreInBowl();
    }
};

// Finishing is a separate step from filling. After twenty stirs the slider stands at 1, yet the
// button is hidden and the ladle still armed; the next stir finds the slider full, disarms the
// ladle and shows the way on.
TEST_F(DoughController, TwentyStirsFillTheSliderAndTheTwentyFirstFinishes) {
    enterWithDoughInBowl();
    auto& c = controller();
    Ladle& ladle = *c.ladle->get<Ladle>();
    EXPECT_TRUE(ladle.fillreadyforMixing);
    EXPECT_TRUE(c.slider->object().activeSelf());
    for (int i = 0; i < 20; ++i)
        c.Mix();
    // Compared with a small tolerance, since a value built up in twenty float steps need not land
    // on exactly 1.
    EXPECT_FLOAT_EQ(c.slider->value(), 1.0f);
    EXPECT_FALSE(c.forwardBtn->activeSelf());
    EXPECT_TRUE(ladle.fillreadyforMixing);
    c.Mix();
    EXPECT_TRUE(c.forwardBtn->activeSelf());
    EXPECT_TRUE(c.tishitangchuagn->activeSelf());
    EXPECT_FALSE(ladle.fillreadyforMixing);
    EXPECT_FALSE(c.LadleTutorial->activeSelf());
}

TEST_F(DoughController, TheMakingTitleSaysFillUntilTheLastIngredientIsInThenStir) {
    enter("MakeDough");
    stepFrames(2);
    auto& c = controller();
    auto d = std::make_shared<Dough>();
    d->ingridients.resize(2);
    manager().pizza.dough = d;
    c.chooseDough(d);
    // Both flags are compared as one pair, so two titles showing together, or none at all, fails
    // as well as the wrong one.
    auto titles = [&] { return std::make_pair(c.fillTitle->activeSelf(), c.stirTitle->activeSelf()); };
    EXPECT_EQ(titles(), std::make_pair(true, false));
    // Setting the count by hand stands in for a pour. One of two leaves the title alone; two of
    // two switches it.
    c.indexOfIngridient = 1;
    c.CheckIfAllIngridientsAreInBowl();
    EXPECT_EQ(titles(), std::make_pair(true, false)) << "one still to go";
    c.indexOfIngridient = 2;
    c.CheckIfAllIngridientsAreInBowl();
    EXPECT_EQ(titles(), std::make_pair(false, true));
    // Laid out again (as on a return from a later station): filling is due.
    c.chooseDough(d);
    EXPECT_EQ(titles(), std::make_pair(true, false));
}

// Going back must not ask for the work again: the ingredient count stays at 2 and the ladle stays
// disarmed, while the slider is emptied and hidden and the forward button is there at once.
TEST_F(DoughController, BackFromTheStretchPanelOffersTheWayForwardAgain) {
    enterWithDoughInBowl();
    auto& c = controller();
    for (int i = 0; i < 21; ++i)
        c.Mix();
    c.Foward();
    EXPECT_EQ(c.activePanelIndex, 1);
    EXPECT_TRUE(c.doughStretching->activeSelf());
    // The idle count starts at 5 here instead of 0. As the hint is due at 7, it comes after two
    // seconds on this panel instead of seven.
    EXPECT_EQ(c.stretchHint()->counter, 5);
    c.Back();
    EXPECT_EQ(c.activePanelIndex, 0);
    EXPECT_TRUE(c.doughMaking->activeSelf());
    EXPECT_FALSE(c.doughStretching->activeSelf());
    EXPECT_TRUE(c.forwardBtn->activeSelf());
    EXPECT_FLOAT_EQ(c.slider->value(), 0.0f);
    EXPECT_FALSE(c.slider->object().activeSelf());
    EXPECT_EQ(c.indexOfIngridient, 2);
    EXPECT_FALSE(c.ladle->get<Ladle>()->fillreadyforMixing);
}

TEST_F(DoughController, ComingBackFromALaterStationOpensTheStretchPanel) {
    auto d = std::make_shared<Dough>();
    d->name = "Corn";
    d->ingridients.resize(2);
    manager().pizza.dough = d;
    // Must be set before entering, because the controller decides on its opening panel as the
    // scene starts. An index of 4 is past this station's own 3, so it skips the dough choice and
    // takes the dough from the pizza. Afterwards the index reads 3 again.
    manager().indexOfScene = 4;
    enter("MakeDough");
    stepFrames(2);
    auto& c = controller();
    EXPECT_EQ(c.activePanelIndex, 1);
    EXPECT_FALSE(c.doughType->activeSelf());
    EXPECT_TRUE(c.doughStretching->activeSelf());
    EXPECT_EQ(c.choosenDough, d);
    // With two ingredients, slots 0 and 1 are laid out and slot 2, the spare, is hidden.
    EXPECT_TRUE(c.ingridientsOnTable[1]->activeSelf());
    EXPECT_FALSE(c.ingridientsOnTable[2]->activeSelf());
    EXPECT_EQ(manager().indexOfScene, 3);
}

TEST_F(DoughController, WithTheStationsFlagOffNoHintRuns) {
    // Cleared before entering, since the controller takes its own copy of the flag and passes it
    // on to the three hints.
    manager().TutorialEnabledOnDoughScene = false;
    enterWithDoughInBowl();
    auto& c = controller();
    EXPECT_FALSE(c.tutorialsEnabled);
    EXPECT_FALSE(c.ingridientHint()->tuorialInThisSceneEnabled);
    EXPECT_FALSE(c.ladleHint()->tuorialInThisSceneEnabled);
    EXPECT_FALSE(c.stretchHint()->tuorialInThisSceneEnabled);
    EXPECT_FALSE(c.LadleTutorialPanel->activeSelf());
    c.GoToStretchScreen();
    // Far longer than the two seconds an enabled hint needs here, so a running wait would have
    // shown up in the counter.
    step(10);
    // The wait ends at once: the counter is never counted up.
    EXPECT_EQ(c.stretchHint()->counter, 5);
}

// The controller's copy stays true for the current visit while the manager's flag is already
// cleared. The manager outlives the scene, so the next visit finds the flag off.
TEST_F(DoughController, TheFirstVisitSwitchesTheStationsHintsOffForLaterVisits) {
    enter("MakeDough");
    stepFrames(2);
    EXPECT_TRUE(controller().tutorialsEnabled);
    EXPECT_FALSE(manager().TutorialEnabledOnDoughScene);
    EXPECT_EQ(manager().indexOfScene, 3);
}

TEST_F(DoughController, TwentyRollsFillTheStretchSliderAndTheTwentyFirstEndsRolling) {
    enterWithDoughInBowl();
    auto& c = controller();
    c.GoToStretchScreen();
    StretchDought& st = *c.stretch();
    for (int i = 0; i < 20; ++i)
        st.Stretch();
    EXPECT_FLOAT_EQ(st.slider->value(), 1.0f);
    EXPECT_NEAR(st.Dough->get<Image>()->color.a, 0.2f, 1e-4f);
    // The expected scale is 1.026, thirteen steps of 0.002, fewer than the twenty rolls made: the
    // dough does not grow with each roll.
    EXPECT_NEAR(st.Dough->localScale.x, 1 + 13 * 0.002f, 1e-4f);
    auto& pin = *st.rollingPin->get<RollingPinController>();
    EXPECT_TRUE(pin.canDrag);
    // As with stirring, the roll after the slider is full ends the job. Dragging, slider and hint
    // go at once; the pin itself needs time to get home.
    st.Stretch();
    EXPECT_FALSE(pin.canDrag);
    EXPECT_FALSE(st.slider->object().activeSelf());
    EXPECT_FALSE(c.TutorialStretch->activeSelf());
    // Home a second later, and the shape list takes the pin's place.
    step(1.1f);
    EXPECT_FALSE(st.rollingPin->activeSelf());
    EXPECT_TRUE(st.ScrollShapes->activeSelf());
}

// Each choice is written straight to the manager's pizza, so a later one replaces an earlier one
// and nothing has to be confirmed. The null arguments leave the shape as the only input.
TEST_F(DoughController, TheLastShapeChosenIsThePizzas) {
    enterWithDoughInBowl();
    auto& c = controller();
    c.GoToStretchScreen();
    StretchDought& st = *c.stretch();
    // Before a choice the pizza keeps its shape and the way on stays hidden.
    EXPECT_EQ(static_cast<int>(manager().pizza.shape), 0);
    EXPECT_FALSE(c.forwardBtnStretch->activeSelf());
    st.ChooseShape(nullptr, Shapes::heart, nullptr);
    EXPECT_EQ(manager().pizza.shape, Shapes::heart);
    EXPECT_TRUE(c.forwardBtnStretch->activeSelf());
    st.ChooseShape(nullptr, Shapes::star, nullptr);
    EXPECT_EQ(manager().pizza.shape, Shapes::star);
}

// The steps bracket the due time: nothing at 1.9 s, shown by 2.2 s. The hand is hidden by
// disabling its image, so the test looks at that and not at the object's active flag.
TEST_F(DoughController, TheRollingHintComesTwoSecondsAfterThePanelOpensAndWaitsWhileRolling) {
    enterWithDoughInBowl();
    auto& c = controller();
    c.GoToStretchScreen();
    DoughStretchTutorial& hint = *c.stretchHint();
    Image& hand = *c.TutorialStretch->get<Image>();
    step(1.9f);
    EXPECT_FALSE(hand.enabled());
    step(0.3f);
    EXPECT_TRUE(hand.enabled());

    // While the pin is held the hand is hidden and the count held at 0.
    hint.tutorialEnabled = false;
    // Longer than a full seven-second wait, so a count that was merely restarted would be above 0
    // or have shown the hand again.
    step(10);
    EXPECT_FALSE(hand.enabled());
    EXPECT_EQ(hint.counter, 0);
}

} // namespace
