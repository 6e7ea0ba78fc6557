// Calls hidden under opaque pictures drawn after them are left out: under
// one picture or two side by side (a closed curtain's halves), a whole mask
// so hidden; nothing that shows, even in part, and nothing under a picture
// that can be seen through.
#include "platform/render/hidden_calls.hpp"

#include <gtest/gtest.h>

#include <string>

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
