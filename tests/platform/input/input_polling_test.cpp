/*
 * Checks what game code sees when it polls the input once per frame instead of handling events.
 * Pointer and key events are queued when fed and take effect during frame(), so the tests feed and
 * step separately to control which events share a frame. A press and its release are spread over
 * two frames even if fed together, while moves within a frame are merged.
 */
#include "pointer_fixture.hpp"

namespace platform::testing {
namespace {

// The expected lists below give the flags in this order; the defaulted comparison lets whole
// vectors of them be compared.
struct Flags {
    bool held, wentDown, wentUp;
    friend bool operator==(const Flags&, const Flags&) = default;
};

class Polling : public PointerScene {
  protected:
    Flags flags() const { return {input->held(), input->wentDown(), input->wentUp()}; }
};

TEST_F(Polling, FlagsHoldForTheFrameOfTheChangeOnly) {
    std::vector<Flags> seen;
    input->pointerDown(0, {100, 200});
    frame();
    seen.push_back(flags());
    frame();
    seen.push_back(flags());
    input->pointerUp(0, {100, 200});
    frame();
    seen.push_back(flags());
    frame();
    seen.push_back(flags());
    EXPECT_EQ(seen,
              (std::vector<Flags>{
                  {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}));
}

// Game code polls in its per-frame call: it must see the press of a quick
// tap even when the press and the release arrive together.
struct PressWatcher : Component {
    std::vector<std::string>* log = nullptr;
    void update() override {
        Input* in = engine().service<Input>();
        // The press is checked before the release, so if both flags were ever set in one frame the
        // log would still show it as two entries without a change of frame.
        if (in->wentDown()) log->push_back("down@" + std::to_string(static_cast<int>(in->position().x)));
        if (in->wentUp()) log->push_back("up");
    }
};

TEST_F(Polling, AQuickTapFedAtOnceStillSpansTwoFrames) {
    auto& w = camera->add<PressWatcher>();
    w.log = &log;
    frame(); // its first frame
    input->pointerDown(0, {300, 500});
    input->pointerUp(0, {300, 500});
    input->pointerDown(0, {400, 500});
    input->pointerUp(0, {400, 500});
    // Four queued events need four frames: down at 300, up, down at 400, up. The fifth frame must
    // add nothing and leave the queue empty.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(log, (Events{"down@300", "up", "down@400", "up"}));
    EXPECT_FALSE(input->eventsPending());
}

TEST_F(Polling, PositionFollowsThePointerAndTheFirstFingerLeads) {
    input->pointerMove(0, {10, 20}); // the mouse hovering
    frame();
    EXPECT_EQ(input->position(), (Vec2{10, 20}));
    EXPECT_FALSE(input->held());
    input->pointerDown(0, {100, 100});
    input->pointerDown(1, {900, 900});
    frame();
    EXPECT_EQ(input->position(), (Vec2{100, 100}));
    // The second finger's move is not reflected in position() yet, but it must be remembered: once
    // the first finger lifts, the position becomes (800, 900), not the place where the second one
    // went down.
    input->pointerMove(1, {800, 900});
    frame();
    EXPECT_EQ(input->position(), (Vec2{100, 100}));
    // Lifting the first finger hands the lead to the one still down.
    input->pointerUp(0, {100, 100});
    frame();
    EXPECT_TRUE(input->held());
    // wentUp() reports the last finger leaving, so handing over the lead must not look like a
    // release.
    EXPECT_FALSE(input->wentUp());
    EXPECT_EQ(input->position(), (Vec2{800, 900}));
    Camera* cam = Camera::main(*engine);
    const Vec2 w = input->worldPosition(), expected = cam->screenToWorld({800, 900});
    EXPECT_FLOAT_EQ(w.x, expected.x);
    EXPECT_FLOAT_EQ(w.y, expected.y);
}

TEST_F(Polling, TouchesCarryTheirPhaseAndMovementForTheFrame) {
    auto phases = [&] {
        std::vector<std::pair<int, TouchPhase>> out;
        for (auto& t : input->touches())
            out.emplace_back(t.id, t.phase);
        return out;
    };
    input->pointerDown(3, {100, 100});
    frame();
    EXPECT_EQ(phases(), (std::vector<std::pair<int, TouchPhase>>{{3, TouchPhase::Began}}));
    input->pointerDown(7, {500, 500});
    input->pointerMove(3, {110, 100});
    input->pointerMove(3, {130, 90});
    frame();
    EXPECT_EQ(phases(),
              (std::vector<std::pair<int, TouchPhase>>{{3, TouchPhase::Moved}, {7, TouchPhase::Began}}));
    // touch() takes an index into the current touches, not a finger id: index 0 is finger 3. Its
    // two moves add up to 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(input->touch(0).delta, (Vec2{30, -10}));
    input->pointerUp(3, {130, 90});
    frame();
    EXPECT_EQ(phases(),
              (std::vector<std::pair<int, TouchPhase>>{{3, TouchPhase::Ended}, {7, TouchPhase::Stationary}}));
    EXPECT_EQ(input->touchCount(), 2); // a lifted finger counts in its last frame
    // Finger 3 is dropped one frame after its Ended phase, which leaves only finger 7.
    frame();
    EXPECT_EQ(input->touchCount(), 1);
}

struct BackKeyProbe : Component {
    int heard = 0;
    void onBackKey() override { ++heard; }
};

TEST_F(Polling, TheBackKeyReachesBehavioursAndIsPolledForOneFrame) {
    auto& probe = camera->add<BackKeyProbe>();
    // The key is queued like a pointer event, so the component callback and the polled flag both
    // appear in the next frame, and the callback runs once.
    input->backKey();
    EXPECT_FALSE(input->backKeyWentDown()); // not before the frame delivers it
    frame();
    EXPECT_TRUE(input->backKeyWentDown());
    EXPECT_EQ(probe.heard, 1);
    frame();
    EXPECT_FALSE(input->backKeyWentDown());
    EXPECT_EQ(probe.heard, 1);
}

TEST_F(Polling, StrayEventsAreHarmless) {
    input->pointerUp(5, {1, 1}); // never went down
    input->pointerDown(0, {100, 100});
    // The repeated press must not add a second touch; it only carries finger 0 on to x 120.
    input->pointerDown(0, {120, 100}); // a repeated press is a move
    frame();
    EXPECT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->position(), (Vec2{120, 100}));
    input->pointerUp(0, {120, 100});
    // The second release has no matching press. It must neither leave a finger held nor stay
    // behind in the queue.
    input->pointerUp(0, {120, 100});
    frame();
    frame();
    EXPECT_FALSE(input->held());
    EXPECT_FALSE(input->eventsPending());
}

} // namespace
} // namespace platform::testing
