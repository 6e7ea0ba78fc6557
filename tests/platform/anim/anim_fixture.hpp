// A small scene for the animation tests: an animated object with a colour
// component standing for an image, behaviours whose operations events call,
// and the engine with animation installed on the fixtures folder.
#pragma once

#include "platform/anim/animation_classes.hpp"
#include "platform/anim/animation_library.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/log.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace animtest {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;
inline const std::string kFixtures = std::string(PIZZA_SOURCE_DIR) + "/tests/platform/anim/fixtures";

// Stands for an image: a colour with alpha, a picture by name, a number.
struct Tint : Component {
    Color color{1, 1, 1, 1};
    std::string picture;
    float glow = 0;
    static void describe(ClassBuilder<Tint>& c) {
        c.field("color", &Tint::color).field("picture", &Tint::picture).field("glow", &Tint::glow);
    }
};

// The curtain's behaviour: records the frames GoNextScene was called on.
struct Curtain : Behaviour {
    std::vector<std::uint64_t> calls;
    void GoNextScene() { calls.push_back(time().frameCount()); }
    static void describe(ClassBuilder<Curtain>& c) { c.op("GoNextScene", &Curtain::GoNextScene); }
};

// A second receiver of the same operation, as a scene may have.
struct SceneLeaver : Behaviour {
    int calls = 0;
    void GoNextScene() { ++calls; }
    static void describe(ClassBuilder<SceneLeaver>& c) { c.op("GoNextScene", &SceneLeaver::GoNextScene); }
};

struct Recorder : Behaviour {
    std::vector<std::pair<std::uint64_t, int>> notes; // frame, argument
    void Note(int v) { notes.emplace_back(time().frameCount(), v); }
    void SwitchToSecond() { object().get<Animator>()->play("Second"); }
    static void describe(ClassBuilder<Recorder>& c) {
        c.op("Note", &Recorder::Note).op("SwitchToSecond", &Recorder::SwitchToSecond);
    }
};

inline void registerTestClasses() {
    auto& r = ClassRegistry::global();
    if (r.find("Tint")) return;
    r.add<Tint>("Tint");
    r.add<Curtain>("Curtain");
    r.add<SceneLeaver>("SceneLeaver");
    r.add<Recorder>("Recorder");
}

struct AnimTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> warnings;
    int listener = 0;

    void SetUp() override {
        registerTestClasses();
        installAnimation(engine, kFixtures);
        listener = Log::addListener([this](LogKind k, std::string_view text) {
            if (k == LogKind::Warning) warnings.emplace_back(text);
        });
        Log::setEnabled(false);
    }
    void TearDown() override {
        Log::removeListener(listener);
        Log::setEnabled(true);
    }

    ControllerPtr controller(const std::string& name) {
        return engine.service<AnimationLibrary>()->get(name);
    }

    // "Lid" (Animator, Tint) with the child "Panel" and its child "Badge".
    template <class... Extra>
    Animator& animated(const std::string& controllerName) {
        auto root = std::make_unique<SceneObject>("Lid");
        root->add<Tint>();
        (root->add<Extra>(), ...);
        root->createChild("Panel")->createChild("Badge");
        auto& a = root->add<Animator>();
        a.setController(controller(controllerName));
        engine.addRoot(std::move(root));
        return a;
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.step(dt);
    }

    bool warned(const std::string& part) const {
        for (auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

} // namespace animtest
