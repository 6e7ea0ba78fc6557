/*
 * Starts routines by member pointer and checks which name each one then runs under. A static
 * object registers both classes before the test runs, so the names given in their describe
 * functions are known by then. One object carries the derived class, starts its own and inherited
 * routines, and is stepped until the short one has ended.
 */
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Named apart from every other test class of this program: with clang, the
// type_info of classes in anonymous namespaces compares by name alone.
struct StrollWalker : Behaviour {
    std::string said;
    Routine idle() { co_await seconds(10); }
    Routine pace(int steps, float each) {
        for (int i = 0; i < steps; ++i)
            co_await seconds(each);
        said = "paced";
    }
    Routine helper() { co_await seconds(10); }
    // helper is left out on purpose, so the test has a routine with no name to look up.
    static void describe(ClassBuilder<StrollWalker>& c) {
        c.routine("idle", &StrollWalker::idle).named("pace", &StrollWalker::pace);
    }
};

struct StrollRunner : StrollWalker {
    Routine sprint() { co_await seconds(10); }
    static void describe(ClassBuilder<StrollRunner>& c) {
        // Naming the base here is what lets idle and pace be found by name on a StrollRunner.
        c.inherits<StrollWalker>().routine("sprint", &StrollRunner::sprint);
    }
};

struct Registered {
    Registered() {
        ClassRegistry::global().ensure<StrollWalker>("StartWalker");
        ClassRegistry::global().ensure<StrollRunner>("StartRunner");
    }
} registered;

} // namespace

TEST(RoutineStart, ByItsMemberARoutineRunsUnderItsDescribedName) {
    Engine engine;
    auto o = std::make_unique<SceneObject>("R");
    StrollRunner& r = o->add<StrollRunner>();
    engine.addRoot(std::move(o));

    r.startRoutine(&StrollRunner::sprint);
    r.startRoutine(&StrollWalker::idle); // inherited from the described base
    r.startRoutine(&StrollWalker::pace, 2, 0.25f);
    r.startRoutine(&StrollWalker::helper); // described nowhere: runs, but has no name
    EXPECT_TRUE(r.isRunning("sprint"));
    EXPECT_TRUE(r.isRunning("idle"));
    EXPECT_TRUE(r.isRunning("pace"));
    EXPECT_EQ(engine.routines().count(), 4u);

    r.stopRoutine("idle");
    EXPECT_FALSE(r.isRunning("idle"));
    // 40 frames are about 0.67 s, past the 2 x 0.25 s that pace waits. The 10 s waits of sprint
    // and helper go on, which leaves the count of 2 below.
    for (int i = 0; i < 40; ++i)
        engine.step(1.0f / 60);
    EXPECT_EQ(r.said, "paced");
    EXPECT_FALSE(r.isRunning("pace"));
    EXPECT_EQ(engine.routines().count(), 2u);
}
