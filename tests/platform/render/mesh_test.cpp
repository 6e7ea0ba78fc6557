// The shapes pictures are drawn with, checked as geometry: aspect-keeping
// rectangles, fills by amount and origin, and the image's own quad.
#include "platform/render/image.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/texture.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

void expectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.w, want.w, 1e-4);
    EXPECT_NEAR(got.h, want.h, 1e-4);
}

// The position a uv maps to must be where the vertex is, for every vertex.
void expectUvFollowsPosition(const Mesh& m, Rect r) {
    for (auto& v : m.vertices) {
        EXPECT_NEAR(v.position.x, r.x + v.uv.x * r.w, 1e-4);
        EXPECT_NEAR(v.position.y, r.y + v.uv.y * r.h, 1e-4);
    }
}

Vec2 centroid(const Mesh& m) {
    Vec2 sum{};
    float total = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        Vec2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
             c = m.vertices[m.indices[i + 2]].position;
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        sum = sum + (a + b + c) * (area / 3);
        total += area;
    }
    return total > 0 ? sum * (1 / total) : Vec2{};
}

} // namespace

TEST(PreserveAspect, FitsInsideAndPlacesByPivot) {
    struct Case {
        Rect rect;
        Vec2 picture, pivot;
        Rect want;
    } cases[] = {
        {{0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f}, {50, 0, 100, 100}}, // narrower picture: centred across
        {{0, 0, 200, 100}, {50, 50}, {0, 0.5f}, {0, 0, 100, 100}},     // pivot at the left keeps it left
        {{0, 0, 100, 200}, {100, 50}, {0.5f, 0.5f}, {0, 75, 100, 50}}, // wider picture: centred up and down
        {{0, 0, 100, 200}, {100, 50}, {0.5f, 1}, {0, 150, 100, 50}},   // pivot at the top keeps it up
        {{-50, -50, 100, 100}, {30, 30}, {0.5f, 0.5f}, {-50, -50, 100, 100}}, // same aspect: unchanged
    };
    for (auto& c : cases)
        expectRect(preserveAspectRect(c.rect, c.picture, c.pivot), c.want);
}

TEST(Fill, LinearFillsCoverTheAmountFromTheirOrigin) {
    Rect r{0, 0, 100, 50};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect want;
    } cases[] = {
        {FillMethod::horizontal, 0, 0.25f, {0, 0, 25, 50}},
        {FillMethod::horizontal, 1, 0.25f, {75, 0, 25, 50}},
        {FillMethod::vertical, 0, 0.4f, {0, 0, 100, 20}},
        {FillMethod::vertical, 1, 0.4f, {0, 30, 100, 20}},
        {FillMethod::horizontal, 0, 1.5f, {0, 0, 100, 50}}, // clamped
    };
    for (auto& c : cases) {
        Mesh m = fillMesh(r, {c.method, c.origin, c.amount, true});
        expectRect(m.bounds(), c.want);
        expectUvFollowsPosition(m, r);
    }
    EXPECT_TRUE(fillMesh(r, {FillMethod::horizontal, 0, 0, true}).empty());
    EXPECT_TRUE(fillMesh(r, {FillMethod::radial360, 0, -1, true}).empty());
}

TEST(Fill, RadialFillsSweepTheirShareFromTheOrigin) {
    Rect sq{0, 0, 100, 100};
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount, area;
        Vec2 side; // which way the filled part lies from the square's centre
    } cases[] = {
        {FillMethod::radial360, 0, true, 0.125f, 1250, {-1, -1}}, // from the bottom towards the left
        {FillMethod::radial360, 0, false, 0.125f, 1250, {1, -1}}, // from the bottom towards the right
        {FillMethod::radial360, 2, true, 0.25f, 2500, {1, 1}},    // from the top towards the right
        {FillMethod::radial360, 0, true, 0.5f, 5000, {-1, 0}},
        {FillMethod::radial360, 0, true, 0.75f, 7500, {-1, 1}},
        {FillMethod::radial180, 0, true, 0.5f, 5000, {-1, 0}}, // centre on the bottom edge, left half
        {FillMethod::radial90, 0, true, 0.5f, 5000, {-1, 1}},  // corner bottom-left, upper triangle
    };
    for (auto& c : cases) {
        Mesh m = fillMesh(sq, {c.method, c.origin, c.amount, c.clockwise});
        EXPECT_NEAR(m.area(), c.area, 0.5) << static_cast<int>(c.method) << " " << c.amount;
        Vec2 g = centroid(m);
        if (c.side.x != 0) {
            EXPECT_GT((g.x - 50) * c.side.x, 1) << static_cast<int>(c.method) << " " << c.amount;
        }
        if (c.side.y != 0) {
            EXPECT_GT((g.y - 50) * c.side.y, 1) << static_cast<int>(c.method) << " " << c.amount;
        }
        expectUvFollowsPosition(m, sq);
        for (auto& v : m.vertices)
            EXPECT_TRUE(sq.contains(v.position));
    }
    EXPECT_NEAR(fillMesh(sq, {FillMethod::radial360, 1, 0.999f, true}).area(), 10000, 60);
}

TEST(ImageMesh, FollowsRectangleAspectAndFill) {
    SceneObject o;
    o.rect = RectLayout{};
    o.rect->sizeDelta = {200, 100};
    auto& img = o.add<Image>();
    expectRect(img.mesh().bounds(), {-100, -50, 200, 100});

    img.sprite = Sprite::whole(Texture::create(50, 50));
    img.preserveAspect = true;
    expectRect(img.mesh().bounds(), {-50, -50, 100, 100});

    img.type = ImageType::filled;
    img.fillMethod = FillMethod::horizontal;
    img.fillAmount = 0.5f;
    expectRect(img.mesh().bounds(), {-50, -50, 50, 100});

    o.rect.reset();
    EXPECT_TRUE(img.mesh().empty()) << "an image needs a rectangle";
}
