// The main scene's slides: in to where child 0 stood (customer and cloud)
// or to the authored point (menu buttons), out again; the button of a
// sliding menu item is usable only once it has arrived, and the cloud named
// "order" gets its take-order button back after sliding out.
#include "front/front_classes.hpp"
#include "front/move_objects.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/button.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::SceneObject;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60;

class Slide : public ::testing::Test {
protected:
    void SetUp() override { game::registerFrontClasses(); }

    // An object at `from` with child 0 at `stand` (world positions).
    game::OnMainSceneScriptForMoveObjects& slider(const char* name, Vec3 from, Vec3 stand) {
        auto root = std::make_unique<SceneObject>(name);
        root->setLocalPosition(from);
        SceneObject* child = root->createChild("Stand");
        child->setLocalPosition(stand - from);
        auto& s = root->add<game::OnMainSceneScriptForMoveObjects>();
        engine.addRoot(std::move(root));
        return s;
    }
    void step(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.step(kFrame);
    }

    platform::Engine engine;
};

TEST_F(Slide, TheCustomerGoesToWhereItsFirstChildStoodAndBack) {
    auto& s = slider("customer", {8, 0}, {2, 0});
    s.character_or_order = true;
    step(0.1f);
    s.startRoutine("moveObjectToScene");
    step(1.0f);
    EXPECT_NEAR(s.object().position().x, 8 - 6 * 0.6f, 0.15f); // 0.6 of the way per second
    step(0.8f);
    EXPECT_NEAR(s.object().position().x, 2, 1e-4);
    s.startRoutine("moveObject");
    step(2.1f);
    EXPECT_NEAR(s.object().position().x, 8, 1e-4);
    EXPECT_FALSE(s.forward);
}

TEST_F(Slide, AMenuButtonIsUsableOnlyOnceItHasArrivedAtItsPoint) {
    auto point = std::make_unique<SceneObject>("Point");
    point->setLocalPosition({0, -3});
    SceneObject* p = engine.addRoot(std::move(point));
    auto& s = slider("PlayBtn", {0, -9}, {0, -9});
    auto& button = s.object().add<platform::Button>();
    s.pointForStart = platform::Ref<SceneObject>(p);
    step(0.1f);
    s.startRoutine("moveObjectToScene");
    step(1.0f);
    EXPECT_FALSE(button.interactable);
    step(1.1f);
    EXPECT_TRUE(button.interactable);
    EXPECT_NEAR(s.object().position().y, -3, 1e-4);
    s.startRoutine("moveObject"); // from the point back to where it started
    step(2.1f);
    EXPECT_NEAR(s.object().position().y, -9, 1e-4);
}

TEST_F(Slide, TheOrderCloudGetsItsButtonBackAfterSlidingOut) {
    auto& s = slider("order", {-9, 4}, {0, 4});
    s.character_or_order = true;
    s.object().createChild("Text");
    auto& take = s.object().createChild("Take")->add<platform::Button>();
    step(0.1f);
    take.interactable = false;
    s.startRoutine("moveObjectToScene");
    step(2.1f);
    EXPECT_FALSE(take.interactable);
    s.startRoutine("moveObject");
    step(2.1f);
    EXPECT_TRUE(take.interactable);
    EXPECT_NEAR(s.object().position().x, -9, 1e-4);
}

} // namespace
