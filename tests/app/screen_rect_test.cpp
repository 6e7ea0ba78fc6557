// The box an object covers on the screen, on a 1080 x 1920 screen where a
// design pixel is a screen pixel, so the expected numbers read directly.
// Other screen sizes are checked end to end (runner_e2e_test.cpp).
#include "app/object_state.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/physics_classes.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/canvas.hpp"
#include "platform/view/view_classes.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace platform::app;

namespace {

// Each test starts with a fresh engine holding a tagged main camera and a canvas, adds its own
// objects, steps one frame and then measures. The raw pointers refer to objects the engine owns,
// so they hold only as long as those roots live.
class ScreenRect : public ::testing::Test {
protected:
    void SetUp() override {
        registerViewClasses();
        registerPhysicsClasses();
        installView(engine, 1080, 1920);
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->add<Camera>();
        camera = engine.addRoot(std::move(cam));
        auto c = std::make_unique<SceneObject>("Canvas");
        c->rect = RectLayout{};
        c->add<Canvas>();
        canvas = engine.addRoot(std::move(c));
    }

    // With the anchors left alone, the position counts from the middle of the parent, y up: {0,
    // -300} on the canvas has its centre at (540, 1260) on the screen. The parent owns the new
    // child.
    SceneObject* box(SceneObject* parent, const char* name, Vec2 at, Vec2 size) {
        SceneObject* o = parent->createChild(name);
        o->rect = RectLayout{};
        o->rect->anchoredPosition = at;
        o->rect->sizeDelta = size;
        return o;
    }

    // A root without a rect, placed in world units. One unit is 192 pixels here and the origin is
    // the screen's centre, so {1, 2, 0} lands at (540 + 192, 960 - 384) = (732, 576).
    SceneObject* plain(const char* name, Vec3 at) {
        auto o = std::make_unique<SceneObject>(name);
        o->setLocalPosition(at);
        return engine.addRoot(std::move(o));
    }

    Engine engine;
    SceneObject* camera = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(ScreenRect, TurnedScaledAndNestedObjectsGiveTheBoxRoundTheirCorners) {
    SceneObject* square = box(canvas, "Square", {0, 0}, {100, 100});
    square->localRotation = 45;
    SceneObject* arm = box(canvas, "Arm", {0, 0}, {100, 100});
    arm->localRotation = 90;
    arm->localScale = {2, 2, 1};
    SceneObject* hand = box(arm, "Hand", {50, 0}, {100, 50}); // (100, 0) scaled, turned to (0, 100)
    // The offset runs from the parent's top left corner to the object's own top left corner,
    // because anchor and pivot are both {0, 1}. With y up, {20, -20} gives left 20 and top 20.
    SceneObject* corner = box(canvas, "Corner", {20, -20}, {300, 100});
    corner->rect->anchorMin = corner->rect->anchorMax = {0, 1}; // the top left corner
    corner->rect->pivot = {0, 1};
    SceneObject* crate = plain("Crate", {1, 2, 0});
    crate->localRotation = 90;
    // 1 x 0.5 units is 192 x 96 pixels; the quarter turn swaps them to 96 x 192 round the centre
    // (732, 576), so the box starts at (684, 480).
    crate->add<BoxCollider>().size = {1, 0.5f};
    SceneObject* ball = plain("Ball", {-1, 0, 0});
    ball->add<CircleCollider>().radius = 0.5f;
    SceneObject* pair = plain("Pair", {0, 0, 0}); // two boxes: the box round both
    // The boxes keep their default size, one unit square by the numbers expected below. Offsets of
    // -1 and 1 span -1.5 to 1.5 units: 576 pixels wide, 192 high.
    pair->add<BoxCollider>().offset = {-1, 0};
    pair->add<BoxCollider>().offset = {1, 0};
    engine.step(1.0f / 60);

    struct Case {
        SceneObject* object;
        Rect expected;
    };
    // A square turned by 45 degrees is as wide as its diagonal, about 141.42, so its box starts
    // near (469.29, 889.29).
    const float diagonal = 100 * std::sqrt(2.0f);
    const Case cases[] = {
        {canvas, {0, 0, 1080, 1920}},
        {square, {540 - diagonal / 2, 960 - diagonal / 2, diagonal, diagonal}},
        {arm, {440, 860, 200, 200}},
        {hand, {490, 760, 100, 200}},
        {corner, {20, 20, 300, 100}},
        {crate, {540 + 192 - 48, 960 - 384 - 96, 96, 192}},
        {ball, {540 - 192 - 96, 960 - 96, 192, 192}},
        {pair, {540 - 288, 960 - 96, 576, 192}},
    };
    for (const Case& c : cases) {
        std::optional<Rect> r = screenRectOf(engine, *c.object);
        ASSERT_TRUE(r) << c.object->path();
        EXPECT_NEAR(r->x, c.expected.x, 0.01) << c.object->path();
        EXPECT_NEAR(r->y, c.expected.y, 0.01) << c.object->path();
        EXPECT_NEAR(r->w, c.expected.w, 0.01) << c.object->path();
        EXPECT_NEAR(r->h, c.expected.h, 0.01) << c.object->path();
        // The printed box is compared with the measured one, not with the table, so this checks
        // that both ways of asking agree.
        Value printed = objectState(engine, *c.object)["screenRect"];
        EXPECT_NEAR(printed["left"].get<double>(), r->x, 1e-3) << c.object->path();
        EXPECT_NEAR(printed["top"].get<double>(), r->y, 1e-3) << c.object->path();
        EXPECT_NEAR(printed["width"].get<double>(), r->w, 1e-3) << c.object->path();
        EXPECT_NEAR(printed["height"].get<double>(), r->h, 1e-3) << c.object->path();
    }
    // An interface object's point is the middle of its box, however it is turned.
    for (SceneObject* o : {square, arm, hand, corner}) {
        // Dereferenced without a check because the loop above has already asserted a box for these
        // objects. Corner is the telling case: its pivot is at (20, 20), but its point must be
        // (170, 70).
        Rect r = *screenRectOf(engine, *o);
        Vec2 point = *screenPointOf(engine, *o);
        EXPECT_NEAR(point.x, r.x + r.w / 2, 0.01) << o->path();
        EXPECT_NEAR(point.y, r.y + r.h / 2, 0.01) << o->path();
    }
}

// Two kinds of absence are kept apart in the printed state: an object without a shape has no
// "screenRect" key, while one whose box cannot be worked out for want of a camera has the key with
// null.
TEST_F(ScreenRect, AnObjectWithNoShapeHasNoneAndWithoutACameraItIsNull) {
    SceneObject* go = box(canvas, "Go", {0, -300}, {400, 200});
    SceneObject* marker = plain("Marker", {1, 1, 0});
    engine.step(1.0f / 60);

    EXPECT_FALSE(screenRectOf(engine, *marker));
    EXPECT_FALSE(objectState(engine, *marker).contains("screenRect"));
    EXPECT_TRUE(objectState(engine, *go)["screenRect"].is_object());

    // Switching the camera object off is enough; it need not be destroyed, and no frame has to
    // pass before the box is gone.
    camera->setActive(false);
    EXPECT_FALSE(screenRectOf(engine, *go));
    Value printed = objectState(engine, *go);
    // Asserted before the null check, so that null is shown to be a printed value and not a key
    // that was left out.
    ASSERT_TRUE(printed.contains("screenRect"));
    EXPECT_TRUE(printed["screenRect"].is_null());
    EXPECT_TRUE(printed["screen"].is_null());
}

} // namespace
