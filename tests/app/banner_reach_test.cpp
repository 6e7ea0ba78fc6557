// The controls-under-the-banner finder on a scene built here: what it lists
// depends on the screen's shape, because the banner's share of the canvas
// does.
#include "support/banner_reach.hpp"

#include "app/overlay_layout.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/button.hpp"
#include "platform/input/input_classes.hpp"
#include "platform/input/scroll_view.hpp"
#include "platform/input/slider.hpp"
#include "platform/view/camera.hpp"
#include "platform/view/canvas.hpp"
#include "platform/view/graphic.hpp"
#include "platform/view/screen.hpp"
#include "platform/view/view_classes.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace platform;
using pizza_test::controlsUnderBanner;
using pizza_test::CoveredControl;

namespace {

// A canvas with boxes anchored to its bottom (or top) edge, `lift` design
// pixels in from it, 300 x 100 each.
class BannerScene {
public:
    BannerScene(int width, int height) {
        installView(engine, width, height);
        installInput(engine);
        auto cam = std::make_unique<SceneObject>("Main Camera");
        cam->tag = "MainCamera";
        cam->add<Camera>();
        engine.addRoot(std::move(cam));
        auto c = std::make_unique<SceneObject>("Canvas");
        c->rect = RectLayout{};
        c->add<Canvas>();
        canvas = engine.addRoot(std::move(c));
    }
    template <class Control>
    SceneObject* add(const std::string& name, float lift, bool atTop = false) {
        SceneObject* o = canvas->createChild(name);
        o->rect = RectLayout{};
        const float edge = atTop ? 1.0f : 0.0f;
        o->rect->anchorMin = o->rect->anchorMax = o->rect->pivot = {0.5f, edge};
        o->rect->anchoredPosition = {0, atTop ? -lift : lift};
        o->rect->sizeDelta = {300, 100};
        o->add<Graphic>();
        if constexpr (!std::is_same_v<Control, Graphic>) o->add<Control>();
        return o;
    }
    void frame() { engine.step(1.0f / 60); }

    Engine engine;
    SceneObject* canvas = nullptr;
};

std::map<std::string, CoveredControl> byName(const std::vector<CoveredControl>& found) {
    std::map<std::string, CoveredControl> out;
    for (const CoveredControl& c : found)
        out[c.path.substr(c.path.rfind('/') + 1)] = c;
    return out;
}

TEST(BannerReach, ListsTheControlsTheBannerCoversOnEachShape) {
    Log::setEnabled(false);
    struct Case {
        int width, height;
        float bottomX;      // design x of the low button's left edge
        bool raisedCovered; // 170 px up: under the banner only where it is taller
    };
    // The banner is 153.6 design pixels tall on 9:16 and wider, 192 on 9:20.
    const Case cases[] = {{1080, 1920, 390, false}, {1080, 2400, 390, true}, {1536, 2048, 570, false}};
    for (const Case& c : cases) {
        BannerScene scene(c.width, c.height);
        scene.add<Button>("Low", 20);
        scene.add<Button>("Raised", 170);
        scene.add<Button>("Top", 20, true);
        scene.add<Graphic>("Picture", 0);      // no control: not listed
        scene.add<ScrollView>("Scroller", 60); // a drag handler
        scene.add<Slider>("Closed", 10)->setActive(false);
        scene.frame();

        auto found = byName(controlsUnderBanner(scene.engine));
        const std::string shape = std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_TRUE(found.count("Low")) << shape << "\n"
                                        << pizza_test::describe(controlsUnderBanner(scene.engine));
        EXPECT_EQ(found["Low"].control, "Button");
        EXPECT_TRUE(found["Low"].active);
        EXPECT_NEAR(found["Low"].rect.x, c.bottomX, 0.5f) << shape;
        EXPECT_NEAR(found["Low"].rect.y, 20, 0.5f) << shape;
        EXPECT_NEAR(found["Low"].rect.w, 300, 0.5f) << shape;
        EXPECT_NEAR(found["Low"].rect.h, 100, 0.5f) << shape;
        EXPECT_EQ(found.count("Raised"), c.raisedCovered ? 1u : 0u) << shape;
        EXPECT_FALSE(found.count("Top")) << shape;
        EXPECT_FALSE(found.count("Picture")) << shape;
        ASSERT_TRUE(found.count("Scroller")) << shape;
        EXPECT_EQ(found["Scroller"].control, "ScrollView");
        ASSERT_TRUE(found.count("Closed")) << shape;
        EXPECT_EQ(found["Closed"].control, "Slider");
        EXPECT_FALSE(found["Closed"].active);
    }
    Log::setEnabled(true);
}

// The banner's design rectangle assumes the canvas the engine lays out.
TEST(BannerReach, TheDesignCanvasIsTheOneTheEngineLaysOut) {
    Log::setEnabled(false);
    const std::pair<int, int> shapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}, {540, 960}, {2400, 1080}};
    for (auto [w, h] : shapes) {
        BannerScene scene(w, h);
        scene.frame();
        const Vec2 laid = scene.canvas->rectSize();
        const Vec2 computed = app::designCanvasSize(Screen{w, h});
        EXPECT_NEAR(laid.x, computed.x, 0.01f) << w << "x" << h;
        EXPECT_NEAR(laid.y, computed.y, 0.01f) << w << "x" << h;
    }
    Log::setEnabled(true);
}

} // namespace
