/*
 * Checks that messages queued by the host reach the scripts of the object they name. The scripted
 * host fills a queue, and the delivery system added to the engine empties it during a step. Tests
 * send first, step once, then read the recorded log lines and the probes' counters.
 */
#include "app/host_delivery.hpp"
#include "app/log_recorder.hpp"
#include "app/test_classes.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/scripted_host.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

class HostDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();
        // The recorder still catches lines with logging disabled, and the tests rely on that.
        Log::setEnabled(false);
        auto ads = std::make_unique<SceneObject>("ADManager");
        first = &ads->add<ScriptProbe>();
        first->label = "ads";
        // A second probe on the same object shows that delivery does not stop at the first
        // component that knows the operation.
        second = &ads->add<ScriptProbe>();
        second->label = "twin";
        engine.addRoot(std::move(ads));
        engine.addSystem(std::make_shared<HostDeliverySystem>(host));
    }
    void TearDown() override { Log::setEnabled(true); }

    Engine engine;
    ScriptedHost host;
    LogRecorder log;
    ScriptProbe* first = nullptr;
    ScriptProbe* second = nullptr;
};

TEST_F(HostDelivery, AnswersReachEveryComponentWithTheOperationInFrameStepOne) {
    host.send("say", "hello");
    host.send("startCountdown");
    EXPECT_FALSE(log.anyContains("ads: hello")); // not before the frame
    engine.step(1.0f / 60);
    EXPECT_TRUE(log.anyContains("ads: hello"));
    EXPECT_TRUE(log.anyContains("twin: hello"));
    EXPECT_EQ(first->countdowns, 1);
    EXPECT_EQ(second->countdowns, 1);
}

TEST_F(HostDelivery, UnknownObjectsAndOperationsAreWarnedAndDropped) {
    // Pushed straight into the queue because send() addresses ADManager.
    host.messages().push({"Nobody", "say", std::string("x")});
    host.send("noSuchOperation");
    engine.step(1.0f / 60);
    EXPECT_TRUE(log.anyContains("warning: host message say for 'Nobody' dropped: no such active object"));
    EXPECT_TRUE(
        log.anyContains("warning: host message noSuchOperation for 'ADManager' dropped: no component there"));
    // The queue is drained: nothing comes again next frame.
    std::size_t lines = log.count();
    engine.step(1.0f / 60);
    EXPECT_EQ(log.count(), lines);
}

TEST_F(HostDelivery, AnInactiveTargetDoesNotHear) {
    engine.find("ADManager")->setActive(false);
    // Calls the delivery function without the queue, to see it return false for a target that
    // exists but is inactive.
    EXPECT_FALSE(deliverHostMessage(engine, {"ADManager", "say", std::string("x")}));
    EXPECT_FALSE(log.anyContains("ads: x"));
}

} // namespace
