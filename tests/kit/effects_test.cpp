// The effects on the drag kit's item: the fades and their shared step, the
// timed hides, and the effects that reach the item and its targets.
#include "kit_rig.hpp"

#include <cmath>

namespace kit_test {
namespace {

using game::BasicEffects_Other;

class EffectsTest : public KitRig {
protected:
    // Physics steps until `done` holds (at most `limit`).
    template <class F>
    int stepsUntil(F done, int limit = 200) {
        // The condition is tested before each step, so one that already holds gives 0. One that
        // never holds gives the limit instead of hanging the test.
        int n = 0;
        while (!done() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

// Each frame adds the step to alpha until it reaches at least 1. A step of 0.3 needs 4 frames (1 /
// 0.3 is 3.33, rounded up), 0.25 also needs 4, and 0.1 needs 10.
TEST_F(EffectsTest, ASoftAppearTakesTheCeilingOfOneOverItsStep) {
    for (float a : {0.3f, 0.25f, 0.1f}) {
        itemImage().color = {1, 0, 0, 1};
        effects().startRoutine(&BasicEffects_Other::Effect_SoftAppear, a);
        // No frame has run yet: starting the routine already turns the image white and clear
        // within the call.
        EXPECT_FLOAT_EQ(itemImage().color.a, 0);
        EXPECT_FLOAT_EQ(itemImage().color.r, 1) << "white";
        // The small amount taken off inside ceil below keeps a quotient that rounding lifts just
        // over a whole number from asking for one more step.
        const int steps = stepsUntil([&] { return !effects().isRunning("Effect_SoftAppear"); });
        // One frame more: the fade waits for the end of the frame it starts in.
        EXPECT_EQ(steps - 1, static_cast<int>(std::ceil(1 / a - 1e-4f))) << a;
    }
    effects().startRoutine(&BasicEffects_Other::Effect_SoftAppear, 0.3f);
    // Four steps of 0.3 end at 1.2, and the remaining frames add nothing.
    frame(10);
    EXPECT_NEAR(itemImage().color.a, 1.2f, 1e-5f) << "unclamped";
}

// The image starts grey and nearly clear, so the white, opaque colour at the end can only come
// from the effect. It is put back once the object is off, ready for the next time it is shown.
TEST_F(EffectsTest, ASoftDisappearEndsInactiveAndOpaqueWhite) {
    itemImage().color = {0.2f, 0.2f, 0.2f, 0.3f};
    effects().startRoutine(&BasicEffects_Other::Effect_SoftDisappear, 0.3f);
    frame(10);
    EXPECT_FALSE(effects().object().activeSelf());
    EXPECT_TRUE(itemImage().color == (platform::Color{1, 1, 1, 1}));
    EXPECT_EQ(count("ItemCSoftDissapear"), 1);
}

// Both routines read their step from tmpColor.a, and the second start replaces 0.1 with 0.3. Each
// frame then adds 0.3 and takes 0.3, so alpha stays at 0.5. Neither fade reaches its end, and both
// are still running after 20 frames.
TEST_F(EffectsTest, TwoFadesShareOneStepAndWorkAgainstEachOther) {
    itemImage().color.a = 0.5f;
    effects().startRoutine(&BasicEffects_Other::Effect_FadeIn, 0.1f);
    effects().startRoutine(&BasicEffects_Other::Effect_FadeOut, 0.3f);
    frame(20);
    EXPECT_NEAR(itemImage().color.a, 0.5f, 1e-5f) << "each adds or takes the newer step";
    EXPECT_TRUE(effects().isRunning("Effect_FadeIn"));
    EXPECT_TRUE(effects().isRunning("Effect_FadeOut"));
    EXPECT_FLOAT_EQ(effects().tmpColor.a, 0.3f);
}

TEST_F(EffectsTest, FadesAndFillsAlreadyAtTheirEndStopAtOnce) {
    itemImage().color.a = 1;
    effects().startRoutine(&BasicEffects_Other::Effect_FadeIn, 0.1f);
    itemImage().fillAmount = 1;
    effects().startRoutine(&BasicEffects_Other::Effect_FillImage, 0.1f);
    frame(2);
    EXPECT_FALSE(effects().isRunning("Effect_FadeIn"));
    EXPECT_FALSE(effects().isRunning("Effect_FillImage"));
    EXPECT_FLOAT_EQ(itemImage().color.a, 1);
    EXPECT_FLOAT_EQ(itemImage().fillAmount, 1);
    // This one is a plain call, not a routine: it takes its amount off once, 1 - 0.25 = 0.75, with
    // no frame needed.
    effects().Effect_FadeOutByAmmount(0.25f);
    EXPECT_FLOAT_EQ(itemImage().color.a, 0.75f);
}

TEST_F(EffectsTest, HidingForAWhileRestoresWhateverHappenedMeanwhile) {
    auto& collider = *item().object().get<platform::BoxCollider>();
    effects().startRoutine(&BasicEffects_Other::Effect_HideImageForPeriodOfTime, 0.5f);
    EXPECT_FALSE(itemImage().enabled());
    EXPECT_FALSE(collider.enabled());
    // Half a second is 25 frames of 0.02 s; 30 leave a margin for the routine to finish.
    frame(30);
    EXPECT_TRUE(itemImage().enabled());
    EXPECT_TRUE(collider.enabled());
}

// When the wait is over the item is switched on again only if its collider is on, and ItemDone has
// turned that off. The second half is the counterpart: after ItemReset the same wait ends with the
// item enabled.
TEST_F(EffectsTest, AnItemFinishedWhileUndraggableStaysOff) {
    effects().startRoutine(&BasicEffects_Other::Effect_NotDragableForPeriodOfTime, 0.5f);
    EXPECT_FALSE(item().enabled());
    item().ItemDone();
    frame(30);
    EXPECT_FALSE(item().enabled()) << "its collider is off";

    item().ItemReset();
    effects().startRoutine(&BasicEffects_Other::Effect_NotDragableForPeriodOfTime, 0.5f);
    frame(30);
    EXPECT_TRUE(item().enabled());
}

// The timer, the done mark and the bar are set to non-zero values first, so a reset would show.
// Passing false stops dragging and the body's simulation but leaves the target's progress; passing
// true also clears the target and empties the bar.
TEST_F(EffectsTest, EnablingTheItemResetsItAndItsTargetsDisablingDoesNot) {
    item().targetsToBeDone = 2;
    target(0).timer = 0.5f;
    target(0).targetDone = true;
    item().progressBar = platform::Ref<platform::Image>(&bar());
    bar().fillAmount = 0.5f;
    effects().Effect_EnableDragableItem(false);
    EXPECT_FALSE(item().isDraggable);
    EXPECT_FALSE(item().object().get<platform::Body>()->simulated);
    EXPECT_TRUE(target(0).targetDone) << "targets untouched";
    effects().Effect_EnableDragableItem(true);
    EXPECT_TRUE(item().isDraggable);
    EXPECT_TRUE(item().object().get<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(target(0).targetDone);
    EXPECT_FLOAT_EQ(target(0).timer, 0);
    EXPECT_FLOAT_EQ(bar().fillAmount, 0);
}

// The binding finds the routine by component and routine name and hands it the one value, 0.5. The
// fill goes from 0 to 0.5 to 1, so three frames are enough.
TEST_F(EffectsTest, EffectsAreBoundInDataWithTheirOneArgument) {
    platform::EventBinding b;
    b.targetRef = platform::Ref<SceneObject>(&item().object());
    b.component = "BasicEffects_Other";
    b.routine = "Effect_FillImage";
    b.argument = platform::Value(0.5f);
    target(0).event_TargetTriggerEnter.bindings.push_back(b);
    itemImage().fillAmount = 0;
    enterTarget(0);
    frame(3);
    EXPECT_FLOAT_EQ(itemImage().fillAmount, 1);
}

TEST_F(EffectsTest, DestroyAndReparentReachTheirObject) {
    SceneObject& t = targetObject(1);
    BasicEffects_Other& fx = effects();
    // The item is first moved under a target, so that finding it back under the canvas proves the
    // effect moved it.
    fx.object().setParent(&t, true);
    fx.Effect_SetCanvasAsParent();
    EXPECT_EQ(fx.object().parent(), engine().find("Canvas"));
    fx.Effect_Destroy();
    // The lookup comes after a frame, which lets the destruction take effect. fx refers to a
    // component of that object and must not be used from here on.
    frame();
    EXPECT_EQ(engine().find("Canvas/Item"), nullptr);
}

} // namespace
} // namespace kit_test
