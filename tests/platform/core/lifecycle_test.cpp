#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string> gCalls;

struct Probe : Behaviour {
    std::string label = "p";
    void awake() override { gCalls.push_back(label + ".awake"); }
    void onEnable() override { gCalls.push_back(label + ".enable"); }
    void onDisable() override { gCalls.push_back(label + ".disable"); }
    void start() override { gCalls.push_back(label + ".start"); }
    void update() override { gCalls.push_back(label + ".update"); }
    void onDestroy() override { gCalls.push_back(label + ".destroy"); }
    static void describe(ClassBuilder<Probe>& c) { c.field("label", &Probe::label); }
};

struct Registered {
    Registered() { ClassRegistry::global().add<Probe>("Probe"); }
} registered;

constexpr float kFrame = 1.0f / 60.0f;

} // namespace

TEST(Lifecycle, OrderAcrossCreationEnableFirstFrameAndUpdate) {
    gCalls.clear();
    Engine engine;
    auto root = std::make_unique<SceneObject>("Root");
    root->add<Probe>().label = "a";
    engine.addRoot(std::move(root));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable"}));
    engine.step(kFrame);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update"}));
}

TEST(Lifecycle, InactiveObjectWaitsForActivationAndDisableStopsUpdates) {
    gCalls.clear();
    Engine engine;
    auto root = std::make_unique<SceneObject>("Root");
    root->setActive(false);
    root->add<Probe>().label = "b";
    SceneObject* r = engine.addRoot(std::move(root));
    engine.step(kFrame);
    EXPECT_TRUE(gCalls.empty());
    r->setActive(true);
    engine.step(kFrame);
    r->get<Probe>()->setEnabled(false);
    engine.step(kFrame);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.awake", "b.enable", "b.start", "b.update", "b.disable"}));
}

TEST(Lifecycle, DestroyIsDeferredAndRefsReadEmptyAfter) {
    gCalls.clear();
    Engine engine;
    auto root = std::make_unique<SceneObject>("Root");
    auto& p = root->add<Probe>();
    p.label = "c";
    SceneObject* r = engine.addRoot(std::move(root));
    Ref<SceneObject> ref(r);
    Ref<Probe> pref(&p);
    engine.step(kFrame);
    engine.destroy(r);
    EXPECT_TRUE(ref); // still there until the frame ends
    engine.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_THROW((void)pref->label, EmptyReference);
    EXPECT_EQ(gCalls.back(), "c.destroy");
}
