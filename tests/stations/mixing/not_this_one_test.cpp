// The youngest players' answers at a table of ingredients, in a stand-in
// station whose due slot the test moves: a touch on a slot that is not due
// wiggles it, the due slot glows and the glow follows the turn, used slots
// are marked. With the switch off none of it is there.
#include "core/flow_rig.hpp"

#include "core/young/young_players.hpp"
#include "kit/effects/due_glow.hpp"
#include "kit/effects/wiggle.hpp"
#include "kit/kit_classes.hpp"
#include "platform/render/image.hpp"
#include "stations/mixing/ingridient_drag_controller.hpp"
#include "stations/mixing/mixing_classes.hpp"
#include "stations/mixing/mixing_station.hpp"
#include "support/effect_templates.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace game;
using platform::Image;
using platform::SceneObject;

// Plays the young players' answers through a small scene: a station on the main camera whose due
// slot is a plain field, and three slots under a canvas table. The fixture registers classes and
// the template service first, since the scene is built only when it is entered. A test opens the
// scene with the switch on or off, moves the due slot or touches a slot through its handlers, lets
// frames run, and then reads the results from the slots and the camera.
struct TableStation : platform::Behaviour, MixingStation {
    int due = 0;
    std::vector<platform::Ref<SceneObject>> slots;
    bool hintsEnabled() const override { return false; }
    IngridientTutorial* ingridientHint() const override { return nullptr; }
    LadleTutorial* ladleHint() const override { return nullptr; }
    int dueIngredient() const override { return due; }
    int tableSlotCount() const override { return static_cast<int>(slots.size()); }
    // An index outside the list gives null, so a due value of 3 with three slots means no slot at
    // all instead of a read past the end.
    SceneObject* tableSlot(int i) const override {
        return i >= 0 && i < tableSlotCount() ? slots[static_cast<std::size_t>(i)].get() : nullptr;
    }
    SceneObject* pouringPoint() const override { return nullptr; }
    Image* bowlPicture() const override { return nullptr; }
    bool ingredientPanelOpen() const override { return true; }
    bool mixingPanelOpen() const override { return false; }
    void ingredientDragBegan(IngridientDragController&) override {}
    void ingredientPoured(IngridientDragController&) override {}
    void ingredientInBowl(IngridientDragController&) override {}
    void Mix() override {}
    void mixingPictureChanged(Image&) override {}
};

class NotThisOne : public flow_test::FlowTest {
protected:
    NotThisOne() {
        registerKitClasses();
        registerMixingClasses();
        engine().setService<platform::TemplateLibrary>(std::make_shared<pizza_test::EffectTemplates>());
        // Runs on entering the scene, not here. The references pushed into the station stay good
        // when the roots take the canvas, because moving the owning pointer leaves the objects
        // where they are.
        onScene("MakeDough", [](Roots& roots) {
            auto cam = camera();
            auto& st = cam->add<TableStation>();
            auto canvas = std::make_unique<SceneObject>("Canvas");
            SceneObject* table = canvas->createChild("Table");
            int i = 0;
            for (const char* name : {"Flour", "Water", "Salt"}) {
                SceneObject* s = table->createChild(name);
                s->rect = platform::RectLayout{};
                // Gives x of -2, 0 and 2 at the same height, so the x of the glow alone tells
                // which slot it is at. It must come before the index line below, which advances i.
                s->setPosition({-2.0f + 2.0f * static_cast<float>(i), 3, 0});
                s->add<Image>();
                auto& slot = s->add<IngridientDragController>();
                // Keeps each slot's index equal to its place in the station's list, which is how a
                // due number and a slot are matched.
                slot.index = i++;
                slot.enabledForDrag = true;
                st.slots.push_back(s);
            }
            roots.push_back(std::move(cam));
            roots.push_back(std::move(canvas));
        });
    }
    // The switch is set before the scene is entered, so the scene starts with it, and two frames
    // pass before a test looks at anything.
    void open(bool young) {
        setYoungPlayers(engine(), young);
        enter("MakeDough");
        stepFrames(2);
    }
    TableStation& station() { return *dynamic_cast<TableStation*>(MixingStation::of(engine())); }
    SceneObject& slot(int i) { return *station().tableSlot(i); }
    // Calls the click handler directly, so no hit testing or screen position plays a part.
    void tap(int i) {
        platform::PointerEvent e;
        slot(i).get<IngridientDragController>()->onPointerClick(e);
    }
    // Null when the camera carries no such component, which the test with the switch off relies
    // on.
    DueGlow* glow() { return mainCameraObject(engine())->get<DueGlow>(); }
};

} // namespace

TEST_F(NotThisOne, ATouchOnASlotThatIsNotDueWigglesItAndBringsItBackToRest) {
    open(true);
    // The due slot is still 0 here, so Salt, at index 2, is out of turn.
    tap(2);
    Wiggle* w = slot(2).get<Wiggle>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->wiggles, 1);
    EXPECT_EQ(count("not this one: Salt"), 1);
    EXPECT_NE(engine().find("Canvas/NotThisOne"), nullptr) << "its soft sound";
    step(0.05f);
    EXPECT_GT(std::abs(slot(2).localRotation), 0.5f) << "turned while it shakes";
    step(0.5f);
    EXPECT_FALSE(w->shaking());
    EXPECT_NEAR(slot(2).localRotation, 0, 1e-4f) << "back where it rests";
    // A drag of a used slot is answered too; the due one never is.
    station().due = 1;
    platform::PointerEvent e;
    // With slot 1 due, slot 0 counts as used. Neither slot was touched before, so a wiggle found
    // on one of them can only come from this step.
    slot(0).get<IngridientDragController>()->onBeginDrag(e);
    EXPECT_NE(slot(0).get<Wiggle>(), nullptr);
    tap(1);
    EXPECT_EQ(slot(1).get<Wiggle>(), nullptr);
}

TEST_F(NotThisOne, WithTheSwitchOffATouchThatIsNotDueIsAnsweredAsBefore) {
    open(false);
    tap(2);
    platform::PointerEvent e;
    slot(1).get<IngridientDragController>()->onBeginDrag(e);
    step(0.1f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slot(i).get<Wiggle>(), nullptr) << i;
        EXPECT_FLOAT_EQ(slot(i).localRotation, 0) << i;
        EXPECT_EQ(slot(i).findChild("UsedMark"), nullptr) << i;
    }
    EXPECT_EQ(glow(), nullptr);
    // Inactive objects are searched too, as a glow that was made but hidden would escape a plain
    // find.
    EXPECT_EQ(engine().findIncludingInactive("DueGlow"), nullptr);
    EXPECT_EQ(count("not this one: Salt"), 0);
}

TEST_F(NotThisOne, TheGlowFollowsTheDueSlotAndUsedSlotsAreMarked) {
    open(true);
    ASSERT_NE(glow(), nullptr);
    for (int due : {0, 1, 2}) {
        station().due = due;
        // The new due slot shows only after a frame has run; the station does not announce the
        // change.
        stepFrames(1);
        SceneObject* g = glow()->glow.get();
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->activeSelf()) << due;
        EXPECT_EQ(glow()->glowing, due);
        EXPECT_NEAR(g->position().x, slot(due).position().x, 1e-4f) << due;
        // Later siblings draw on top. Slots 1 and 2 were created after slot 0, so sitting just
        // before slot 0 puts the glow behind all three.
        EXPECT_EQ(g->siblingIndex() + 1, slot(0).siblingIndex()) << "drawn behind the slots, at " << due;
        for (int i = 0; i < 3; ++i) {
            // The due slot itself stays unmarked: at due 2, slots 0 and 1 carry the mark and slot
            // 2 does not.
            EXPECT_EQ(slot(i).findChild("UsedMark") != nullptr, i < due) << "slot " << i << " at due " << due;
            EXPECT_EQ(slot(i).get<Image>()->color.r < 1, i < due) << "slot " << i << " at due " << due;
        }
    }
    station().due = 3; // all in the bowl
    stepFrames(1);
    // The glow object is kept and only switched off, with -1 standing for no slot.
    EXPECT_FALSE(glow()->glow->activeSelf());
    EXPECT_EQ(glow()->glowing, -1);
    EXPECT_NE(slot(2).findChild("UsedMark"), nullptr);
}
