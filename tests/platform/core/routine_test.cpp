/*
 * Drives routines through an engine stepped at a fixed 1/60 s and checks in which frame each part
 * of them runs. The component's routines write a label and the frame number into a list, and the
 * tests compare that list with the expected order. A routine runs at once up to its first wait
 * when started, so labels from before that wait carry the frame of the start. Other tests watch
 * the engine's count of live routines to see that stopping, deactivating, destroying or throwing
 * removes them.
 */
#include "platform/base/log.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Records each routine step with the frame it ran in.
struct Runner : Behaviour {
    std::vector<std::string> steps;
    // Entries look like "end@60". The first step of a new engine is frame 1, so "@0" means the
    // label was written before any step.
    void mark(const std::string& s) { steps.push_back(s + "@" + std::to_string(time().frameCount())); }

    Routine waitSeconds(float s) {
        mark("begin");
        co_await seconds(s);
        mark("end");
    }
    Routine waitReal(float s) {
        co_await realSeconds(s);
        mark("real");
    }
    Routine frames() {
        co_await nextFrame();
        mark("next");
        co_await nextFrame();
        mark("next");
    }
    Routine frameEnd() {
        co_await endOfFrame();
        mark("eof");
    }
    Routine physics() {
        co_await physicsStep();
        mark("step");
    }
    Routine child() {
        co_await seconds(0.1f);
        mark("child");
    }
    Routine parent() {
        mark("parent");
        // The parent stays suspended until the child has ended, then goes on in that same frame.
        co_await child();
        mark("after-child");
    }
    Routine loopForever() {
        for (;;) {
            co_await nextFrame();
            mark("tick");
        }
    }
    Routine destroySelf() {
        co_await nextFrame();
        // The object is not freed under the running routine: the next line still uses it. The wait
        // after that is where the routine must end, so "never" is not recorded.
        engine().destroy(&object());
        mark("destroyed-self");
        co_await nextFrame();
        mark("never");
    }
    Routine deactivateSelf() {
        co_await nextFrame();
        // Deactivation does not cut the routine short in the middle of its step. It runs on to its
        // next wait and is not resumed from there.
        object().setActive(false);
        mark("deactivated");
        co_await nextFrame();
        mark("never");
    }
    Routine throws() {
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
    // The text is taken by value so that the coroutine frame holds its own copy; a reference could
    // outlive the caller's string.
    Routine greet(std::string who) {
        mark("hello " + who);
        co_return;
    }
    void ping() { mark("ping"); }

    // Only what is listed here can be started or invoked by name alone. The other routines are
    // started from a Routine object, with a name passed along where a test needs one.
    static void describe(ClassBuilder<Runner>& c) {
        c.routine("loopForever", &Runner::loopForever)
            .routine("greet", &Runner::greet)
            .op("ping", &Runner::ping);
    }
};

struct Registered {
    Registered() { ClassRegistry::global().add<Runner>("Runner"); }
} registered;

// The engine owns the object once SetUp has run. r and obj only borrow it, so neither may be used
// after a test destroys the object.
struct Fixture : ::testing::Test {
    Engine engine;
    Runner* r = nullptr;
    SceneObject* obj = nullptr;
    void SetUp() override {
        auto o = std::make_unique<SceneObject>("R");
        r = &o->add<Runner>();
        obj = engine.addRoot(std::move(o));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.step(kFrame);
    }
};

} // namespace

TEST_F(Fixture, SecondsWaitOnGameTimeAndRealSecondsIgnoreTimeScale) {
    r->startRoutine(r->waitSeconds(0.5f));
    r->startRoutine(r->waitReal(0.5f));
    // Set after both waits have begun, so the scale has to be applied frame by frame: 60 frames x
    // 1/60 s x 0.5 gives the 0.5 s of game time that ends the first wait at frame 60.
    engine.time().setTimeScale(0.5f);
    frames(31);
    // Real time passed 0.5 s during frame 30; game time only 0.25 s.
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin@0", "real@30"}));
    frames(30);
    EXPECT_EQ(r->steps.back(), "end@60");
}

TEST_F(Fixture, NextFrameEndOfFrameAndPhysicsStep) {
    // Moves to frame 1 first, so the waits begun here are due in frame 2 and not in the engine's
    // first frame.
    frames(1);
    r->startRoutine(r->frames());
    r->startRoutine(r->frameEnd());
    r->startRoutine(r->physics());
    frames(2);
    // The order within frame 2 comes from the kind of wait, not from the order of starting: the
    // physics wait was started last and resumes first.
    EXPECT_EQ(r->steps, (std::vector<std::string>{"step@2", "next@2", "eof@2", "next@3"}));
}

TEST_F(Fixture, NestedRoutineRunsToItsEndFirst) {
    r->startRoutine(r->parent());
    // 0.1 s is six frames of 1/60 s, so the child ends in frame 6 and the seventh frame leaves a
    // margin.
    frames(7);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"parent@0", "child@6", "after-child@6"}));
}

TEST_F(Fixture, StopByNameAllAndOnDeactivate) {
    r->startRoutine("loopForever");
    // waitSeconds is not described, so the name passed here is the only one isRunning can find it
    // by.
    r->startRoutine(r->waitSeconds(10), "other");
    frames(2);
    EXPECT_EQ(engine.routines().count(), 2u);
    r->stopRoutine("loopForever");
    frames(2);
    EXPECT_FALSE(r->isRunning("loopForever"));
    EXPECT_TRUE(r->isRunning("other"));
    r->stopAllRoutines();
    EXPECT_EQ(engine.routines().count(), 0u);

    r->startRoutine("loopForever");
    // The count is read with no step in between: deactivation ends the routines at once and does
    // not leave it to the next frame.
    obj->setActive(false);
    EXPECT_EQ(engine.routines().count(), 0u);
    obj->setActive(true);
    frames(1);
    EXPECT_EQ(engine.routines().count(), 0u); // not restarted by activation
}

TEST_F(Fixture, RoutineByNameWithArgumentAndUnknownName) {
    std::vector<std::string> warnings;
    int id = Log::addListener([&](LogKind k, std::string_view t) {
        if (k == LogKind::Warning) warnings.emplace_back(t);
    });
    r->startRoutine("greet", Value("chef"));
    // An id of 0 means that nothing was started.
    EXPECT_EQ(r->startRoutine("nope"), 0u);
    // The listener holds a reference to the local list, so it must be removed before the test
    // returns.
    Log::removeListener(id);
    // greet never waits, so it has run to its end inside startRoutine, still at frame 0.
    EXPECT_EQ(r->steps, (std::vector<std::string>{"hello chef@0"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nope"), std::string::npos);
}

TEST_F(Fixture, RoutineThatDestroysOrDeactivatesItsOwnObject) {
    r->startRoutine(r->destroySelf());
    // r dangles once the object is freed, so its steps cannot be read afterwards; the Ref turns
    // false instead.
    Ref<Runner> ref(r);
    frames(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.routines().count(), 0u);

    auto o = std::make_unique<SceneObject>("D");
    Runner* d = &o->add<Runner>();
    engine.addRoot(std::move(o));
    d->startRoutine(d->deactivateSelf());
    frames(3);
    // Three frames have passed before this routine starts, so its first nextFrame resumes in frame
    // 4.
    EXPECT_EQ(d->steps, (std::vector<std::string>{"deactivated@4"}));
}

TEST_F(Fixture, ExceptionInRoutineIsReportedAndEndsIt) {
    std::vector<std::string> warnings;
    int id = Log::addListener([&](LogKind k, std::string_view t) {
        if (k == LogKind::Warning) warnings.emplace_back(t);
    });
    r->startRoutine(r->throws(), "bad");
    // The routine throws in frame 1. The second frame shows that it is not resumed and reported
    // again.
    frames(2);
    Log::removeListener(id);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("boom"), std::string::npos);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Fixture, DelayedCallByOperationName) {
    r->invoke("ping", 0.1f);
    EXPECT_TRUE(r->isInvoking("ping"));
    frames(7);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"ping@6"}));
    // The call is cancelled before its 0.1 s are up, so ten more frames add nothing to the one
    // ping already recorded.
    r->invoke("ping", 0.1f);
    r->cancelInvoke();
    frames(10);
    EXPECT_EQ(r->steps.size(), 1u);
}

namespace {

// A routine local whose end runs game code: when the routine is stopped,
// its frame goes and this starts more routines on the same owner.
struct StartsOnExit {
    Runner* runner;
    ~StartsOnExit() {
        // Adds 32 routines to the engine while it is still stopping this one. A stop that kept
        // iterators into a growing container could lose its place here.
        for (int i = 0; i < 32; ++i)
            runner->startRoutine(runner->loopForever(), "after");
    }
};

// The frame keeps only a reference to the runner, which must outlive the routine. The loop has no
// end, so the guard is destroyed only when the frame is.
Routine holdsAStarter(Runner& r) {
    StartsOnExit guard{&r};
    for (;;)
        co_await nextFrame();
}

} // namespace

TEST_F(Fixture, StoppingARoutineWhoseEndStartsOthersKeepsThem) {
    for (int i = 0; i < 4; ++i)
        r->startRoutine(holdsAStarter(*r), "holder");
    // One name covers four routines, and this stops them all. Each one's guard then starts 32
    // named "after", which the stop must leave running.
    r->stopRoutine("holder");
    EXPECT_FALSE(r->isRunning("holder"));
    EXPECT_TRUE(r->isRunning("after"));
    EXPECT_EQ(engine.routines().count(), 4u * 32u);
    frames(1);
    EXPECT_EQ(r->steps.size(), 4u * 32u); // each one ticked once
    r->stopAllRoutines();
    EXPECT_EQ(engine.routines().count(), 0u);
}

// Routines are kept by their owner and id: stopping those of one component
// leaves every other's running, and an id stays its routine's alone after
// the routine ends and its entry goes.
TEST_F(Fixture, StoppingOneOwnersRoutinesLeavesTheOthers) {
    auto o2 = std::make_unique<SceneObject>("R2");
    Runner* other = &o2->add<Runner>();
    engine.addRoot(std::move(o2));
    r->startRoutine("loopForever");
    other->startRoutine("loopForever");
    // 0.01 s is shorter than one frame of about 0.0167 s, so this wait is over well within the
    // three frames below.
    RoutineId shortOne = other->startRoutine(other->waitSeconds(0.01f), "short");
    RoutineId longOne = other->startRoutine(other->waitSeconds(10), "long");
    EXPECT_TRUE(engine.routines().isRunning(shortOne));
    frames(3);
    EXPECT_FALSE(engine.routines().isRunning(shortOne)) << "ended";
    engine.routines().stop(shortOne); // nothing left to stop
    EXPECT_TRUE(engine.routines().isRunning(longOne));

    r->stopAllRoutines();
    EXPECT_FALSE(r->isRunning("loopForever"));
    EXPECT_TRUE(other->isRunning("loopForever"));
    EXPECT_TRUE(engine.routines().isRunning(longOne));
    engine.routines().stop(longOne);
    EXPECT_FALSE(engine.routines().isRunning(longOne));
    EXPECT_TRUE(other->isRunning("loopForever"));
    // What is left is the other runner's loopForever: the short one ended, and the long one and
    // r's own were stopped.
    EXPECT_EQ(engine.routines().count(), 1u);
    engine.destroy(engine.find("R2"));
    frames(1);
    EXPECT_EQ(engine.routines().count(), 0u);
}
