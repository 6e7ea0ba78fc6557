// Loaded templates are prototypes: each instantiate is an independent copy
// whose references point into that copy.
#include "platform/core/engine.hpp"
#include "platform/data/scene_loader.hpp"
#include "platform/data/template_files.hpp"
#include "test_classes.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace datatest;

TEST(Templates, TwoInstancesAreIndependentCopies) {
    registerDataTestClasses();
    Engine engine;
    SceneLoader{DataFolder(fixtureData())}.install(engine);
    registerTestCatalogues(engine);
    auto* lib = engine.service<TemplateLibrary>();
    TemplateRef pan = lib->get("Pan");
    EXPECT_EQ(lib->get("Pan").root, pan.root); // read once

    SceneObject* parent = engine.addRoot(std::make_unique<SceneObject>("Stove"));
    SceneObject* a = engine.instantiate(pan, parent);
    SceneObject* b = engine.instantiate(pan);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(b->parent(), nullptr);

    for (SceneObject* copy : {a, b}) {
        Everything& e = *copy->get<Everything>();
        SceneObject* handle = copy->find("Handle");
        ASSERT_NE(handle, nullptr);
        EXPECT_NE(handle, pan.root->find("Handle"));
        EXPECT_EQ(e.anchor.get(), handle);
        EXPECT_EQ(e.marker.get(), handle->get<Marker>());
        EXPECT_EQ(e.onDone.bindings.at(0).targetRef.get(), handle);
        EXPECT_TRUE(handle->get<Marker>()->awoken());
    }

    // Firing one copy's event reaches only that copy.
    a->get<Everything>()->onDone.invoke();
    EXPECT_EQ(a->find("Handle")->get<Marker>()->total, 2);
    EXPECT_EQ(b->find("Handle")->get<Marker>()->total, 0);
    EXPECT_EQ(pan.root->find("Handle")->get<Marker>()->total, 0);

    // Changing or destroying one copy leaves the other and the prototype.
    a->find("Handle")->setName("Grip");
    engine.destroy(a);
    engine.step(1.0f / 60);
    EXPECT_NE(b->find("Handle"), nullptr);
    EXPECT_NE(pan.root->find("Handle"), nullptr);
    EXPECT_FALSE(pan.root->find("Handle")->get<Marker>()->awoken());
}
