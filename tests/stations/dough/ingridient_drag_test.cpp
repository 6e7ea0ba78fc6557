// The ingredient slots of a dough scene built in code: what the bowl
// captures, where an ingredient pours, what a pour changes in the bowl, how
// the next slot becomes due, and the finger's limits.
#include "core/flow_rig.hpp"

#include "kit/kit_classes.hpp"
#include "kit/tutorial/ingridient_tutorial.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/contact_handler.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/view/camera.hpp"
#include "stations/dough/dough_classes.hpp"
#include "stations/dough/dough_scene_controller.hpp"
#include "stations/mixing/ingridient_drag_controller.hpp"
#include "stations/mixing/mixing_classes.hpp"

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace game;
using platform::Image;
using platform::SceneObject;
using platform::Vec3;

// Sprites here are told apart by name, so the pixels do not matter. Two calls with the same name
// give two distinct sprites, which lets a test see whether the bowl's sprite was replaced by an
// equal-looking one.
SpriteRef picture(const std::string& name) {
    auto s = platform::Sprite::whole(platform::Texture::create(4, 4));
    s->setName(name);
    return s;
}

// Pour targets are worked out from this point: water goes to (0, -1), other ingredients one unit
// lower, to (0, -2).
const Vec3 kFillPoint{0, -1, 0};
// Differs from white in the green channel, 0.8 against 1, which is what the tint check reads.
const platform::Color kDoughColour{0.9f, 0.8f, 0.4f, 1};

// Dough scene reduced to the slots, the bowl picture, the ingredient hint and the height markers.
// Tests call the slots' trigger, drag and pause handlers directly with hand-made events, then step
// time to let glides and the pour animation run. Results are read from positions, flags and counts
// of log lines. The log carries on through a test, so cases that share one compare counts before
// and after.
class IngridientSlots : public flow_test::FlowTest {
protected:
    IngridientSlots() {
        registerKitClasses();
        registerMixingClasses();
        registerDoughClasses();
        onScene("MakeDough", [this](Roots& roots) { build(roots); });
    }

    // Three slots on the table; the last one is named like an oil bottle.
    void build(Roots& roots) {
        auto cam = camera();
        auto& c = cam->add<DoughSceneController>();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        // The slots find these markers themselves; nothing in this build hands them over. The half
        // unit between the two shows which one a slot obeys.
        canvas->createChild("topy")->setPosition({0, 4, 0});
        canvas->createChild("topy2")->setPosition({0, 4.5f, 0});
        c.doughType = canvas->createChild("DoughType");
        c.doughMaking = canvas->createChild("DoughMaking");
        c.doughStretching = canvas->createChild("DoughStretching");
        SceneObject* m = c.doughMaking.get();
        c.fillPointAnimations = m->createChild("FillPointAnimations");
        c.fillPointAnimations->setPosition(kFillPoint);
        c.fillPoint = m->createChild("FillPoint");
        auto& bowl = m->createChild("BowlContents")->add<Image>();
        // Off at first, so finding it enabled later shows that a pour turned it on.
        bowl.setEnabled(false);
        c.imageAfterIngridientsInBowl = &bowl;
        c.Tutorial = m->createChild("IngridientHint");
        c.Tutorial->add<Image>();
        c.Tutorial->add<IngridientTutorial>();
        SceneObject* table = m->createChild("Table");
        for (int i = 0; i < 3; ++i) {
            SceneObject* s = table->createChild(i == 2 ? "IngridientOil" : "Ingridient" + std::to_string(i));
            // The slots stand at x = -2, 0 and 2 with y = 3: below both markers, and well away
            // from the fill point, so home and pour positions cannot be confused.
            s->setPosition({-2.0f + 2.0f * static_cast<float>(i), 3, 0});
            s->add<Image>();
            s->add<IngridientDragController>();
            // Needed for a pour to complete: the animation's callback is what sends the ingredient
            // home and lets it register.
            addAnimator(*s, "dough_pour");
            c.ingridientsOnTable.push_back(s);
        }
        roots.push_back(std::move(cam));
        roots.push_back(std::move(canvas));
    }

    DoughSceneController& controller() { return *DoughSceneController::of(engine()); }
    // Looked up on each call. References taken from it belong to the current visit, so cases that
    // enter the station again fetch them again.
    IngridientDragController& slot(int i) {
        return *controller().ingridientsOnTable[static_cast<std::size_t>(i)]->get<IngridientDragController>();
    }
    IngridientTutorial& hint() { return *controller().ingridientHint(); }
    Image& bowl() { return *controller().imageAfterIngridientsInBowl; }

    // Enters the station and chooses a dough of `count` ingredients, each
    // with its own bowl picture.
    void enterWithDough(int count) {
        // The dough is chosen once the controller is running, and its size decides how many slots
        // show: with a count of 2 the third slot is hidden. Choosing makes slot 0 the due one.
        enter("MakeDough");
        stepFrames(2);
        auto d = std::make_shared<Dough>();
        d->name = "Test";
        d->color = kDoughColour;
        for (int i = 0; i < count; ++i) {
            Ingridient ing;
            ing.name = "ing" + std::to_string(i);
            ing.WhenInBowl = picture("bowl_" + std::to_string(i));
            d->ingridients.push_back(ing);
        }
        manager().pizza.dough = d;
        controller().chooseDough(d);
        stepFrames(2); // the shown slots take their places on their first frame
    }

    // A made-up contact carrying the same text as tag and name, so the bowl test needs no physics.
    static platform::Contact touching(std::string_view tag) {
        platform::Contact c;
        c.otherTag = tag;
        c.otherName = tag;
        return c;
    }

    // Goes through the main camera because drag events carry screen positions, which the slot
    // turns back into world ones. It sends the drag alone; a test that needs the grab or the
    // release calls those handlers itself.
    void dragTo(IngridientDragController& s, platform::Vec2 world) {
        platform::PointerEvent e;
        e.screen = platform::Camera::main(engine())->worldToScreen(world);
        s.onDrag(e);
    }
};

// Ignores z. The tolerance of 0.01 absorbs the trip from world to screen and back as well as the
// end of a glide.
bool near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

// Three conditions have to hold together: the bowl's tag, a due slot, and no return home under
// way. The first case meets all of them and each other case breaks exactly one. The return flag
// matters because a released ingredient may cross the bowl on its way back.
TEST_F(IngridientSlots, TheBowlCapturesOnlyTheDueIngredientOfALiveDrag) {
    struct Case {
        const char* what;
        const char* tag;
        bool due;
        bool releasedBefore;
        bool captured;
    };
    for (const Case& k : {Case{"due, touching the bowl", "bowl", true, false, true},
                          Case{"another trigger", "fillRegion", true, false, false},
                          Case{"not due", "bowl", false, false, false},
                          Case{"gliding home after a release", "bowl", true, true, false}}) {
        SCOPED_TRACE(k.what);
        enterWithDough(3);
        IngridientDragController& s = slot(0);
        s.enabledForDrag = k.due;
        s.returnStreightToStart = k.releasedBefore;
        const int before = count("ENTERED IN BOWL");
        s.onTriggerEnter(touching(k.tag));
        EXPECT_EQ(count("ENTERED IN BOWL") - before, k.captured ? 1 : 0);
        EXPECT_EQ(s.bowlCollEntered, k.captured);
        EXPECT_EQ(s.learping, k.captured);
        // Being caught ends the slot's turn, so the finger can no longer pull it away. A due slot
        // that was not caught stays due: true and not false gives true.
        EXPECT_EQ(s.enabledForDrag, k.due && !k.captured);
        if (k.captured) {
            EXPECT_TRUE(hint().stopTutorial);
        }
    }
}

TEST_F(IngridientSlots, AnIngredientPoursBelowThePointUnlessItIsWaterAndThenRegisters) {
    struct Case {
        bool water;
        Vec3 pour;
    };
    for (const Case& k : {Case{false, {kFillPoint.x, kFillPoint.y - 1, 0}}, Case{true, kFillPoint}}) {
        SCOPED_TRACE(k.water ? "water" : "not water");
        enterWithDough(3);
        IngridientDragController& s = slot(0);
        // Read after the settling frames of enterWithDough, when the slot has taken its place; the
        // return is checked against it.
        const Vec3 home = s.startPos;
        s.water = k.water;
        const int registered = count("FILLBOWLANDPREPARENEXT DOUGH");
        s.onTriggerEnter(touching("bowl"));
        // Just over the two seconds of the glide to the bowl. The pour is playing by now, but the
        // ingredient must not count yet.
        step(2.05f);
        EXPECT_TRUE(near(s.object().position(), k.pour));
        ASSERT_TRUE(s.animator);
        EXPECT_TRUE(s.animator->isPlaying("action"));
        EXPECT_EQ(count("FILLBOWLANDPREPARENEXT DOUGH"), registered);

        // The pour calls back, the glide home and a short rest: then it counts.
        step(4);
        // Exactly one more registration, so the callback did not count the ingredient twice. The
        // turn has passed on: slot 0 stays locked, slot 1 is due and the count went from 0 to 1.
        EXPECT_EQ(count("FILLBOWLANDPREPARENEXT DOUGH"), registered + 1);
        EXPECT_TRUE(near(s.object().position(), home));
        EXPECT_FALSE(s.learping);
        EXPECT_FALSE(s.enabledForDrag);
        EXPECT_TRUE(slot(1).enabledForDrag);
        EXPECT_EQ(controller().indexOfIngridient, 1);
        EXPECT_EQ(bowl().sprite->name(), "bowl_0");
        EXPECT_TRUE(bowl().enabled());
    }
}

// Calls fillBowl directly, without glide or animation. The tint comes when one picture replaces
// another: bowl_0 to bowl_1 takes the dough's colour, while a first picture, or one already there,
// leaves the bowl white. The last table slot changes neither the picture nor its visibility.
TEST_F(IngridientSlots, APourShowsTheIngredientsBowlPictureOnceAndNotForTheLastSlot) {
    const platform::Color white{1, 1, 1, 1};
    struct Case {
        const char* what;
        int index;
        const char* shownBefore; // nullptr: the bowl shows nothing yet
        const char* shownAfter;
        bool tinted;
        bool same;
    };
    for (const Case& k : {Case{"first", 0, nullptr, "bowl_0", false, false},
                          Case{"a later one", 1, "bowl_0", "bowl_1", true, false},
                          Case{"the picture already shown", 1, "bowl_1", "bowl_1", false, true},
                          Case{"the last table slot", 2, "bowl_1", "bowl_1", false, false}}) {
        SCOPED_TRACE(k.what);
        enterWithDough(3);
        const int same = count("ISTE SLIKE");
        bowl().color = white;
        // A fresh sprite, even where its name equals the ingredient's own picture. The pointer
        // comparison below can therefore tell a kept sprite from one replaced by its namesake.
        SpriteRef before = k.shownBefore ? picture(k.shownBefore) : nullptr;
        bowl().sprite = before;
        // Shown on purpose, so that finding it hidden afterwards is the pour's doing.
        controller().Tutorial->setActive(true);
        slot(k.index).fillBowl();
        ASSERT_TRUE(bowl().sprite);
        EXPECT_EQ(bowl().sprite->name(), k.shownAfter);
        EXPECT_EQ(count("ISTE SLIKE") - same, k.same ? 1 : 0);
        if (k.same || k.index == 2) {
            EXPECT_EQ(bowl().sprite, before);
        }
        EXPECT_EQ(bowl().color.g, k.tinted ? kDoughColour.g : white.g);
        // The image starts disabled on each entry. Slots 0 and 1 switch it on, even when the
        // picture is already the right one; slot 2 leaves it off.
        EXPECT_EQ(bowl().enabled(), k.index != 2);
        EXPECT_FALSE(controller().Tutorial->activeSelf());
    }
}

// Whether a pour is the last depends on the recipe's two ingredients and not on the three slots of
// the table. After the first, the hint is free to run for the next slot; after the second nothing
// is left to point at, so it stays stopped with its count at 0.
TEST_F(IngridientSlots, TheLastIngredientOfTheRecipeArmsMixingAndRestartsNoHint) {
    enterWithDough(2); // the third slot stays hidden
    EXPECT_FALSE(controller().ingridientsOnTable[2]->activeSelf());
    slot(0).fillBowlAndPrepareNextIng();
    EXPECT_FALSE(hint().stopTutorial);
    EXPECT_EQ(count("Napravljeno testo"), 0);

    // Both indices are set by hand, so the second call starts from one ingredient in the bowl. It
    // raises the count to 2, which equals the recipe's size and finishes the filling.
    controller().indexOfIngridient = 1;
    slot(1).index = 1;
    slot(1).fillBowlAndPrepareNextIng();
    EXPECT_EQ(controller().indexOfIngridient, 2);
    EXPECT_EQ(count("Napravljeno testo"), 1);
    EXPECT_TRUE(hint().stopTutorial);
    EXPECT_EQ(hint().counter, 0);
    EXPECT_FALSE(slot(1).enabledForDrag);
}

TEST_F(IngridientSlots, TheFingerMovesOnlyTheDueIngredientAndNeverAboveItsMarker) {
    enterWithDough(3);
    IngridientDragController& first = slot(0);
    IngridientDragController& oil = slot(2);
    ASSERT_TRUE(first.topy && oil.topy);
    EXPECT_EQ(first.topy->name(), "topy");
    EXPECT_EQ(oil.topy->name(), "topy2");

    dragTo(first, {1, 2});
    EXPECT_TRUE(near(first.object().position(), {1, 2, 0}));
    // The marker limits height alone: asked for (1, 6), the slot follows to x = 1 but stops at y =
    // 4.
    dragTo(first, {1, 6});
    EXPECT_TRUE(near(first.object().position(), {1, 4, 0}));

    // Slot 0 is the due one, so the oil slot has to be released by hand before it follows the
    // finger. Its limit is then 4.5, from the other marker.
    oil.enabledForDrag = true;
    dragTo(oil, {-1, 6});
    EXPECT_TRUE(near(oil.object().position(), {-1, 4.5f, 0}));

    // Slot 1 is not due, so the same drag call must leave it where it stands.
    const Vec3 home = slot(1).object().position();
    dragTo(slot(1), {0, 0});
    EXPECT_TRUE(near(slot(1).object().position(), home));
}

TEST_F(IngridientSlots, APauseMidDragPutsTheDueIngredientHomeAndKeepsTheBowlAway) {
    enterWithDough(3);
    IngridientDragController& s = slot(0);
    const Vec3 home = s.startPos;
    dragTo(s, {1, 1});
    // Any value but 0 would do; it makes the reset by the pause visible.
    hint().counter = 3;
    // The handler is also called with false, on resuming, and that must not disturb a drag.
    s.onApplicationPause(false);
    EXPECT_TRUE(near(s.object().position(), {1, 1, 0}));
    s.onApplicationPause(true);
    // Checked with no time stepped, so the slot is put home at once and does not glide. It remains
    // due and can be grabbed again, but the return flag keeps the bowl from catching it meanwhile.
    EXPECT_TRUE(near(s.object().position(), home));
    EXPECT_TRUE(s.returnStreightToStart);
    EXPECT_TRUE(hint().tutorialEnabled);
    EXPECT_EQ(hint().counter, 0);
    s.onTriggerEnter(touching("bowl"));
    EXPECT_FALSE(s.bowlCollEntered);
    EXPECT_TRUE(s.enabledForDrag);
}

// The glide home and the glide to the bowl both move the same object. If the old one outlived the
// new grab, it would go on pulling the ingredient away from the pour point, so the grab has to
// stop it.
TEST_F(IngridientSlots, ANewGrabEndsTheOldGlideHomeSoTheBowlKeepsWhatItCaught) {
    enterWithDough(3);
    IngridientDragController& s = slot(0);
    platform::PointerEvent e;
    s.onBeginDrag(e);
    dragTo(s, {1, 1});
    s.onEndDrag(e); // missed the bowl: it glides home
    step(0.3f);
    ASSERT_TRUE(s.isRunning("MoveBackIngridientOnStartPlace2"));
    s.onBeginDrag(e);
    EXPECT_FALSE(s.isRunning("MoveBackIngridientOnStartPlace2"));
    // Cleared by hand because a set flag makes the bowl ignore the contact, and this test needs
    // the catch to happen.
    s.returnStreightToStart = false;
    s.onTriggerEnter(touching("bowl"));
    step(2.05f);
    EXPECT_TRUE(near(s.object().position(), {kFillPoint.x, kFillPoint.y - 1, 0}));
}

// A grab stops the hint even when the slot is not due, so a release must start the wait again or
// the child would get no more help. The exception is a full bowl, where no slot is left to show.
TEST_F(IngridientSlots, AfterAMissedDragTheHintComesBackWhenTheChildIdles) {
    struct Case {
        const char* what;
        int grabbed;    // the slot the child grabs
        bool allInBowl; // nothing is due any more
        bool hintBack;
    };
    for (const Case& k :
         {Case{"the due one, dropped beside the bowl", 0, false, true},
          Case{"one that is not due", 1, false, true}, Case{"after the last one went in", 1, true, false}}) {
        SCOPED_TRACE(k.what);
        // A first visit clears this flag in the manager, so without setting it again the second
        // and third cases would run with hints off.
        manager().TutorialEnabledOnDoughScene = true; // hints run on every visit here
        enterWithDough(3);
        hint().stopAllRoutines(); // no wait running, as after a hint the drag stopped
        if (k.allInBowl) slot(0).enabledForDrag = false;
        platform::PointerEvent e;
        slot(k.grabbed).onBeginDrag(e);
        EXPECT_TRUE(hint().stopTutorial);
        slot(k.grabbed).onEndDrag(e);
        // Just past the seven idle seconds. The check is on the routine that shows the hint, so a
        // wait that is still counting does not pass for a hint that came back.
        step(7.1f);
        EXPECT_EQ(hint().isRunning("ShowTutorial"), k.hintBack);
    }
}

} // namespace
