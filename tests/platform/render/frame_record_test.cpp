// A recorded frame holds what the renderer drew, in order and in screen
// pixels: pictures, texts and the steps of masks, and nothing it left out.
#include "platform/render/frame_record.hpp"

#include "platform/render/image.hpp"
#include "platform/render/mask.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/text.hpp"
#include "platform/render/texture.hpp"
#include "render_test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using namespace render_test;

namespace {

using Step = FrameRecord::Step;

std::vector<Step> stepsOf(const FrameRecord& r) {
    std::vector<Step> out;
    for (const auto& e : r.entries)
        out.push_back(e.step);
    return out;
}

SDL_FRect boundsOf(const FrameRecord::Entry& e) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& v : e.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class FrameRecording : public ::testing::Test {
protected:
    void SetUp() override {
        savePng(art.path() / "circle.png", disc(64));
        auto& pictures = *scene.engine.service<PictureLibrary>();
        // 200 x 100 design pixels at the centre: 50 x 25 screen pixels.
        scene.ui("Plain", {200, 100})->add<Image>().color = {1, 0, 0, 1};
        scene.ui("Clear", {200, 100}, {0, 300})->add<Image>().color = {1, 1, 1, 0};
        scene.ui("Parked", {1080, 1920}, {0, 6000})->add<Image>();
        SceneObject* masked = scene.ui("Round", {400, 400}, {0, -400});
        masked->add<Image>().sprite = pictures.sprite("circle");
        masked->add<Mask>().showMaskGraphic = false;
        scene.ui("Inside", {600, 200}, {}, masked)->add<Image>().sprite = pictures.sprite("circle");
        SceneObject* off = scene.ui("OffMask", {300, 300}, {3000, 0});
        off->add<Image>().sprite = pictures.sprite("circle");
        off->add<Mask>();
        scene.ui("OffChild", {300, 300}, {}, off)->add<Image>();
        auto& label = scene.ui("Label", {600, 200}, {0, 600})->add<Text>();
        label.text = "Pizza";
        label.fontSize = 80;
    }
    TempDir art;
    Scene scene{art.path()};
};

} // namespace

TEST_F(FrameRecording, HoldsWhatWasDrawnInOrder) {
    FrameRecord record;
    recordFrames(*scene.render.renderer, &record);
    scene.frame();

    // The clear and the parked pictures were not drawn; a mask whose shape
    // lies off the screen draws no children.
    const std::vector<Step> want{Step::triangles,   Step::maskShape, Step::triangles, Step::maskContent,
                                 Step::triangles,   Step::maskEnd,   Step::maskShape, Step::triangles,
                                 Step::maskContent, Step::maskEnd,   Step::triangles};
    ASSERT_EQ(stepsOf(record), want);
    EXPECT_EQ(record.masks(), 2);

    const auto& plain = record.entries[0];
    EXPECT_EQ(plain.texture, nullptr);
    const SDL_FRect box = boundsOf(plain);
    EXPECT_NEAR(box.x, 110, 1e-3);
    EXPECT_NEAR(box.y, 227.5f, 1e-3);
    EXPECT_NEAR(box.w, 50, 1e-3);
    EXPECT_NEAR(box.h, 25, 1e-3);
    EXPECT_EQ(plain.vertices[0].color.r, 255);
    EXPECT_EQ(plain.vertices[0].color.g, 0);

    // The mask's shape and its child sample the same picture, listed once;
    // the text's picture is one made in code.
    const Texture* circle = record.entries[2].texture;
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->name(), "circle");
    EXPECT_EQ(record.entries[4].texture, circle);
    const Texture* text = record.entries.back().texture;
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->name().empty());
    EXPECT_EQ(record.pictures(), (std::vector<const Texture*>{circle, text}));
    EXPECT_GT(text->pixels().width, 0); // its pixels can be drawn again elsewhere

    // Covered: the plain rectangle, the round mask's 100 x 100 box and its
    // 150 x 50 child, the off-screen shape (75 x 75), and the text.
    const double withoutText = 50.0 * 25 + 100.0 * 100 + 150.0 * 50 + 75.0 * 75;
    EXPECT_GT(record.coveredPixels(), withoutText);
}

TEST_F(FrameRecording, StopsWhenToldAndAddsAFrameAtATime) {
    FrameRecord record;
    recordFrames(*scene.render.renderer, &record);
    scene.frame();
    const std::size_t one = record.entries.size();
    scene.frame();
    EXPECT_EQ(record.entries.size(), 2 * one);
    recordFrames(*scene.render.renderer, nullptr);
    scene.frame();
    EXPECT_EQ(record.entries.size(), 2 * one);
}
