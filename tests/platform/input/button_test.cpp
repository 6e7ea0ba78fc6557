/*
 * Puts a button in front of a panel that records clicks, then checks when the button fires, what
 * it keeps from the panel and how it tints its graphic; a last test does the same for a toggle and
 * its checkmark. Button and panel write to one shared log, so a single comparison shows who
 * reacted and who did not. The pointer helpers step a frame themselves, while a change made
 * directly to the button's state gets an explicit frame() before its colour is read.
 */
#include "pointer_fixture.hpp"

#include "platform/input/button.hpp"
#include "platform/input/toggle.hpp"

namespace platform::testing {
namespace {

class ButtonTest : public PointerScene {
  protected:
    void SetUp() override {
        PointerScene::SetUp();
        panel = box(canvas, "panel", {0, 0}, {800, 800});
        // The panel is the button's parent and takes clicks only, so a click that bubbled past the
        // button would show up as "panel.click".
        record(panel, PointerClick);
        SceneObject* o = box(panel, "ok", {0, 0}, {200, 100});
        button = &o->add<Button>();
        button->onClick.addListener(*button, [this] { log.push_back("onClick"); });
        frame();
    }
    Color colour() const { return button->object().get<Graphic>()->color; }

    SceneObject* panel = nullptr;
    Button* button = nullptr;
};

TEST_F(ButtonTest, AClickRunsOnClickAndGoesNoFurther) {
    tap({0, 0});
    EXPECT_EQ(log, (Events{"onClick"}));
}

TEST_F(ButtonTest, NotInteractableIgnoresClicksButStillBlocksWhatIsBehind) {
    button->interactable = false;
    // A disabled button still has to consume the tap, or the panel's entry would be in the log;
    // press() called from code obeys the same flag.
    tap({0, 0});
    button->press();
    EXPECT_TRUE(log.empty());
    button->interactable = true;
    button->press();
    EXPECT_EQ(log, (Events{"onClick"}));
}

TEST_F(ButtonTest, ADragOffAndReleaseElsewhereIsNoClick) {
    down({0, 0});
    move({300, 0});
    up({300, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, TintFollowsPressPointerAndInteractable) {
    const Color normal{1, 1, 1, 1};
    EXPECT_EQ(colour(), normal);
    down({0, 0});
    EXPECT_EQ(colour(), button->pressedColor);
    move({300, 0}); // held, but the pointer is off the button
    EXPECT_EQ(colour(), normal);
    move({0, 0});
    EXPECT_EQ(colour(), button->pressedColor);
    up({0, 0});
    EXPECT_EQ(colour(), normal);
    button->interactable = false;
    frame();
    EXPECT_EQ(colour(), button->disabledColor);
    button->interactable = true;
    frame();
    EXPECT_EQ(colour(), normal);
}

TEST_F(ButtonTest, TheTintMultipliesAColourSetElsewhere) {
    Graphic* g = button->object().get<Graphic>();
    g->color = {1, 0.5f, 0, 0.8f}; // an animation fading it, say
    // The tint is a factor on the base colour: green 0.5 shows as 0.5 * pressedColor.g while held.
    // Release must give back exactly the base, so repeated presses cannot darken it.
    down({0, 0});
    const Color p = button->pressedColor;
    EXPECT_EQ(colour(), (Color{p.r, 0.5f * p.g, 0, 0.8f * p.a}));
    up({0, 0});
    EXPECT_EQ(colour(), (Color{1, 0.5f, 0, 0.8f}));
}

TEST_F(ButtonTest, ATargetGraphicElsewhereIsTheOneTinted) {
    SceneObject* icon = box(&button->object(), "icon", {0, 0}, {50, 50});
    icon->get<Graphic>()->raycastTarget = false;
    // With a target set, the button's own graphic has to stay white even though the button is
    // disabled.
    button->targetGraphic = Ref<Graphic>(icon->get<Graphic>());
    button->interactable = false;
    frame();
    EXPECT_EQ(icon->get<Graphic>()->color, button->disabledColor);
    EXPECT_EQ(colour(), (Color{1, 1, 1, 1}));
}

TEST_F(PointerScene, ToggleFlipsOnClickShowsItsCheckmarkAndReportsTheState) {
    SceneObject* o = box(canvas, "sound", {0, 0}, {200, 200});
    SceneObject* mark = o->createChild("mark");
    auto& toggle = o->add<Toggle>();
    toggle.checkmark = Ref<SceneObject>(mark);
    std::vector<bool> states;
    toggle.addValueListener(toggle, [&](bool on) { states.push_back(on); });
    frame();
    EXPECT_TRUE(toggle.isOn());
    tap({0, 0});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark->activeSelf());
    tap({0, 0});
    EXPECT_TRUE(mark->activeSelf());
    toggle.interactable = false;
    // Neither a tap on a disabled toggle nor the silent setter may reach the listener, so only the
    // two earlier taps, off then on, are in states.
    tap({0, 0});
    toggle.setIsOnWithoutNotify(false);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

} // namespace
} // namespace platform::testing
