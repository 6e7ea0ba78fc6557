/*
 * Steps an Animator through its states and checks the values its tracks write to the object, its
 * children and its Tint. The tests also cover what interrupts playback: a restart by name, a time
 * scale of zero, a disabled component, a deactivated object, a missing target and a copy. Most
 * expectations are normalized times, the time played divided by the length of the state's clip.
 */
#include "anim_fixture.hpp"

using namespace animtest;

namespace {

void expectNear(Vec3 v, float x, float y) {
    EXPECT_NEAR(v.x, x, 1e-4f);
    EXPECT_NEAR(v.y, y, 1e-4f);
}

} // namespace

TEST_F(AnimTest, StateTracksMoveScaleRotateShowAndTintAtTheirTimes) {
    Animator& a = animated("lid");
    SceneObject& lid = a.object();
    SceneObject* panel = lid.find("Panel");
    SceneObject* badge = lid.find("Panel/Badge");
    Tint* tint = lid.get<Tint>();
    lid.setLocalPosition({0, 0, 3}); // the track gives x and y only: z stays
    a.play("Open");

    // Open lasts 0.5 s, so 0.125 s is a quarter of it: the position runs from (0, 0) to (2, 4) and
    // gives (0.5, 1), and the rotation towards 90 gives 22.5.
    engine.step(0.125f);
    EXPECT_EQ(a.currentState(), "Open");
    EXPECT_NEAR(a.normalizedTime(), 0.25f, 1e-5f);
    expectNear(lid.localPosition(), 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(lid.localPosition().z, 3);
    EXPECT_NEAR(panel->localScale.x, 0.25f, 1e-5f);
    EXPECT_NEAR(panel->localScale.y, 0.25f, 1e-5f);
    EXPECT_NEAR(panel->localRotation, 22.5f, 1e-4f);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_NEAR(tint->color.a, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(tint->color.r, 1);
    EXPECT_FLOAT_EQ(tint->color.g, 0);
    EXPECT_EQ(tint->picture, "lid_closed");
    EXPECT_FLOAT_EQ(tint->glow, 0.5f);

    engine.step(0.125f); // 0.25 s: the step keys change here
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(tint->picture, "lid_open");
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(tint->glow, 0.5f); // a number that steps: no halfway values

    engine.step(0.125f); // 0.375 s: its next key is at 0.4
    EXPECT_FLOAT_EQ(tint->glow, 0.5f);

    // Four more steps bring the total to 0.875 s, well beyond the clip, and the normalized time
    // stays at 1 because this state does not loop.
    frames(4, 0.125f); // past the end: the last frame holds
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
    expectNear(lid.localPosition(), 2, 4);
    EXPECT_FLOAT_EQ(panel->localScale.x, 1);
    EXPECT_FLOAT_EQ(panel->localRotation, 90);
    EXPECT_FLOAT_EQ(tint->color.a, 1);
    EXPECT_FLOAT_EQ(tint->glow, 2);
    EXPECT_TRUE(a.isPlaying("Open"));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AnimTest, PlayRestartsByNameAndUnknownStatesChangeNothing) {
    Animator& a = animated("lid");
    EXPECT_EQ(a.currentState(), "Shut"); // the default, from the start
    a.play("Open");
    frames(15);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-4f);

    a.play("Open"); // the playing state starts over
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    engine.step(kFrame);
    // One frame of 1/60 s in a 0.5 s clip is 1/30 of it, which shows that the restart dropped the
    // earlier 15 frames.
    EXPECT_NEAR(a.normalizedTime(), 1.0f / 30, 1e-4f);

    // The warning has to name both the wrong state and the object, while the state and its time
    // carry on untouched.
    a.play("Opne");
    EXPECT_TRUE(warned("no state 'Opne'"));
    EXPECT_TRUE(warned("Lid"));
    EXPECT_EQ(a.currentState(), "Open");
    EXPECT_NEAR(a.normalizedTime(), 1.0f / 30, 1e-4f);

    // Data bindings reach it through the class description.
    const OperationInfo* op = ClassRegistry::global().find("Animator")->operation("Play");
    ASSERT_NE(op, nullptr);
    Value shut = "Shut";
    op->call(a, &shut);
    EXPECT_TRUE(a.isPlaying("Shut"));
}

TEST_F(AnimTest, TimeScaleZeroFreezesAndTimeResumesWhereItWas) {
    Animator& a = animated<Curtain>("curtain");
    a.play("TransitionShow");
    frames(10);
    float before = a.normalizedTime();
    engine.time().setTimeScale(0);
    frames(100);
    EXPECT_FLOAT_EQ(a.normalizedTime(), before);
    EXPECT_TRUE(a.object().get<Curtain>()->calls.empty());
    engine.time().setTimeScale(2); // scaled time drives it, twice as fast
    engine.step(kFrame);
    // At scale 2 one frame adds 2/60 s, and dividing by the 0.5 s clip gives 4/60, which is 4 *
    // kFrame.
    EXPECT_NEAR(a.normalizedTime(), before + 4 * kFrame, 1e-4f);
}

TEST_F(AnimTest, DisabledAnimatorFreezesAndResumesWhenSwitchedOnAgain) {
    Animator& a = animated("lid");
    SceneObject& lid = a.object();
    a.play("Open");
    frames(2, 0.0625f); // a quarter of the way through
    float before = a.normalizedTime();
    ASSERT_NEAR(before, 0.25f, 1e-5f);
    a.setEnabled(false);
    // A disabled animator must not write its tracks, so this position has to survive the 30
    // frames. Once enabled again, the next step overwrites it with the track's value at 0.25 s,
    // which is (1, 2).
    lid.setLocalPosition({-7, 5, 0}); // code moves it while switched off
    frames(30);
    EXPECT_FLOAT_EQ(a.normalizedTime(), before);
    expectNear(lid.localPosition(), -7, 5);

    a.setEnabled(true);
    engine.step(0.125f);
    EXPECT_TRUE(a.isPlaying("Open")); // not back to the default state
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    expectNear(lid.localPosition(), 1, 2);
}

TEST_F(AnimTest, ReactivatedObjectRestartsTheDefaultStateAndKeepsItsFlags) {
    Animator& a = animated("panel");
    a.setBool("IsOpen", true);
    frames(10);
    ASSERT_TRUE(a.isPlaying("Open"));
    a.object().setActive(false);
    frames(5);
    a.setBool("IsOpen", false); // flags can be set while it is away
    a.setBool("IsOpen", true);
    a.object().setActive(true);
    // The restart happens within setActive itself, before any step. The kept flag then takes the
    // transition to Open on the next frame.
    EXPECT_TRUE(a.isPlaying("Closed"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    EXPECT_TRUE(a.getBool("IsOpen"));
    engine.step(kFrame);
    EXPECT_TRUE(a.isPlaying("Open"));
}

TEST_F(AnimTest, MissingTrackTargetsAreReportedOnceAndTheOtherTracksStillPlay) {
    Animator& a = animated("lid");
    a.engine().destroy(a.object().find("Panel"));
    engine.step(kFrame);
    // Drops earlier warnings so that only those raised while Open plays are counted.
    warnings.clear();
    a.play("Open");
    frames(30);
    int reports = 0;
    // The search text leaves out the closing quote so that it matches both 'Panel' and
    // 'Panel/Badge'. Reporting on each of the 30 frames would give 90 instead of 3.
    for (auto& w : warnings)
        if (w.find("no object 'Panel") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 3); // scale, rotation and the badge, once each
    expectNear(a.object().localPosition(), 2, 4);
}

TEST_F(AnimTest, CopiesShareTheControllerAndStartFromItsDefaults) {
    Animator& a = animated("panel");
    a.setBool("IsOpen", true);
    frames(2);
    SceneObject* copy = engine.instantiate(a.object());
    Animator* b = copy->get<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->controller(), a.controller());
    // No step has run since the copy was made, so the default flag and state must already be in
    // place when instantiate returns.
    EXPECT_FALSE(b->getBool("IsOpen"));
    EXPECT_TRUE(b->isPlaying("Closed"));
}
