// What changed between two frames' drawing calls: nothing for the same
// calls, the old and new places of a call that moved, only the calls that
// came or went when others stay between them (everything on from a mask
// that does not match), nothing off screen, and
// never more rectangles than the few a frame is redrawn in, each changed
// call still covered.
#include "platform/render/frame_damage.hpp"
#include "platform/render/texture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

using namespace platform;

namespace {

constexpr int kW = 400, kH = 800;

// One picture as a drawing call: four corners clockwise from the top left, with texture
// coordinates from 0 to 1, and two triangles sharing the corners 0 and 2. The serial tells
// pictures apart; the same serial with a higher version stands for a repaint.
PaintCommand quad(float x, float y, float w, float h, std::uint64_t picture = 1, unsigned version = 1) {
    PaintCommand c;
    c.serial = picture;
    c.version = version;
    const float corners[4][4] = {{x, y, 0, 0}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}, {x, y + h, 0, 1}};
    for (const auto& k : corners)
        c.vertices.push_back({{k[0], k[1]}, {255, 255, 255, 255}, {k[2], k[3]}});
    c.indices = {0, 1, 2, 0, 2, 3};
    return c;
}

// A call that only marks a step of a mask; it carries no vertices, so it has no place of its own
// on screen.
PaintCommand step(PaintCommand::Step s) {
    PaintCommand c;
    c.step = s;
    return c;
}

// True when a single rectangle holds all of `want`: their intersection must equal it. An area
// covered only by two rectangles together counts as not covered, which is stricter than the redraw
// itself needs.
bool covers(const FrameDamage& d, const SDL_Rect& want) {
    for (const SDL_Rect& r : d.rects) {
        SDL_Rect both;
        if (SDL_IntersectRect(&r, &want, &both) && SDL_RectEquals(&both, &want)) return true;
    }
    return false;
}

// Also refuses rectangles without width or height, which would be redrawn for nothing.
bool inside(const SDL_Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= kW && r.y + r.h <= kH && r.w > 0 && r.h > 0;
}

} // namespace

TEST(FrameDamage, NamesWhatChangedAndNothingElse) {
    const PaintCommand background = quad(0, 0, kW, kH, 7);
    const PaintCommand a = quad(10, 10, 50, 50, 2), b = quad(200, 300, 40, 40, 3);
    // Moved by 2.5 pixels, so the old and new places overlap and one edge falls between pixels;
    // both boxes must still be covered.
    const PaintCommand movedA = quad(12.5f, 10, 50, 50, 2);
    // A see-through picture over the whole screen, between the others.
    const PaintCommand overlay = quad(0, 0, kW, kH, 9);
    const PaintCommand c = quad(100, 600, 30, 30, 4), d = quad(300, 700, 20, 20, 5);
    const PaintCommand movedB = quad(200, 320, 40, 40, 3);
    struct Case {
        const char* what;
        std::vector<PaintCommand> before, now;
        // Boxes are given as the calls have them and may reach past the screen; the loop below
        // cuts them to it.
        std::vector<SDL_Rect> mustCover; // empty with `none`: nothing changed
        bool none = false;
    };
    // The background and the overlay each fill 400 x 800 = 320000 pixels, while the loop below
    // allows less than a quarter, 80000. A comparison that took an unchanged full-screen call for
    // a changed one would therefore fail, even where the small pictures were covered.
    const std::vector<Case> cases = {
        {"the same calls", {background, a, b}, {background, a, b}, {}, true},
        {"a picture moved", {background, a, b}, {background, movedA, b}, {a.box(), movedA.box()}},
        {"a picture repainted", {background, a, b}, {background, quad(10, 10, 50, 50, 2, 2), b}, {a.box()}},
        {"a picture's tint changed", {background, a, b},
         [&] {
             // A copy of `a` that hides the outer `c`. Only the alpha of its vertices differs, so
             // place, serial and version all match and the colour alone must count as a change.
             auto c = a;
             for (auto& v : c.vertices)
                 v.color.a = 128;
             return std::vector{background, c, b};
         }(),
         {a.box()}},
        {"a picture came", {background, b}, {background, a, b}, {a.box()}},
        {"a picture went", {background, a, b}, {background, b}, {a.box()}},
        {"a mask came around a picture",
         {background, b},
         {background, step(PaintCommand::Step::maskShape), a, step(PaintCommand::Step::maskContent), b,
          step(PaintCommand::Step::maskEnd)},
         {a.box(), b.box()}},
        {"a picture came under a full-screen one and another moved", {background, a, overlay, b},
         {background, a, c, overlay, movedB}, {c.box(), b.box(), movedB.box()}},
        {"a picture went under a full-screen one and another moved", {background, a, c, overlay, b},
         {background, a, overlay, movedB}, {c.box(), b.box(), movedB.box()}},
        {"two came, one went, either side of the full-screen one", {background, a, overlay, b},
         {background, c, d, overlay, b, a}, {a.box(), c.box(), d.box()}},
        {"a picture moved far off screen", {background, a, b}, {background, quad(5000, 10, 50, 50, 2), b}, {a.box()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old calls go first, then the new ones; both sets are needed, since a picture that
        // left is found only in the old and one that came only in the new.
        const FrameDamage d = frameDamage(c.before, c.now, kW, kH);
        if (c.none) {
            EXPECT_TRUE(d.rects.empty());
            continue;
        }
        ASSERT_FALSE(d.rects.empty());
        for (const SDL_Rect& r : d.rects)
            EXPECT_TRUE(inside(r)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        for (SDL_Rect want : c.mustCover) {
            SDL_Rect screen{0, 0, kW, kH}, shown;
            // A box wholly off the screen shows nothing and asks for no cover, so it is skipped
            // rather than failed.
            if (!SDL_IntersectRect(&want, &screen, &shown)) continue;
            EXPECT_TRUE(covers(d, shown)) << shown.x << "," << shown.y << " " << shown.w << "x" << shown.h;
        }
        // The unchanged picture far from the change is left alone.
        EXPECT_LT(d.pixels(), static_cast<long long>(kW) * kH / 4);
    }
}

TEST(FrameDamage, ManyScatteredChangesComeInAFewRectanglesThatCoverThemAll) {
    std::vector<PaintCommand> before, now;
    for (int i = 0; i < 60; ++i) {
        // The remainders keep x below 380 and y below 780, so a 12 pixel quad moved one to the
        // right ends at 392 at most and stays on the screen. For i = 15, x is 555 % 380 = 175 and
        // y is 795 % 780 = 15.
        const float x = static_cast<float>((i * 37) % (kW - 20)), y = static_cast<float>((i * 53) % (kH - 20));
        // A serial for each quad, the same before and now, so each pair differs only in its place.
        before.push_back(quad(x, y, 12, 12, 100 + i));
        now.push_back(quad(x + 1, y, 12, 12, 100 + i));
    }
    const FrameDamage d = frameDamage(before, now, kW, kH);
    EXPECT_LE(d.rects.size(), FrameDamage::kMostRects);
    const SDL_Rect screen{0, 0, kW, kH};
    for (std::size_t i = 0; i < now.size(); ++i)
        for (const PaintCommand* c : {&before[i], &now[i]}) {
            // Both the old and the new box are checked: merging 60 changes into a few rectangles
            // may cover too much, but must not drop one.
            SDL_Rect box = c->box(), shown;
            ASSERT_TRUE(SDL_IntersectRect(&box, &screen, &shown));
            EXPECT_TRUE(covers(d, shown)) << i;
        }
}

// A picture painted in part changes the screen only where the painted
// texels show; painted all over (or with its change forgotten), all of it.
TEST(FrameDamage, APaintedPictureChangesWhereItWasPainted) {
    auto canvas = Texture::create(100, 100);
    canvas->apply();
    PaintCommand before = quad(50, 100, 200, 200, canvas->serial(), canvas->version());
    // quad() sets only the serial and version; here the call also points to its texture, the
    // object that apply() is told the painted part of.
    before.picture = canvas.get();
    canvas->apply(PixelRect{10, 20, 5, 5}); // 2 screen pixels a texel: (70, 140) to (80, 150)
    PaintCommand now = before;
    now.version = canvas->version();
    FrameDamage d = frameDamage({before}, {now}, kW, kH);
    ASSERT_EQ(d.rects.size(), 1u);
    const SDL_Rect painted{70, 140, 10, 10};
    EXPECT_TRUE(covers(d, painted));
    // The painted part is 10 x 10 = 100 pixels on screen. The limit of 400 leaves room for a
    // margin around it, yet is far below the 40000 of the whole picture.
    EXPECT_LT(d.pixels(), 20 * 20) << d.rects[0].x << "," << d.rects[0].y << " " << d.rects[0].w << "x"
                                   << d.rects[0].h;

    canvas->apply(); // all of it
    // `before` still has the version from ahead of both changes, so the damage has to join the
    // small painted part with the full repaint that followed it, and comes to the whole 200 x 200
    // quad.
    now.version = canvas->version();
    d = frameDamage({before}, {now}, kW, kH);
    EXPECT_TRUE(covers(d, SDL_Rect{50, 100, 200, 200}));
}

TEST(FrameDamage, BrokenCoordinatesChangeTheWholeScreen) {
    auto broken = quad(10, 10, 5, 5, 2);
    // One NaN corner is enough: comparisons with NaN are false, so no dependable box can be worked
    // out from the vertices, and only redrawing everything is sure to cover the change.
    broken.vertices[1].position.x = std::numeric_limits<float>::quiet_NaN();
    const FrameDamage d = frameDamage({quad(10, 10, 5, 5, 2)}, {broken}, kW, kH);
    ASSERT_EQ(d.rects.size(), 1u);
    // SDL_RectEquals wants a pointer; the temporary array gives one and lives until the end of the
    // full expression.
    EXPECT_TRUE(SDL_RectEquals(&d.rects[0], std::array{SDL_Rect{0, 0, kW, kH}}.data()));
}
