// A template instance's "set" changes the copied template's own objects:
// placement and component fields by path below the instance, references and
// event bindings resolved in the file being read, kept by later copies.
// Reads fixtures/data/scenes/Workshop.json.
#include "platform/core/engine.hpp"
#include "platform/data/scene_loader.hpp"
#include "test_classes.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace datatest;

namespace {

struct Workshop : ::testing::Test {
    Engine engine;
    SceneLoader loader{DataFolder(fixtureData())};

    void SetUp() override {
        registerDataTestClasses();
        loader.install(engine);
        registerTestCatalogues(engine);
        for (auto& r : loader.loadScene(engine, "scenes/Workshop.json"))
            engine.addRoot(std::move(r));
    }
    SceneObject& at(const char* path) {
        SceneObject* o = engine.find(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        return *o;
    }
    const SceneObject& prototype(const char* name) {
        return *engine.service<TemplateLibrary>()->get(name).root;
    }
};

} // namespace

TEST_F(Workshop, OverridesChangeTheRootsComponentsAndTheChildrenByPath) {
    SceneObject& slot = at("Canvas/Slot3");
    ASSERT_TRUE(slot.rect);
    EXPECT_EQ(slot.rect->anchoredPosition, (Vec2{120, -40}));
    EXPECT_EQ(slot.rect->sizeDelta, (Vec2{200, 200}));

    Everything& root = *slot.get<Everything>();
    EXPECT_EQ(root.count, 3);
    EXPECT_EQ(root.flavour, Flavour::Sweet);
    ASSERT_TRUE(root.dough);
    EXPECT_EQ(root.dough->price, 3); // a catalogue, through the same codec as a scene's
    EXPECT_EQ(root.picture.name, "cheese");

    // A child by name: placement (the rect merges key by key) and a field.
    SceneObject& label = at("Canvas/Slot3/Label");
    EXPECT_FALSE(label.activeSelf());
    EXPECT_EQ(label.tag, "label");
    EXPECT_EQ(label.rect->anchoredPosition, (Vec2{5, 6}));
    EXPECT_EQ(label.rect->sizeDelta, (Vec2{100, 40}));
    EXPECT_EQ(label.get<Everything>()->label, "Flour");

    // A child by index: world placement and a component's enabled flag.
    SceneObject& icon = at("Canvas/Slot3/Icon");
    EXPECT_EQ(icon.localPosition(), Vec3(2, 3, 0));
    EXPECT_FLOAT_EQ(icon.localRotation, 45);
    EXPECT_EQ(icon.localScale, Vec3(2, 2, 1));
    EXPECT_FALSE(icon.get<Everything>()->enabled());

    // Another instance of the same template, and the template, keep theirs.
    for (const SceneObject* plain :
         {static_cast<const SceneObject*>(&at("Canvas/Slot4")), &prototype("Slot")}) {
        EXPECT_EQ(plain->get<Everything>()->count, 1);
        EXPECT_TRUE(plain->find("Label")->activeSelf());
        EXPECT_EQ(plain->find("Label")->get<Everything>()->label, "empty");
        EXPECT_EQ(plain->find("Icon")->localPosition(), Vec3(0, 1, 0));
        EXPECT_TRUE(plain->find("Icon")->get<Everything>()->enabled());
    }
}

TEST_F(Workshop, OverrideReferencesAndBindingsResolveInTheScene) {
    SceneObject& slot = at("Canvas/Slot3");
    // Written in the override: a path from the scene's roots.
    EXPECT_EQ(at("Canvas/Slot3/Label").get<Everything>()->marker.get(), at("Canvas/Caption").get<Marker>());
    // Made by the template: still into this instance.
    EXPECT_EQ(slot.get<Everything>()->anchor.get(), &at("Canvas/Slot3/Label"));

    // The binding set by the override replaces the template's.
    Event& done = slot.get<Everything>()->onDone;
    ASSERT_EQ(done.bindings.size(), 1u);
    EXPECT_EQ(done.bindings[0].targetRef.get(), &at("Board"));
    done.invoke();
    EXPECT_EQ(at("Board").get<Marker>()->hits, 1);
    EXPECT_EQ(at("Canvas/Slot3/Label").get<Marker>()->total, 0);

    at("Canvas/Slot4").get<Everything>()->onDone.invoke();
    EXPECT_EQ(at("Canvas/Slot4/Label").get<Marker>()->total, 2);
}

TEST_F(Workshop, OverridesInsideTemplatesAndOnNestedInstances) {
    // SlotRow sets its first slot in its own file; the scene sets the second.
    EXPECT_EQ(at("Canvas/Row/First/Label").get<Everything>()->label, "first");
    EXPECT_EQ(at("Canvas/Row/Second/Label").get<Everything>()->label, "second");
    // The row's override points into the row's own copy, not the prototype.
    EXPECT_EQ(at("Canvas/Row/First").get<Everything>()->anchor.get(), &at("Canvas/Row/Second/Icon"));
    EXPECT_EQ(at("Canvas/Row/Second").get<Everything>()->anchor.get(), &at("Canvas/Row/Second/Label"));
    EXPECT_EQ(prototype("SlotRow").find("Second/Label")->get<Everything>()->label, "empty");

    // A variant template's override, then the scene's on top of it.
    SceneObject& wide = at("Canvas/Wide/Label");
    EXPECT_EQ(wide.rect->sizeDelta, (Vec2{180, 40}));
    EXPECT_EQ(wide.rect->anchoredPosition, (Vec2{1, 1}));
}

TEST_F(Workshop, CopiesOfAnOverriddenInstanceKeepTheOverrides) {
    SceneObject& slot = at("Canvas/Slot3");
    SceneObject* copy = engine.instantiate(slot, &at("Canvas"));
    ASSERT_NE(copy, &slot);
    EXPECT_EQ(copy->get<Everything>()->count, 3);
    EXPECT_FALSE(copy->find("Label")->activeSelf());
    EXPECT_EQ(copy->find("Label")->get<Everything>()->label, "Flour");
    EXPECT_EQ(copy->find("Icon")->localPosition(), Vec3(2, 3, 0));
    // Inside the copy, into the copy; outside it, the same scene objects.
    EXPECT_EQ(copy->get<Everything>()->anchor.get(), copy->find("Label"));
    EXPECT_EQ(copy->find("Label")->get<Everything>()->marker.get(), at("Canvas/Caption").get<Marker>());
    copy->get<Everything>()->onDone.invoke();
    EXPECT_EQ(at("Board").get<Marker>()->hits, 1);
}
