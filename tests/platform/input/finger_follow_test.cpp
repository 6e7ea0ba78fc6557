/*
 * Checks how a held object is placed from a pointer's screen position: converted to world units by
 * the main camera, limited by an optional ceiling object or by the view's edges, and left alone
 * when there is no camera. The events are built by hand with only the screen point filled in, so
 * no press or dispatch is involved.
 */
#include "platform/input/finger_follow.hpp"

#include "pointer_fixture.hpp"

using namespace platform;
using namespace platform::testing;

namespace {

struct FingerFollowTest : PointerScene {
    PointerEvent at(Vec2 screen) {
        PointerEvent e;
        e.screen = screen;
        return e;
    }
};

} // namespace

TEST_F(FingerFollowTest, TheObjectGoesToThePointersWorldPointNeverAboveTheCeiling) {
    SceneObject* ceiling = engine->addRoot(std::make_unique<SceneObject>("topy"));
    ceiling->setPosition({0, 2, 0});
    SceneObject* held = engine->addRoot(std::make_unique<SceneObject>("Held"));
    FingerFollow follow{Ref<SceneObject>(ceiling)};

    // The screen's centre is the world's origin; 192 pixels a unit.
    ASSERT_TRUE(follow.follow(*held, at({540 + 192, 960 + 384}), 0.5f));
    // 192 pixels right of the centre is x 1. Screen y runs down, so 384 pixels below the centre is
    // y -2, under the ceiling at 2 and therefore not limited.
    EXPECT_NEAR(held->position().x, 1, 1e-5);
    EXPECT_NEAR(held->position().y, -2, 1e-5);
    EXPECT_EQ(held->position().z, 0.5f);
    // The top edge of the screen is (960 - 0) / 192 = 5 units up, which the ceiling cuts to 2.
    ASSERT_TRUE(follow.follow(*held, at({540, 0}), 0.5f));
    EXPECT_EQ(held->position().y, 2.0f); // lifted to y 5, held at the ceiling

    engine->destroy(ceiling);
    frame();
    ASSERT_TRUE(follow.follow(*held, at({540, 0}), 0));
    EXPECT_FLOAT_EQ(held->position().y, 5.0f); // a ceiling that is gone limits nothing
}

TEST_F(FingerFollowTest, InsideTheViewThePointStaysOnScreenAndWithoutACameraNothingMoves) {
    FingerFollow follow;
    follow.insideView = true;
    // The point is off the left and bottom edges. The view is 10 units high, so y stops at -5 and
    // x at -5 * 1080 / 1920 = -2.8125.
    const auto p = follow.point(*engine, at({-300, 2500}));
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->x, -5.0f * 1080 / 1920);
    EXPECT_FLOAT_EQ(p->y, -5.0f);

    SceneObject* held = engine->addRoot(std::make_unique<SceneObject>("Held"));
    held->setPosition({3, 3, 3});
    engine->destroy(camera);
    frame();
    EXPECT_FALSE(follow.follow(*held, at({540, 960}), 0));
    EXPECT_EQ(held->position(), (Vec3{3, 3, 3}));
}
