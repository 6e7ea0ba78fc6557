#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

struct Walker : Behaviour {
    std::string said;
    Routine idle() { co_await seconds(10); }
    Routine pace(int steps, float each) {
        for (int i = 0; i < steps; ++i)
            co_await seconds(each);
        said = "paced";
    }
    Routine helper() { co_await seconds(10); }
    static void describe(ClassBuilder<Walker>& c) {
        c.routine("idle", &Walker::idle).named("pace", &Walker::pace);
    }
};

struct Runner : Walker {
    Routine sprint() { co_await seconds(10); }
    static void describe(ClassBuilder<Runner>& c) { c.inherits<Walker>().routine("sprint", &Runner::sprint); }
};

struct Registered {
    Registered() {
        ClassRegistry::global().ensure<Walker>("StartWalker");
        ClassRegistry::global().ensure<Runner>("StartRunner");
    }
} registered;

} // namespace

TEST(RoutineStart, ByItsMemberARoutineRunsUnderItsDescribedName) {
    Engine engine;
    auto o = std::make_unique<SceneObject>("R");
    Runner& r = o->add<Runner>();
    engine.addRoot(std::move(o));

    r.startRoutine(&Runner::sprint);
    r.startRoutine(&Walker::idle); // inherited from the described base
    r.startRoutine(&Walker::pace, 2, 0.25f);
    r.startRoutine(&Walker::helper); // described nowhere: runs, but has no name
    EXPECT_TRUE(r.isRunning("sprint"));
    EXPECT_TRUE(r.isRunning("idle"));
    EXPECT_TRUE(r.isRunning("pace"));
    EXPECT_EQ(engine.routines().count(), 4u);

    r.stopRoutine("idle");
    EXPECT_FALSE(r.isRunning("idle"));
    for (int i = 0; i < 40; ++i)
        engine.step(1.0f / 60);
    EXPECT_EQ(r.said, "paced");
    EXPECT_FALSE(r.isRunning("pace"));
    EXPECT_EQ(engine.routines().count(), 2u);
}
