// The ingredient slots, the ladle and their hints in a station that is not
// the dough station: a stand-in controller that implements MixingStation and
// records what the tools ask of it. What a new bowl station relies on.
#include "core/flow_rig.hpp"

#include "kit/kit_classes.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "kit/tutorial/ladle_tutorial.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/render/image.hpp"
#include "platform/view/camera.hpp"
#include "stations/mixing/ingridient_drag_controller.hpp"
#include "stations/mixing/ladle.hpp"
#include "stations/mixing/mixing_classes.hpp"
#include "stations/mixing/mixing_station.hpp"
#include "stations/mixing/shaker.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace game;
using platform::Image;
using platform::SceneObject;
using platform::Vec3;

// Runs the ingredient slots, the ladle and their hints against a station that only answers
// questions and writes down what it is asked to do. Entering the scene builds a new station with
// an empty record, so a test can enter it repeatedly. Tests feed drags, clicks and contacts
// straight into the handlers, step the time, and compare positions and the recorded calls, whose
// order matters.
const Vec3 kPour{1, -1, 0};

struct StandInStation : platform::Behaviour, MixingStation {
    // One entry per request, a word and mostly the slot's name. Tests compare the whole list, so
    // an extra, missing or misplaced call fails them.
    std::vector<std::string> calls;
    // Plain switches that a test may flip while the scene runs; panelOpen answers for both the
    // ingredient and the mixing panel.
    bool enabled = true, panelOpen = true, cuts = false;
    platform::Ref<SceneObject> pour, hint, ladleHintObject;
    std::vector<platform::Ref<SceneObject>> slots;
    platform::Ref<Image> bowl;
    platform::Ref<SceneObject> bowlObject;
    SceneObject* shakerBowl() const override { return bowlObject.get(); }

    bool hintsEnabled() const override { return enabled; }
    IngridientTutorial* ingridientHint() const override {
        return hint ? hint->get<IngridientTutorial>() : nullptr;
    }
    LadleTutorial* ladleHint() const override {
        return ladleHintObject ? ladleHintObject->get<LadleTutorial>() : nullptr;
    }
    // Fixed, so only a slot whose index is 0 is ever due, and nextSlotDue is recorded without
    // moving the turn on.
    int dueIngredient() const override { return 0; }
    int tableSlotCount() const override { return static_cast<int>(slots.size()); }
    SceneObject* tableSlot(int i) const override {
        return i >= 0 && i < tableSlotCount() ? slots[static_cast<std::size_t>(i)].get() : nullptr;
    }
    bool cutsAndShakes() const override { return cuts; }
    SceneObject* pouringPoint() const override { return pour.get(); }
    Image* bowlPicture() const override { return bowl.get(); }
    bool ingredientPanelOpen() const override { return panelOpen; }
    bool mixingPanelOpen() const override { return panelOpen; }
    float waterPourShift() const override { return 1.5f; }
    void ingredientDragBegan(IngridientDragController& s) override {
        calls.push_back("began " + s.object().name());
    }
    void ingredientPoured(IngridientDragController& s) override {
        calls.push_back("poured " + s.object().name());
    }
    void ingredientInBowl(IngridientDragController& s) override {
        calls.push_back("in " + s.object().name());
    }
    void openCutting(IngridientDragController& s) override { calls.push_back("cut " + s.object().name()); }
    void nextSlotDue(IngridientDragController& s) override { calls.push_back("next after " + s.object().name()); }
    void Mix() override { calls.push_back("mix"); }
    void mixingPictureChanged(Image&) override { calls.push_back("picture"); }
};

// A shaker's ring as the slot sees it: over the bowl, then put away.
struct StandInShaker : platform::Behaviour, Shaker {
    // Kept apart from the station's record, so the order between a shaker call and a station call
    // is not checked.
    std::vector<std::string> calls;
    void overTheBowl() override { calls.push_back("over"); }
    void putAway() override { calls.push_back("away"); }
};

class SharedTools : public flow_test::FlowTest {
protected:
    SharedTools() {
        registerKitClasses();
        registerMixingClasses();
        // The build waits until the scene is entered, and by then the classes above are
        // registered.
        onScene("MakeSauce", [this](Roots& roots) { build(roots); });
    }

    void build(Roots& roots) {
        auto cam = camera();
        auto& st = cam->add<StandInStation>();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        // The height that stops a dragged slot: a pull up to y 9 ends at 4.
        canvas->createChild("topy")->setPosition({0, 4, 0});
        st.pour = canvas->createChild("Pour");
        st.pour->setPosition(kPour);
        st.bowl = &canvas->createChild("BowlContents")->add<Image>();
        st.hint = canvas->createChild("IngridientHint");
        st.hint->add<Image>();
        st.hint->add<IngridientTutorial>();
        SceneObject* panel = canvas->createChild("LadlePanel");
        st.ladleHintObject = panel->createChild("LadleHint");
        st.ladleHintObject->add<Image>();
        st.ladleHintObject->add<LadleTutorial>();
        SceneObject* bowl = canvas->createChild("Bowl");
        bowl->createChild("Back");
        // The spot a tapped shaker travels to, below the bowl.
        bowl->createChild("ShakerPlace")->setPosition({0, -2, 0});
        st.bowlObject = bowl;
        // Both slots share one home position. Their order here makes Water slot 0 and Garlic slot
        // 1 of the station's list.
        for (const char* name : {"Water", "Garlic"}) {
            SceneObject* s = canvas->createChild(name);
            s->setPosition({-2, 3, 0});
            s->add<Image>();
            s->add<IngridientDragController>().enabledForDrag = true;
            addAnimator(*s, "dough_pour");
            st.slots.push_back(s);
        }
        SceneObject* ladle = canvas->createChild("Ladle");
        ladle->setPosition({2, 0, 0});
        ladle->add<Ladle>().ingridientsWhenMixing = {nullptr};
        roots.push_back(std::move(cam));
        roots.push_back(std::move(canvas));
    }

    // Looks the station up afresh on each call, so after the scene is entered again it gives the
    // new one.
    StandInStation& station() { return *dynamic_cast<StandInStation*>(MixingStation::of(engine())); }
    IngridientDragController& slot(int i) { return *station().tableSlot(i)->get<IngridientDragController>(); }
    Ladle& ladle() { return *engine().find("Ladle")->get<Ladle>(); }

    static platform::Contact touching(std::string_view tag) {
        platform::Contact c;
        c.otherTag = tag;
        c.otherName = tag;
        return c;
    }
    // Takes the world point to drag to, not a distance. The handler expects a screen position, so
    // the main camera converts it and z is dropped.
    void dragBy(platform::PointerHandler& h, Vec3 world) {
        platform::PointerEvent e;
        e.screen = platform::Camera::main(engine())->worldToScreen(world.xy());
        h.onDrag(e);
    }
};

// Compares x and y to within a hundredth and ignores z.
bool near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

} // namespace

TEST_F(SharedTools, AnIngredientTakesItsWholeWayAndHandsTheStationItsOwnSteps) {
    struct Case {
        int slot;
        bool water;
        Vec3 pour;
    };
    // Water stops at the pouring point moved by the station's shift, x 1 + 1.5 = 2.5 at y -1. The
    // other ingredient stops one unit below the point, at (1, -2).
    for (const Case& k :
         {Case{0, true, {kPour.x + 1.5f, kPour.y, 0}}, Case{1, false, {kPour.x, kPour.y - 1, 0}}}) {
        enter("MakeSauce");
        stepFrames(2);
        IngridientDragController& s = slot(k.slot);
        const std::string name = s.object().name();
        // The flag decides which way the slot pours, so it is set before the drag begins.
        s.water = k.water;
        platform::PointerEvent e;
        s.onBeginDrag(e);
        dragBy(s, {0, 9, 0});
        EXPECT_FLOAT_EQ(s.object().position().y, 4) << "held under the ceiling";
        // The contact is handed over directly, with no physics overlap needed, and it sends the
        // slot on its way to the pouring point.
        s.onTriggerEnter(touching("bowl"));
        // Just over two seconds brings it to the pour. At 3.05 seconds it is still pouring, and by
        // 7.05 the hint is back and the ingredient counts as in the bowl.
        step(2.05f);
        EXPECT_TRUE(near(s.object().position(), k.pour)) << name;
        EXPECT_TRUE(s.animator->isPlaying("action"));
        step(1);
        EXPECT_FALSE(station().hint->activeSelf()) << "the hint hides while the ingredient pours";
        step(4);
        EXPECT_TRUE(station().hint->activeSelf());
        EXPECT_EQ(station().calls,
                  (std::vector<std::string>{"began " + name, "poured " + name, "in " + name}));
    }
}

TEST_F(SharedTools, TheLadleMixesThroughTheStationAndSteersItsHintOnlyWhileThePanelIsOpen) {
    enter("MakeSauce");
    stepFrames(2);
    Ladle& l = ladle();
    LadleTutorial& hint = *station().ladleHint();
    // Set by hand, as no ingredient is poured in this test.
    l.fillreadyforMixing = true;
    platform::PointerEvent e;
    l.onBeginDrag(e);
    EXPECT_FALSE(hint.tutorialEnabled);
    l.onTriggerEnter(touching("fillRegion"));
    dragBy(l, {0, 0, 0});
    dragBy(l, {0.1f, 0, 0});
    step(0.35f);
    // The record holds two mixes and then a single picture change by the end of the 0.35 seconds.
    EXPECT_EQ(station().calls, (std::vector<std::string>{"mix", "mix", "picture"}));

    station().panelOpen = false;
    // Any value but zero would do: it makes the reset visible when the drag ends with the panel
    // open.
    hint.counter = 3;
    l.onEndDrag(e);
    EXPECT_FALSE(hint.tutorialEnabled) << "a closed panel leaves the hint as it is";
    station().panelOpen = true;
    // The same end of a drag as before; only the panel differs, so the panel alone decides whether
    // the hint comes back.
    l.onEndDrag(e);
    EXPECT_TRUE(hint.tutorialEnabled);
    EXPECT_EQ(hint.counter, 0);
}

TEST_F(SharedTools, TheHintsTakeTheStationsWordAndPulseWhereItCutsAndShakes) {
    struct Case {
        bool enabled, cuts;
        const char* shown; // the hint the 7-second wait ends in; none when off
    };
    for (const Case& k : {Case{false, false, nullptr}, Case{true, false, "ShowTutorial"},
                          Case{true, true, "ClickTutorial"}}) {
        enter("MakeSauce");
        // The station exists only after entering, and the hints take up its answer in the frames
        // that follow, so both switches are set between the two.
        station().enabled = k.enabled;
        station().cuts = k.cuts;
        stepFrames(2);
        IngridientTutorial& hint = *station().ingridientHint();
        EXPECT_EQ(hint.tuorialInThisSceneEnabled, k.enabled);
        EXPECT_EQ(station().ladleHint()->tuorialInThisSceneEnabled, k.enabled);
        hint.startRoutine("waitFor7sec");
        // Slightly more than seven seconds, so the wait has surely ended.
        step(7.05f);
        for (const char* r : {"ShowTutorial", "ClickTutorial"})
            EXPECT_EQ(hint.isRunning(r), k.shown && std::string(r) == k.shown) << r;
    }
}

// Where a station cuts and shakes, a tap on the due slot does its work: one
// still to cut goes to the board, a shaker goes over the bowl; one not due,
// or a tap where nothing is cut, does nothing. An emptied shaker is put away,
// the next slot made due, and it goes home to count as in the bowl.
TEST_F(SharedTools, ATapOnTheDueSlotCutsOrShakesWhereTheStationDoes) {
    enter("MakeSauce");
    stepFrames(2);
    IngridientDragController& first = slot(0);
    IngridientDragController& second = slot(1);
    // Takes the second slot out of turn, as the station's due number stays 0.
    second.index = 1;
    platform::PointerEvent e;
    first.RemainingCutts = 2;
    first.onPointerClick(e);
    EXPECT_TRUE(station().calls.empty()) << "the dough station has nothing to cut";
    station().cuts = true;
    second.RemainingCutts = 1;
    // This slot has a cut left but is not due, so its tap leaves no record and only Water's
    // follows.
    second.onPointerClick(e);
    first.onPointerClick(e);
    EXPECT_EQ(station().calls, (std::vector<std::string>{"cut Water"})) << "only the due slot";
    // Three taps were made, and the two that were refused are not counted.
    EXPECT_EQ(count("Click cut"), 1);

    station().calls.clear();
    auto& shaker = first.object().add<StandInShaker>();
    first.salt_or_pepper = true;
    first.RemainingCutts = 0;
    // Set again so that finding it false later shows that the trip to the bowl ended dragging.
    first.enabledForDrag = true;
    // Read before the tap moves the slot, for comparing once the shaker has come back.
    const Vec3 home = first.startPos;
    first.onPointerClick(e);
    EXPECT_EQ(count("Click salt"), 1);
    step(0.4f);
    EXPECT_TRUE(near(first.object().position(), {0, -2, 0})) << "over the bowl after a third of a second";
    // By 1.1 seconds in all the ring has been shown exactly once.
    step(0.7f);
    EXPECT_EQ(shaker.calls, (std::vector<std::string>{"over"}));
    EXPECT_FALSE(first.enabledForDrag);
    first.onPointerClick(e);
    // The slot is already over the bowl, so the ring answers within a twentieth of a second,
    // without a second trip.
    step(0.05f);
    EXPECT_EQ(shaker.calls, (std::vector<std::string>{"over", "over"})) << "a second tap shows the ring again";

    // Called directly in place of shaking the ring empty. Putting the ring away and passing the
    // turn on happen at once, before any time is stepped.
    first.salt_pepper_finished();
    EXPECT_EQ(shaker.calls.back(), "away");
    EXPECT_EQ(station().calls, (std::vector<std::string>{"next after Water"}));
    step(1.3f);
    EXPECT_TRUE(near(first.object().position(), home));
    // Counting as in the bowl comes last, after the next slot was made due and the trip home was
    // given 1.3 seconds.
    EXPECT_EQ(station().calls.back(), "in Water");
}
