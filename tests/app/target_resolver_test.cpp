// Finding targets in a small scene built in code: a main camera carrying
// the probe controller, a canvas with a button and a panel, and probes.
#include "app/game_state.hpp"
#include "app/json_path.hpp"
#include "app/object_state.hpp"
#include "app/target_resolver.hpp"
#include "app/test_classes.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/canvas.hpp"
#include "platform/view/view_classes.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

// The tests share one scene: three probes with labels a, b and c, and a controller whose fields
// refer to canvas objects. The raw pointers are borrowed from the engine's tree.
class TargetResolution : public ::testing::Test {
protected:
    void SetUp() override {
        registerViewClasses();
        registerTestClasses();
        installView(engine, 1080, 1920);

        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->add<Camera>();
        // The pointer is taken before the camera moves into the engine; the object itself stays
        // where it is, so the pointer still holds afterwards.
        controller = &cam->add<ProbeController>();
        engine.addRoot(std::move(cam));

        auto canvas = std::make_unique<SceneObject>("Canvas");
        canvas->rect = RectLayout{};
        canvas->add<Canvas>();
        go = canvas->createChild("Go");
        go->rect = RectLayout{};
        go->rect->anchoredPosition = {0, -300};
        go->rect->sizeDelta = {400, 200};
        panel = canvas->createChild("Panel");
        panel->rect = RectLayout{};
        // Created in this order, Left is child 0 and Right is child 1, which the targets with
        // numbers in their paths rely on.
        left = panel->createChild("Left");
        left->rect = RectLayout{};
        right = panel->createChild("Right");
        right->rect = RectLayout{};
        right->rect->anchoredPosition = {100, 0};
        engine.addRoot(std::move(canvas));

        probe("A", "a", 1.0f, {0, 0});
        probe("B", "b", 2.0f, {1, 2});
        // C is inactive so the tests can show that a path finds it while a type query passes it
        // over.
        probe("C", "c", 3.0f, {0, 0})->setActive(false);

        // Set only now because the references need go and panel to exist.
        controller->button = Ref<SceneObject>(go);
        controller->items = {Ref<SceneObject>(go), Ref<SceneObject>(panel)};
        engine.step(1.0f / 60);
    }

    // The label and the delay are what the type queries compare, one as text and one as a number.
    SceneObject* probe(const char* name, const char* label, float delay, Vec3 at) {
        auto o = std::make_unique<SceneObject>(name);
        auto& p = o->add<ScriptProbe>();
        p.label = label;
        p.delay = delay;
        o->setLocalPosition(at);
        return engine.addRoot(std::move(o));
    }

    // The state goes in as a function returning a copy of the current member, so a test can fill
    // state at any time before it resolves. A text that does not parse is reported first, as the
    // next line reads the target regardless.
    Resolution resolve(const std::string& text) {
        ParsedTarget t = parseTarget(text);
        EXPECT_TRUE(t.target) << t.error;
        return resolveTarget(engine, *t.target, [this] { return state; });
    }

    // Null means either that nothing was found, which also fails the test, or that the target is a
    // bare point without an object.
    SceneObject* object(const std::string& text) {
        Resolution r = resolve(text);
        EXPECT_TRUE(r.target) << text << ": " << r.error;
        return r.target ? r.target->object : nullptr;
    }

    Engine engine;
    Value state = Value::object();
    ProbeController* controller = nullptr;
    SceneObject *go = nullptr, *panel = nullptr, *left = nullptr, *right = nullptr;
};

TEST_F(TargetResolution, EachKindFindsItsObject) {
    // Read by "$wanted.label": the value after = is looked up in the state and gives b, which
    // selects probe B.
    state["wanted"] = {{"label", "b"}};
    // A number printed by name in the state, as the pizza's shape is.
    addValueName("second", 2);
    // Takes two steps: $named.delay gives the text "second", and that name stands for 2, which
    // equals B's delay of 2.0.
    state["named"] = {{"delay", "second"}};
    struct Case {
        const char* target;
        const char* path;
    };
    // A type query without conditions takes the first match in the scene, here A. A trailing /0 or
    // /Right goes on from the object that a field refers to.
    const Case cases[] = {
        {"Canvas/Panel/1", "Canvas/Panel/Right"},
        {"Canvas/Go", "Canvas/Go"},
        {"Right", "Canvas/Panel/Right"},
        {"C", "C"}, // a root by name, even inactive, so it can be printed
        {"@button", "Canvas/Go"},
        {"@items[1]", "Canvas/Panel"},
        {"@items[1]/0", "Canvas/Panel/Left"},
        {"#ScriptProbe", "A"},
        {"#ScriptProbe[label=b]", "B"},
        {"#ScriptProbe[delay=2]", "B"}, // numbers by value
        {"#ScriptProbe[label=$wanted.label]", "B"},
        {"#ScriptProbe[delay=second]", "B"}, // a name for the number
        {"#ScriptProbe[delay=$named.delay]", "B"},
        {"#ProbeController.button", "Canvas/Go"},
        {"#ProbeController.items[1]/Right", "Canvas/Panel/Right"},
        {"#Camera", "Main Camera"},
    };
    for (const Case& c : cases) {
        SceneObject* o = object(c.target);
        // Asserted so that a missing object ends the test before its path is read.
        ASSERT_NE(o, nullptr) << c.target;
        EXPECT_EQ(o->path(), c.path) << c.target;
    }
}

TEST_F(TargetResolution, WhatIsNotThereSaysWhy) {
    struct Case {
        const char* target;
        const char* says;
    };
    // A condition on an unknown plain field just matches nothing, but a path going deeper into an
    // unknown field is reported by that field's name. A list needs an index, and an index equal to
    // its size is already too far.
    const Case cases[] = {
        {"Canvas/Nowhere", "no object at 'Canvas/Nowhere'"},
        {"Nobody", "no object at 'Nobody'"},
        {"@nothing", "ProbeController has no field 'nothing'"},
        {"@items", "is a list: pick an entry"},
        {"@items[2]", "has 2 entries, no [2]"},
        {"@taps", "not a reference"},
        {"@button/Label", "has nothing at 'Label'"},
        {"#ScriptProbe[label=c]", "no active object"}, // C is inactive
        {"#ScriptProbe[nofield=1]", "no active object"},
        {"#ScriptProbe[nofield.deep=1]", "ScriptProbe has no field 'nofield'"},
        {"#NoSuchClass", "no class is described as 'NoSuchClass'"},
        {"#ScriptProbe[label=$missing.path]", "the state has nothing at '$missing.path'"},
        {"#ScriptProbe.label", "refers to 'a'"}, // a text field reads as a path
    };
    for (const Case& c : cases) {
        Resolution r = resolve(c.target);
        EXPECT_FALSE(r.target) << c.target;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.target << " -> " << r.error;
        // Besides its reason, each message must quote the target as it was written, so a script's
        // user can find it.
        EXPECT_NE(r.error.find(std::string("unknown target '") + c.target + "'"), std::string::npos)
            << r.error;
    }
}

// A reference must notice that its object has been destroyed and read as empty. The frame after
// destroy lets the removal take effect; left must not be used after it.
TEST_F(TargetResolution, AReferenceToADestroyedObjectIsGone) {
    controller->button = Ref<SceneObject>(left);
    engine.destroy(left);
    engine.step(1.0f / 60);
    Resolution r = resolve("@button");
    EXPECT_FALSE(r.target);
    EXPECT_NE(r.error.find("refers to nothing"), std::string::npos) << r.error;
}

// Go lies 300 below the canvas's centre, so its y is 960 + 300 = 1260. B stands at (1, 2) in the
// world and lands at (732, 576).
TEST_F(TargetResolution, ScreenPointsGoThroughTheMainCamera) {
    // 1080 x 1920: 192 pixels per world unit, the world origin at the centre.
    Resolution go = resolve("Canvas/Go");
    ASSERT_TRUE(go.target && go.target->screen);
    EXPECT_NEAR(go.target->screen->x, 540, 0.01);
    EXPECT_NEAR(go.target->screen->y, 960 + 300, 0.01); // rect centre, y down on screen
    Resolution b = resolve("B");
    ASSERT_TRUE(b.target && b.target->screen);
    EXPECT_NEAR(b.target->screen->x, 540 + 192, 0.01);
    EXPECT_NEAR(b.target->screen->y, 960 - 2 * 192, 0.01);
    // A bare point is passed through unchanged and has no object, so code using a resolution must
    // not take one for granted.
    Resolution p = resolve("12,34");
    ASSERT_TRUE(p.target);
    EXPECT_EQ(p.target->object, nullptr);
    EXPECT_EQ(*p.target->screen, (Vec2{12, 34}));
}

TEST_F(TargetResolution, PrintedObjectAndState) {
    Value v = objectState(engine, *panel);
    EXPECT_EQ(v["path"], "Canvas/Panel");
    EXPECT_EQ(v["children"], (Value{"Left", "Right"}));
    EXPECT_EQ(v["activeInHierarchy"], true);
    // Looked up with the inactive ones included, since C was switched off in SetUp.
    Value a = objectState(engine, *engine.findIncludingInactive("C"));
    EXPECT_EQ(a["activeSelf"], false);
    // The probe is the one component listed; name and position do not count as components.
    ASSERT_EQ(a["components"].size(), 1u);
    EXPECT_EQ(a["components"][0]["type"], "ScriptProbe");
    EXPECT_EQ(a["components"][0]["label"], "c");

    Value s = gameState(engine);
    EXPECT_EQ(s["controllerType"], "ProbeController");
    // References print as object paths, alone or in a list, and such a path can be used as a
    // target again.
    EXPECT_EQ(s["controller"]["button"], "Canvas/Go");
    EXPECT_EQ(s["controller"]["items"], (Value{"Canvas/Go", "Canvas/Panel"}));
}

} // namespace
