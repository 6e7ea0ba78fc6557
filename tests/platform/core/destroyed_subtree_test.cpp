// Destroying an object takes its whole subtree out of play at once: the
// descendants get their onDisable and lose their routines right there,
// answer to no finds and get no more calls, though the memory only goes at
// the frame's end.
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every part writes what it is called for into one shared list.
struct Part : Behaviour {
    std::vector<std::string>* calls = nullptr;
    void note(const char* what) { calls->push_back(object().name() + "." + what); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("step"); }
    Routine tick() {
        for (;;) {
            co_await nextFrame();
            note("tick");
        }
    }
};

// Destroys its target from inside the frame, before the parts' turn.
struct Destroyer : Component {
    std::vector<std::string>* calls = nullptr;
    Ref<SceneObject> target;
    bool inStep = false; // strikes in a physics step's pass, else in an update
    void strike(bool step) {
        if (!target || step != inStep) return;
        calls->push_back("destroy " + target->name());
        engine().destroy(target.get());
        target.reset();
    }
    void update() override { strike(false); }
    void fixedUpdate() override { strike(true); }
};

struct Tree {
    std::vector<std::string> calls; // outlives the engine, which calls on teardown
    Engine engine;
    Destroyer* destroyer = nullptr;
    SceneObject* top = nullptr;
    SceneObject* mid = nullptr;
    SceneObject* leaf = nullptr;
    Part* parts[3] = {};

    Tree() {
        // Made first, so its calls come before the parts' in every pass.
        destroyer = &engine.addRoot(std::make_unique<SceneObject>("Destroyer"))->add<Destroyer>();
        destroyer->calls = &calls;
        auto root = std::make_unique<SceneObject>("Top");
        SceneObject* m = root->createChild("Mid");
        SceneObject* l = m->createChild("Leaf");
        SceneObject* objects[] = {root.get(), m, l};
        for (int i = 0; i < 3; ++i) {
            parts[i] = &objects[i]->add<Part>();
            parts[i]->calls = &calls;
        }
        top = engine.addRoot(std::move(root));
        mid = m;
        leaf = l;
        engine.step(kFrame);
        for (Part* p : parts)
            p->startRoutine(p->tick(), "tick");
        calls.clear();
    }
    // The calls that came after `marker`.
    std::vector<std::string> after(const std::string& marker) const {
        auto it = std::find(calls.begin(), calls.end(), marker);
        return it == calls.end() ? std::vector<std::string>{} : std::vector<std::string>(it + 1, calls.end());
    }
};

bool has(const std::vector<std::string>& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

} // namespace

TEST(DestroyedSubtree, EveryDescendantLeavesPlayAtOnce) {
    Tree t;
    Part* top = t.parts[0];
    Part* leaf = t.parts[2];
    t.engine.destroy(t.mid);
    EXPECT_EQ(t.calls, (std::vector<std::string>{"Mid.disable", "Leaf.disable"}));
    EXPECT_TRUE(t.leaf->destroyed());
    EXPECT_FALSE(t.top->destroyed());
    EXPECT_FALSE(leaf->isActiveAndEnabled());
    EXPECT_TRUE(top->isActiveAndEnabled());
    EXPECT_FALSE(leaf->isRunning("tick"));
    EXPECT_TRUE(top->isRunning("tick"));
    EXPECT_EQ(t.engine.find("Leaf"), nullptr);
    EXPECT_EQ(t.engine.find("Top/Mid/Leaf"), nullptr);
    EXPECT_EQ(t.engine.findIncludingInactive("Leaf"), nullptr);
    EXPECT_EQ(t.engine.find("Top"), t.top);

    Ref<SceneObject> leafRef(t.leaf);
    t.calls.clear();
    t.engine.step(kFrame); // removed at this frame's end, with their onDestroy
    EXPECT_FALSE(leafRef);
    EXPECT_EQ(t.calls,
              (std::vector<std::string>{"Top.step", "Top.update", "Top.tick", "Mid.destroy", "Leaf.destroy"}));
    EXPECT_EQ(t.top->childCount(), 0u);
}

TEST(DestroyedSubtree, ADescendantDestroyedMidFrameGetsNothingMoreThatFrame) {
    struct Case {
        const char* pass;
        bool inStep;
    };
    for (const Case& c : {Case{"update", false}, Case{"physics step", true}}) {
        SCOPED_TRACE(c.pass);
        Tree t;
        t.destroyer->target = Ref<SceneObject>(t.mid);
        t.destroyer->inStep = c.inStep;
        t.engine.step(0.02f);
        auto later = t.after("destroy Mid");
        ASSERT_TRUE(has(t.calls, "destroy Mid"));
        EXPECT_TRUE(has(later, "Leaf.disable"));
        for (const char* call : {"Leaf.update", "Leaf.step", "Leaf.tick", "Mid.update", "Mid.step", "Mid.tick"})
            EXPECT_FALSE(has(later, call)) << call;
        EXPECT_TRUE(has(later, "Top.update"));
    }
}
