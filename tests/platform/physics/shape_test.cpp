/*
 * Checks collider geometry straight from object transforms, mostly without an engine or a physics
 * step. Tables of cases place box, circle and triangle shapes under an optionally scaled and
 * turned parent, then ask whether two shapes overlap or a point lies inside. Further tests look at
 * the world polygons the colliders produce. The rest go through the class registry, to check which
 * polygon outlines are accepted as data and which fields the collider and body classes expose.
 */
#include "platform/core/engine.hpp"
#include "platform/core/load_context.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/circle_collider.hpp"
#include "platform/physics/physics_classes.hpp"
#include "platform/physics/polygon_collider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace platform;

namespace {

enum class Kind { Box, Circle, Triangle };

// Box: side `size`; circle: radius `size`; triangle: (0,0) (size,0) (0,size).
struct Shape {
    Kind kind = Kind::Box;
    float size = 1;
    Vec2 offset{};
};

// The casts rely on each case having just created that very type. The offset belongs to the common
// base, so it is set once after the switch.
ShapeCollider& addShape(SceneObject& o, const Shape& s) {
    ShapeCollider* c = nullptr;
    switch (s.kind) {
    case Kind::Box:
        c = &o.add<BoxCollider>();
        static_cast<BoxCollider*>(c)->size = {s.size, s.size};
        break;
    case Kind::Circle:
        c = &o.add<CircleCollider>();
        static_cast<CircleCollider*>(c)->radius = s.size;
        break;
    case Kind::Triangle:
        c = &o.add<PolygonCollider>();
        static_cast<PolygonCollider*>(c)->setPoints({{0, 0}, {s.size, 0}, {0, s.size}});
        break;
    }
    c->offset = s.offset;
    return *c;
}

// Cases fill this in by position, and fields left out keep their defaults, so {{1.15f, 0}, 45} is
// a move and a turn at scale 1.
struct Placement {
    Vec2 position{};
    float rotation = 0;
    Vec2 scale{1, 1};
    Vec2 parentScale{1, 1}; // of a parent at the origin
    float parentRotation = 0;
};

struct OverlapCase {
    const char* name;
    Shape a; // at the origin, unturned
    Shape b;
    Placement place;
    bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, MatchesTheWorldShapes) {
    const OverlapCase& tc = GetParam();
    SceneObject a("A");
    ShapeCollider& ca = addShape(a, tc.a);
    SceneObject parent("Parent");
    // The parent's scale and turn apply to the child's position as well as to its shape.
    parent.localScale = {tc.place.parentScale.x, tc.place.parentScale.y, 1};
    parent.localRotation = tc.place.parentRotation;
    SceneObject* b = parent.createChild("B");
    b->setLocalPosition({tc.place.position.x, tc.place.position.y, 0});
    b->localRotation = tc.place.rotation;
    b->localScale = {tc.place.scale.x, tc.place.scale.y, 1};
    ShapeCollider& cb = addShape(*b, tc.b);
    EXPECT_EQ(collidersOverlap(ca, cb), tc.overlap);
    // The answer may not depend on which collider is passed first, including when the two are of
    // different kinds.
    EXPECT_EQ(collidersOverlap(cb, ca), tc.overlap);
}

const Shape kBox{Kind::Box, 1, {}};
// For a circle the size is the radius, so this one is 1 across, as wide as the box.
const Shape kCircle{Kind::Circle, 0.5f, {}};
const Shape kTriangle{Kind::Triangle, 1, {}};

// Most cases sit close to the edge. A box turned by 45 reaches 0.707 along x, so at 1.15 its
// corner is at 0.443, inside the other's 0.5. At (1.05, 1.05) the bounds overlap, but along the
// diagonal the shapes reach 0.707 + 0.5 = 1.207, short of the 1.485 between centres. With parent
// scale (1, 2) and turn 90, scaling first puts the box at (0, 0.9) with half height 0.5, which
// overlaps. A circle scaled (1, 3) has radius 1.5, and 1.5 + 0.5 reaches past 1.9.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"BoxBoxApart", kBox, kBox, {{1.1f, 0}}, false},
        OverlapCase{"BoxBoxTouching", kBox, kBox, {{1.0f, 0}}, true},
        OverlapCase{"BoxBoxTurnedCornerReaches", kBox, kBox, {{1.15f, 0}, 45}, true},
        OverlapCase{"BoxBoxTurnedBoundsOverlapShapesDoNot", kBox, kBox, {{1.05f, 1.05f}, 45}, false},
        OverlapCase{"BoxBoxScaledReaches", kBox, kBox, {{1.6f, 0}, 0, {2.4f, 1}}, true},
        OverlapCase{"BoxBoxParentScalePushesAway", kBox, kBox, {{0.9f, 0}, 0, {1, 1}, {2, 2}}, false},
        OverlapCase{"BoxBoxParentTurnSwingsCornerIn", kBox, kBox, {{1.15f, 0}, 0, {1, 1}, {1, 1}, 45}, true},
        OverlapCase{"BoxBoxParentScaleThenTurn", kBox, kBox, {{0.9f, 0}, 0, {1, 1}, {1, 2}, 90}, true},
        OverlapCase{"BoxOffsetTurnsWithObject", kBox, {Kind::Box, 1, {1, 0}}, {{0.9f, 0}, 180}, true},
        OverlapCase{"BoxOffsetUnturnedIsAway", kBox, {Kind::Box, 1, {1, 0}}, {{0.9f, 0}}, false},
        OverlapCase{"CircleCircleTouching", kCircle, kCircle, {{0.99f, 0}}, true},
        OverlapCase{"CircleCircleApart", kCircle, kCircle, {{1.01f, 0}}, false},
        OverlapCase{"CircleTakesTheLargerScale", kCircle, kCircle, {{1.9f, 0}, 0, {1, 3}}, true},
        OverlapCase{"CircleBoxEdge", kBox, {Kind::Circle, 0.3f, {}}, {{0.75f, 0}}, true},
        OverlapCase{"CircleNearBoxCornerMisses", kBox, {Kind::Circle, 0.33f, {}}, {{0.75f, 0.75f}}, false},
        OverlapCase{"CircleBeforeBoxEdgeMisses", {Kind::Circle, 0.33f, {}}, kBox, {{0.9f, 0}}, false},
        OverlapCase{"CircleTurnedBoxCornerReaches", {Kind::Circle, 0.33f, {}}, kBox, {{0.9f, 0}, 45}, true},
        OverlapCase{"SmallCircleInsideMirroredTriangle",
                    {Kind::Circle, 0.05f, {}},
                    kTriangle,
                    {{0.3f, -0.1f}, 0, {-1, 1}},
                    true},
        OverlapCase{
            "SmallCircleBesideTriangle", {Kind::Circle, 0.05f, {}}, kTriangle, {{0.3f, -0.1f}}, false},
        OverlapCase{"TriangleTriangleHypotenusesApart", kTriangle, kTriangle, {{1.05f, 1.05f}, 180}, false},
        OverlapCase{"TriangleTriangleHypotenusesCross", kTriangle, kTriangle, {{0.95f, 0.95f}, 180}, true},
        OverlapCase{
            "TriangleBoxCornerTurnedIn", kTriangle, {Kind::Box, 0.4f, {}}, {{0.5f, -0.25f}, 45}, true},
        OverlapCase{
            "TriangleBoxUnturnedStaysOut", kTriangle, {Kind::Box, 0.4f, {}}, {{0.5f, -0.25f}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
    const char* name;
    Shape shape;
    Placement place;
    Vec2 point;
    bool inside;
};

class PointInShape : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointInShape, OverlapPointUsesTheWorldShape) {
    const PointCase& tc = GetParam();
    SceneObject parent("Parent");
    parent.localScale = {tc.place.parentScale.x, tc.place.parentScale.y, 1};
    parent.localRotation = tc.place.parentRotation;
    SceneObject* o = parent.createChild("O");
    o->setLocalPosition({tc.place.position.x, tc.place.position.y, 0});
    o->localRotation = tc.place.rotation;
    o->localScale = {tc.place.scale.x, tc.place.scale.y, 1};
    // The parent is set up before the collider is added, and the point is given in world
    // coordinates.
    EXPECT_EQ(addShape(*o, tc.shape).overlapPoint(tc.point), tc.inside);
}

// The mirrored triangle pins down the order of scale and turn. Mirroring sends its corners to (-1,
// 0) and (0, 1), and the quarter turn then to (0, -1) and (-1, 0), so (-0.2, -0.2) is inside.
// Turning first would put it around (0.2, 0.2) instead. The moved box spans x 1 to 5 and y 0.5 to
// 1.5, so it holds (4.9, 1.4) but not (3, 1.6).
INSTANTIATE_TEST_SUITE_P(
    Points, PointInShape,
    ::testing::Values(
        PointCase{"BoxUnturnedMissesDiagonalReach", kBox, {}, {0.6f, 0}, false},
        PointCase{"BoxTurnedReachesAlongDiagonal", kBox, {{}, 45}, {0.6f, 0}, true},
        PointCase{"BoxMovedAndScaled", kBox, {{3, 1}, 0, {4, 1}}, {4.9f, 1.4f}, true},
        PointCase{"BoxScaleDoesNotStretchTheOtherAxis", kBox, {{3, 1}, 0, {4, 1}}, {3, 1.6f}, false},
        PointCase{"BoxUnderScaledParent", kBox, {{1, 0}, 0, {1, 1}, {2, 2}}, {2.9f, 0}, true},
        PointCase{"CircleScaled", kCircle, {{}, 0, {2, 2}}, {0.9f, 0}, true},
        PointCase{"CircleOffsetMovesIt", {Kind::Circle, 0.5f, {2, 0}}, {}, {2.4f, 0}, true},
        PointCase{"CircleOffsetLeavesTheOrigin", {Kind::Circle, 0.5f, {2, 0}}, {}, {0, 0}, false},
        PointCase{"TriangleInside", kTriangle, {}, {0.2f, 0.2f}, true},
        PointCase{"TriangleBeyondHypotenuse", kTriangle, {}, {0.6f, 0.6f}, false},
        PointCase{"TriangleTurnedAndMirrored", kTriangle, {{}, 90, {-1, 1}}, {0.2f, 0.2f}, false},
        PointCase{"TriangleTurnedAndMirroredOtherSide", kTriangle, {{}, 90, {-1, 1}}, {-0.2f, -0.2f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Rotation goes through rounded sines and cosines, so corners are compared with a small tolerance.
bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

TEST(WorldPolygon, BoxCornersCarryOffsetRotationAndPosition) {
    SceneObject o("O");
    o.setLocalPosition({2, 1, 0});
    o.localRotation = 90;
    auto& box = o.add<BoxCollider>();
    box.size = {2, 1};
    box.offset = {1, 0};
    auto poly = box.worldPolygon();
    // With exactly four corners, finding the four distinct points below leaves no room for extra
    // ones. Their order is left open.
    ASSERT_EQ(poly.size(), 4u);
    // Local x runs along world y after the quarter turn.
    for (Vec2 want : {Vec2{2.5f, 1}, Vec2{2.5f, 3}, Vec2{1.5f, 3}, Vec2{1.5f, 1}}) {
        // Before the turn the box spans x 0 to 2 and y -0.5 to 0.5. Its corner (2, -0.5) turns to
        // (0.5, 2), and the position (2, 1) moves it to (2.5, 3).
        bool found = false;
        for (Vec2 p : poly)
            found = found || near(p, want);
        EXPECT_TRUE(found) << want.x << "," << want.y;
    }
}

TEST(WorldPolygon, CircleIsManySidesOnItsScaledRadius) {
    SceneObject o("O");
    o.setLocalPosition({1, -1, 0});
    o.localScale = {2, 2, 1};
    auto& circle = o.add<CircleCollider>();
    circle.radius = 0.25f;
    auto poly = circle.worldPolygon();
    // The exact number of sides is left open, but each corner must lie at 0.25 * 2 = 0.5 from the
    // centre.
    ASSERT_GE(poly.size(), 16u);
    for (Vec2 p : poly)
        EXPECT_NEAR((p - Vec2{1, -1}).length(), 0.5f, 1e-4f);
}

struct OutlineCase {
    const char* name;
    const char* json;
    bool accepted;
};

class PolygonOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(PolygonOutline, OnlyConvexOutlinesLoad) {
    // Registration fills a global registry, and this is repeated in each test that needs it, so a
    // test can run alone.
    registerPhysicsClasses();
    const ClassInfo* info = ClassRegistry::global().find("PolygonCollider");
    ASSERT_NE(info, nullptr);
    const FieldInfo* field = info->field("points");
    ASSERT_NE(field, nullptr);
    auto made = info->create();
    LoadContext ctx(nullptr, "test.json");
    Value j = Value::parse(GetParam().json);
    if (GetParam().accepted) {
        EXPECT_NO_THROW(field->read(*made, j, ctx));
        // As many points come out as went in, so a collinear corner is kept and not merged into
        // its edge.
        EXPECT_EQ(static_cast<PolygonCollider&>(*made).points.points().size(), j.size());
    } else {
        EXPECT_THROW(field->read(*made, j, ctx), FieldError);
    }
}

// Either winding is accepted, and so is a corner lying on a straight edge. The star turns the same
// way at all five corners, so comparing turn directions alone would let it through, although its
// outline crosses itself. The flat outline has three corners but no area.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonOutline,
    ::testing::Values(OutlineCase{"Square", "[[0,0],[1,0],[1,1],[0,1]]", true},
                      OutlineCase{"ClockwiseSquare", "[[0,0],[0,1],[1,1],[1,0]]", true},
                      OutlineCase{"CollinearCornerOnAnEdge", "[[0,0],[0.5,0],[1,0],[0,1]]", true},
                      OutlineCase{"Concave", "[[0,0],[2,0],[1,0.5],[2,2],[0,2]]", false},
                      OutlineCase{"Star", "[[0,1],[0.59,-0.81],[-0.95,0.31],[0.95,0.31],[-0.59,-0.81]]",
                                  false},
                      OutlineCase{"TwoPoints", "[[0,0],[1,0]]", false},
                      OutlineCase{"Flat", "[[0,0],[1,0],[2,0]]", false},
                      OutlineCase{"RepeatedCorner", "[[0,0],[1,0],[1,0],[0,1]]", false},
                      OutlineCase{"NotPoints", "[1, 2, 3]", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderClasses, DescribedWithTheColliderBaseFields) {
    registerPhysicsClasses();
    for (const char* name : {"BoxCollider", "CircleCollider", "PolygonCollider"}) {
        const ClassInfo* info = ClassRegistry::global().find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_NE(info->field("isTrigger"), nullptr) << name;
        EXPECT_NE(info->field("offset"), nullptr) << name;
        ASSERT_TRUE(info->create) << name;
        // Creates an instance by name, as data loading does, and checks that it can be used as a
        // Collider.
        EXPECT_NE(dynamic_cast<Collider*>(info->create().get()), nullptr) << name;
    }
    EXPECT_NE(ClassRegistry::global().find("BoxCollider")->field("size"), nullptr);
    EXPECT_NE(ClassRegistry::global().find("CircleCollider")->field("radius"), nullptr);
    const ClassInfo* body = ClassRegistry::global().find("Body");
    ASSERT_NE(body, nullptr);
    for (const char* f : {"simulated", "kinematic", "freezeRotation"})
        EXPECT_NE(body->field(f), nullptr) << f;
}

} // namespace
