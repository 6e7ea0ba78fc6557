#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/glide.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

using namespace platform;

namespace {

constexpr float kFrame = 0.125f; // exact in binary, so positions compare exactly

struct Glider : Behaviour {
    std::vector<int> doneAt;
    Routine run(Glide g) {
        co_await std::move(g);
        doneAt.push_back(static_cast<int>(time().frameCount()));
    }
    Routine until(std::function<bool()> c) {
        co_await waitUntil(std::move(c));
        doneAt.push_back(static_cast<int>(time().frameCount()));
    }
};

struct Registered {
    Registered() { ClassRegistry::global().ensure<Glider>("Glider"); }
} registered;

struct GlideTest : ::testing::Test {
    Engine engine;
    Glider* g = nullptr;
    SceneObject* moved = nullptr;
    std::vector<float> xs; // the moved object's x after each frame

    void SetUp() override {
        auto o = std::make_unique<SceneObject>("Runner");
        g = &o->add<Glider>();
        engine.addRoot(std::move(o));
        moved = engine.addRoot(std::make_unique<SceneObject>("Moved"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(kFrame);
            xs.push_back(moved->position().x);
        }
    }
};

} // namespace

TEST_F(GlideTest, FromAFixedStartTheObjectMovesLinearlyAndStopsWhenTheTimeIsUp) {
    g->startRoutine(g->run(Glide(*moved, Vec3{8, 0, 0}).from({0, 0, 0}).rate(0.5f).forSeconds(0.5f)));
    frames(6);
    // Started before any frame, so the first step adds a frame time of 0.
    EXPECT_EQ(xs, (std::vector<float>{0, 0.5f, 1, 1.5f, 2, 2}));
    EXPECT_EQ(g->doneAt, (std::vector<int>{5}));
}

TEST_F(GlideTest, EachStepOrderAddsTheFrameTimeWhereItSays) {
    struct Case {
        Glide::Order order;
        WaitAwaiter wait;
        float xAtStart;
        std::vector<float> xs;
    };
    // From x = 0 towards x = 1 at 1 per second, so x is t; frame times grow.
    const std::vector<Case> cases = {
        {Glide::Order::AddWaitMove, endOfFrame(), 5, {0, 0.125f, 0.375f}},
        {Glide::Order::WaitAddMove, nextFrame(), 5, {0.125f, 0.375f, 0.875f}},
        {Glide::Order::AddMoveWait, nextFrame(), 0, {0.125f, 0.375f, 0.875f}},
    };
    for (const auto& c : cases) {
        Engine local;
        auto o = std::make_unique<SceneObject>("Runner");
        auto& runner = o->add<Glider>();
        local.addRoot(std::move(o));
        SceneObject* m = local.addRoot(std::make_unique<SceneObject>("Moved"));
        m->setPosition({5, 0, 0});
        runner.startRoutine(runner.run(Glide(*m, Vec3{1, 0, 0}).from({0, 0, 0}).order(c.order).each(c.wait)));
        EXPECT_EQ(m->position().x, c.xAtStart);
        std::vector<float> seen;
        for (float dt : {0.125f, 0.25f, 0.5f}) {
            local.step(dt);
            seen.push_back(m->position().x);
        }
        EXPECT_EQ(seen, c.xs) << static_cast<int>(c.order);
    }
}

TEST_F(GlideTest, FromTheCurrentPositionTheApproachSlowsAndSnapLandsOnTheTarget) {
    frames(1);
    xs.clear();
    g->startRoutine(g->run(Glide(*moved, Vec3{8, 0, 0}).rate(0.5f).forSeconds(0.5f).snapAtEnd()));
    frames(5);
    // Steps of 1/16, 2/16, 3/16 and 4/16 of what is left, then exactly there.
    EXPECT_FLOAT_EQ(xs[0], 0.5f);
    EXPECT_FLOAT_EQ(xs[1], 0.5f + 7.5f * 0.125f);
    EXPECT_LT(xs[2], 8.0f);
    EXPECT_FLOAT_EQ(xs[3], 8.0f);
    EXPECT_EQ(g->doneAt, (std::vector<int>{5}));
}

TEST_F(GlideTest, ItEndsWhenTheConditionTurnsFalseWhenReachedOrWhenTheObjectIsGone) {
    frames(1);
    bool keep = true;
    g->startRoutine(
        g->run(Glide(*moved, Vec3{1, 0, 0}).from({0, 0, 0}).forSeconds(100).whileTrue([&] { return keep; })));
    frames(2);
    keep = false;
    frames(2);
    EXPECT_EQ(g->doneAt.size(), 1u);
    EXPECT_FLOAT_EQ(moved->position().x, 0.375f); // no snap after a stop

    g->startRoutine(g->run(Glide(*moved, Vec3{1, 0, 0}).rate(1000).untilWithin(0)));
    frames(1);
    EXPECT_EQ(g->doneAt.size(), 2u);
    EXPECT_FLOAT_EQ(moved->position().x, 1.0f);

    g->startRoutine(g->run(Glide(*moved, Vec3{-5, 0, 0}).forSeconds(100)));
    frames(1);
    engine.destroy(moved);
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(g->doneAt.size(), 3u);
}

TEST_F(GlideTest, AnEaseCoversTheSameShareOfWhatIsLeftAtEveryStep) {
    frames(1);
    xs.clear();
    g->startRoutine(g->run(Glide(*moved, Vec3{8, 0, 0}).ease(0.5f).forSeconds(0.375f)));
    frames(4);
    EXPECT_EQ(xs, (std::vector<float>{4, 6, 7, 7}));
}

TEST_F(GlideTest, AMovingTargetIsFollowedAndAnEndlessRateArrivesAtOnce) {
    frames(1);
    Vec3 target{2, 0, 0};
    g->startRoutine(g->run(
        Glide(*moved, [&] { return target; }).rate(std::numeric_limits<float>::infinity()).forSeconds(1)));
    frames(1);
    EXPECT_FLOAT_EQ(moved->position().x, 2.0f);
    target = {3, 1, 0};
    frames(1);
    EXPECT_FLOAT_EQ(moved->position().x, 3.0f);
    EXPECT_FLOAT_EQ(moved->position().y, 1.0f);
}

TEST_F(GlideTest, WaitUntilResumesInTheFrameTheConditionHolds) {
    int counter = 0;
    g->startRoutine(g->until([&] { return counter >= 3; }));
    for (int i = 0; i < 5; ++i) {
        ++counter;
        engine.step(kFrame);
    }
    EXPECT_EQ(g->doneAt, (std::vector<int>{3}));
    g->startRoutine(g->until([] { return true; }));
    EXPECT_EQ(g->doneAt.size(), 2u); // held already: no frame waited
}
