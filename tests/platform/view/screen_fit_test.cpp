// How the view fits screens of other shapes: 9:16 is the design, wider
// screens show more width, taller ones more height (never less width), and
// a covering background fills whatever the canvas became.
#include "platform/core/engine.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/canvas.hpp"
#include "platform/view/cover_fitter.hpp"
#include "platform/view/screen.hpp"
#include "platform/view/view_classes.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Fitted {
    float halfHeight;
    Vec2 canvas, background, topRightWorld;
};

Fitted fit(int width, int height) {
    registerViewClasses();
    Engine engine;
    installView(engine, width, height);
    auto cam = std::make_unique<SceneObject>("Main Camera");
    cam->tag = "MainCamera";
    Camera& camera = cam->add<Camera>();
    engine.addRoot(std::move(cam));
    auto canvas = std::make_unique<SceneObject>("Canvas");
    canvas->rect = RectLayout{};
    canvas->add<Canvas>();
    SceneObject* bg = canvas->createChild("Background");
    bg->rect = RectLayout{};
    bg->rect->sizeDelta = {1440, 1920};
    bg->add<CoverFitter>();
    SceneObject* root = engine.addRoot(std::move(canvas));
    engine.step(1.0f / 60);
    return {camera.halfHeight(), root->rectSize(), bg->rectSize(),
            camera.screenToWorld({static_cast<float>(width), 0})};
}

TEST(ScreenFit, NarrowScreensSeeMoreHeightAndKeepTheDesignWidth) {
    struct Case {
        int w, h;
        float halfHeight;
        Vec2 canvas, background;
    };
    const Case cases[] = {
        {1080, 1920, 5, {1080, 1920}, {1440, 1920}},     // the design
        {540, 960, 5, {1080, 1920}, {1440, 1920}},       // the same shape, smaller
        {1536, 2048, 5, {1440, 1920}, {1440, 1920}},     // 3:4: more width
        {1080, 2400, 6.25f, {1080, 2400}, {1800, 2400}}, // 20:9: more height, same width
    };
    for (const Case& c : cases) {
        Fitted f = fit(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(f.halfHeight, c.halfHeight, 1e-4f);
        EXPECT_NEAR(f.canvas.x, c.canvas.x, 0.5f);
        EXPECT_NEAR(f.canvas.y, c.canvas.y, 0.5f);
        EXPECT_NEAR(f.background.x, c.background.x, 0.5f);
        EXPECT_NEAR(f.background.y, c.background.y, 0.5f);
        // The screen's corner is the canvas's corner: 192 design pixels a unit.
        EXPECT_NEAR(f.topRightWorld.x, c.canvas.x / 2 / 192, 1e-3f);
        EXPECT_NEAR(f.topRightWorld.y, c.canvas.y / 2 / 192, 1e-3f);
    }
}

} // namespace
