// Calls hidden under opaque pictures drawn after them are left out: under
// one picture or two side by side (a closed curtain's halves), a whole mask
// so hidden; nothing that shows, even in part, and nothing under a picture
// that can be seen through. A picture that shows in part is cut to it.
#include "platform/render/hidden_calls.hpp"
#include "platform/render/texture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using namespace platform;

namespace {

constexpr int kW = 400, kH = 800;

PaintCommand quad(std::uint64_t id, SDL_Rect r, bool opaque) {
    PaintCommand c;
    c.serial = id;
    const float x = static_cast<float>(r.x), y = static_cast<float>(r.y);
    const float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
    const float corners[4][4] = {{x, y, 0, 0}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}, {x, y + h, 0, 1}};
    for (const auto& k : corners)
        c.vertices.push_back({{k[0], k[1]}, {255, 255, 255, 255}, {k[2], k[3]}});
    c.indices = {0, 1, 2, 0, 2, 3};
    if (opaque) c.findOpaque(PixelRect{0, 0, 10, 10}, 10, 10);
    return c;
}

PaintCommand step(PaintCommand::Step s) {
    PaintCommand c;
    c.step = s;
    return c;
}

std::string ids(const std::vector<PaintCommand>& frame) {
    std::string out;
    for (const PaintCommand& c : frame)
        out += c.step == PaintCommand::Step::triangles ? std::to_string(c.serial) + " " : "| ";
    return out;
}

} // namespace

TEST(HiddenCalls, WhatOpaquePicturesHideIsLeftOut) {
    const SDL_Rect all{0, 0, kW, kH}, left{-20, -20, 230, kH + 40}, right{190, -20, 230, kH + 40};
    using S = PaintCommand::Step;
    struct Case {
        const char* what;
        std::vector<PaintCommand> frame;
        std::string left;
    };
    const std::vector<Case> cases = {
        {"under a full-screen background", {quad(1, {50, 50, 40, 40}, true), quad(2, all, true)}, "2 "},
        {"under a closed curtain's two halves",
         {quad(1, all, true), quad(2, {150, 300, 100, 100}, false), quad(3, left, true), quad(4, right, true)},
         "3 4 "},
        {"showing past the curtain's edge",
         {quad(1, {150, 300, 100, 100}, false), quad(3, {0, 0, 210, 500}, true)},
         "1 3 "},
        {"under a see-through picture", {quad(1, {50, 50, 40, 40}, true), quad(2, all, false)}, "1 2 "},
        {"drawn over the opaque one", {quad(2, all, true), quad(1, {50, 50, 40, 40}, false)}, "2 1 "},
        {"a mask wholly under the curtain",
         {quad(1, {10, 10, 20, 20}, false), step(S::maskShape), quad(5, {100, 100, 80, 80}, false),
          step(S::maskContent), quad(6, {90, 90, 100, 100}, true), step(S::maskEnd), quad(3, left, true),
          quad(4, right, true)},
         "3 4 "},
        {"a mask showing in part",
         {step(S::maskShape), quad(5, {100, 100, 300, 80}, false), step(S::maskContent),
          quad(6, {90, 90, 100, 100}, false), step(S::maskEnd), quad(3, left, true)},
         "| 5 | 6 | 3 "},
        {"wholly off screen", {quad(1, {5000, 10, 40, 40}, false), quad(2, {10, 10, 40, 40}, false)}, "2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PaintCommand> frame = c.frame;
        leaveOutHidden(frame, kW, kH);
        EXPECT_EQ(ids(frame), c.left);
    }
}

// A picture shown in part between opaque ones is cut to what shows, a
// couple of pixels past it, on its texels' edges, with its texture
// coordinates following: the same pixels where it shows, fewer filled.
TEST(HiddenCalls, APictureShownInPartIsCutToWhatShows) {
    const SDL_Rect left{-20, -20, 170, kH + 40}, right{250, -20, 170, kH + 40};
    // Opaque halves of a curtain opening on a 400 x 800 picture of 100 x 200
    // texels (4 pixels a texel).
    std::vector<PaintCommand> frame{quad(1, {0, 0, kW, kH}, false), quad(3, left, true), quad(4, right, true)};
    leaveOutHidden(frame, kW, kH);
    ASSERT_EQ(ids(frame), "1 3 4 ");
    const std::vector<SDL_Vertex>& v = frame[0].vertices;
    // What shows: x from 149 to 251 (the halves' solid parts stop a pixel in).
    float x0 = 1e9f, x1 = -1e9f;
    for (const SDL_Vertex& k : v) {
        x0 = std::min(x0, k.position.x);
        x1 = std::max(x1, k.position.x);
        // Texture coordinates still follow the screen, 1/400 a pixel.
        EXPECT_FLOAT_EQ(k.tex_coord.x, k.position.x / kW);
        EXPECT_FLOAT_EQ(k.tex_coord.y, k.position.y / kH);
    }
    EXPECT_LE(x0, 147.0f);
    EXPECT_GE(x1, 253.0f);
    EXPECT_LT(x1 - x0, 0.4f * kW);

    // On texel edges of a picture with texels: no part-texel at the cut.
    Texture picture(100, 200);
    std::vector<PaintCommand> textured{quad(1, {0, 0, kW, kH}, false), quad(3, left, true), quad(4, right, true)};
    textured[0].picture = &picture;
    leaveOutHidden(textured, kW, kH);
    for (const SDL_Vertex& k : textured[0].vertices) {
        const float texel = k.tex_coord.x * 100;
        EXPECT_NEAR(texel, std::round(texel), 1e-3f) << k.position.x;
    }

    // Cut only when it saves a good share, and never a turned picture.
    std::vector<PaintCommand> little{quad(1, {0, 0, kW, kH}, false), quad(3, {-20, -20, 40, kH + 40}, true)};
    leaveOutHidden(little, kW, kH);
    EXPECT_EQ(little[0].vertices[0].position.x, 0.0f);
    PaintCommand turned = quad(1, {0, 0, kW, kH}, false);
    std::swap(turned.vertices[0].position, turned.vertices[1].position); // not an axis-aligned quad any more
    std::vector<PaintCommand> withTurned{turned, quad(3, left, true), quad(4, right, true)};
    const auto before = withTurned[0].vertices;
    leaveOutHidden(withTurned, kW, kH);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(withTurned[0].vertices[i].position.x, before[i].position.x);
}
