/*
 * Plays fixture controllers on a live engine and checks which operations their animation events
 * call, in what order and on which frame. Each test builds an object with the receiving
 * behaviours, steps the engine with a chosen frame length and reads back what the behaviours
 * recorded. Expected frames are counted relative to a frame number read just before the steps
 * under test.
 */
#include "anim_fixture.hpp"

using namespace animtest;

TEST_F(AnimTest, CurtainEndEventCallsItsOperationOnceOnTheFrameThatReachesTheEnd) {
    struct Case {
        float dt;
        std::uint64_t frame; // counted from the frame after play
    };
    // The clip lasts 0.5 s, so the event falls on the first frame whose summed time reaches that:
    // at 0.3 s a frame, 0.3 is short and 0.6 is past, giving frame 2.
    for (Case c : {Case{kFrame, 30}, Case{0.1f, 5}, Case{0.3f, 2}, Case{1.0f / 30, 15}}) {
        Animator& a = animated<Curtain>("curtain");
        Curtain* curtain = a.object().get<Curtain>();
        frames(3, c.dt); // the hide state has no events
        a.play("TransitionShow");
        std::uint64_t start = engine.time().frameCount();
        // The 40 extra frames would expose a second call after the end.
        frames(static_cast<int>(c.frame) + 40, c.dt);
        ASSERT_EQ(curtain->calls.size(), 1u) << "dt " << c.dt;
        EXPECT_EQ(curtain->calls[0] - start, c.frame) << "dt " << c.dt;
        EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
        engine.destroy(&a.object());
        engine.step(kFrame);
    }
}

TEST_F(AnimTest, EventCallsEveryComponentWithTheOperationOrOnlyTheNamedOne) {
    Animator& a = animated<Curtain, SceneLeaver>("curtain");
    a.play("TransitionShow");
    frames(31);
    EXPECT_EQ(a.object().get<Curtain>()->calls.size(), 1u);
    EXPECT_EQ(a.object().get<SceneLeaver>()->calls, 1);

    // A component named on the event restricts it to that component.
    a.play("LeaverOnly");
    frames(10);
    EXPECT_EQ(a.object().get<Curtain>()->calls.size(), 1u);
    EXPECT_EQ(a.object().get<SceneLeaver>()->calls, 2);
}

TEST_F(AnimTest, LoopingClipFiresItsEndEventOncePerLoopBeforeTheNextStart) {
    Animator& a = animated<Recorder>("blink");
    Recorder* r = a.object().get<Recorder>();
    std::uint64_t f0 = engine.time().frameCount();
    frames(30);
    using Note = std::pair<std::uint64_t, int>;
    EXPECT_EQ(r->notes,
              (std::vector<Note>{{f0 + 1, 1}, {f0 + 15, 7}, {f0 + 15, 1}, {f0 + 30, 7}, {f0 + 30, 1}}));

    // A long frame covering several loops fires each pass, in time order.
    r->notes.clear();
    // The clip is 0.25 s long, so 0.5 s covers two loops. The start event at the seam was already
    // fired on f0 + 30 and must not repeat.
    engine.step(0.5f);
    EXPECT_EQ(r->notes, (std::vector<Note>{{f0 + 31, 7}, {f0 + 31, 1}, {f0 + 31, 7}, {f0 + 31, 1}}));
    EXPECT_NEAR(a.normalizedTime(), 4, 1e-4f);
}

TEST_F(AnimTest, EventThatSwitchesStateStopsTheRestOfTheOldStatesEvents) {
    Animator& a = animated<Recorder>("switching");
    Recorder* r = a.object().get<Recorder>();
    engine.step(1.0f); // crosses 0.25, 0.5 (switch) and 0.75 at once
    EXPECT_TRUE(a.isPlaying("Second"));
    std::vector<int> args;
    for (auto& n : r->notes)
        args.push_back(n.second);
    EXPECT_EQ(args, (std::vector<int>{1}));
    engine.step(kFrame); // the new state's first step fires its time-0 event
    EXPECT_EQ(r->notes.back().second, 20);
}

TEST_F(AnimTest, EventWithNoReceiverLeftIsSkippedWithAWarning) {
    Animator& a = animated<Curtain>("curtain");
    engine.destroy(a.object().get<Curtain>());
    engine.step(kFrame);
    a.play("TransitionShow");
    frames(40);
    EXPECT_TRUE(warned("event 'GoNextScene' of state 'TransitionShow' found no component"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1);
}
