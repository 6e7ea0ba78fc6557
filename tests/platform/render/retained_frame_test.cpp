// On a GPU a frame is drawn again only where it differs from the last one,
// into a kept frame laid on the screen. Whatever changes from one frame to
// the next, the screen must show exactly what a frame drawn whole shows;
// and a frame where little changed must fill far fewer pixels than a whole
// one.
#include "platform/render/image.hpp"
#include "platform/render/mask.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/text.hpp"
#include "platform/view/camera.hpp"
#include "render_test_support.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace render_test;

namespace {

// A screen-sized background shown at its own size, pictures over it, a
// text, and a mask, as a station's scene has. Drawn into a texture, SDL's
// GL renderer turns the picture upside down, and a pixel whose centre lies
// exactly on an edge may then fall on the edge's other side: the pictures
// here keep their edges off pixel centres (a quarter pixel off), so a kept
// frame and a whole one must agree to the bit.
void buildStation(Scene& s) {
    auto& pictures = *s.engine.service<PictureLibrary>();
    // 1080 x 1920 design pixels are the 270 x 480 screen: the picture's own size.
    s.ui("Background", {1080, 1920})->add<Image>().sprite = pictures.sprite("wall");
    s.ui("Bowl", {300, 200}, {-199, -299})->add<Image>().sprite = pictures.sprite("circle");
    s.ui("Glow", {220, 220}, {251, 501})->add<Image>().color = {1, 1, 0, 0.5f};
    auto& label = s.ui("Label", {800, 160}, {1, 761})->add<Text>();
    label.text = "Pizza";
    label.fontSize = 90;
    label.alignment = TextAnchor::middleCenter;
    SceneObject* pizza = s.ui("Pizza", {400, 400}, {1, 1});
    pizza->add<Image>().sprite = pictures.sprite("circle");
    pizza->add<Mask>().showMaskGraphic = false;
    s.ui("Sauce", {500, 500}, {}, pizza)->add<Image>().color = {0.8f, 0.1f, 0.1f, 1};
    s.ui("Cheese", {120, 120}, {60, 60}, pizza)->add<Image>().color = {1, 0.9f, 0.4f, 0.8f};
}

struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
};

} // namespace

TEST(RetainedFrame, EveryFrameShowsWhatAWholeFrameShows) {
    SDL_Renderer* r = glRenderer();
    if (!r) GTEST_SKIP() << "no GL renderer: " << SDL_GetError();
    {
        TempDir art;
        PixelImage wall = solid(Scene::kWidth, Scene::kHeight, {0.3f, 0.6f, 0.9f, 1});
        for (int y = 0; y < wall.height; ++y)
            for (int x = 0; x < wall.width; ++x)
                wall.rgba[(static_cast<std::size_t>(y) * wall.width + x) * 4] = static_cast<std::uint8_t>(x ^ y);
        savePng(art.path() / "wall.png", wall);
        savePng(art.path() / "circle.png", disc(64));
        Scene scene(art.path(), createRenderer(r, false));
        buildStation(scene);
        std::shared_ptr<Renderer> retained = scene.render.renderer;
        std::shared_ptr<Renderer> whole = createRenderer(r, false);
        retainFrames(*whole, false);

        auto find = [&](const std::string& path) { return scene.engine.find(path); };
        const std::vector<Change> changes = {
            {"nothing", [](Scene&) {}},
            {"a picture moved by part of a pixel", [&](Scene&) { find("Canvas/Bowl")->rect->anchoredPosition.x += 1.3f; }},
            {"a picture made see-through", [&](Scene&) { find("Canvas/Bowl")->get<Image>()->color.a = 0.4f; }},
            {"a picture hidden", [&](Scene&) { find("Canvas/Glow")->setActive(false); }},
            {"a picture shown again", [&](Scene&) { find("Canvas/Glow")->setActive(true); }},
            {"a picture added on top",
             [&](Scene& s) { s.ui("Hand", {200, 200}, {301, -599})->add<Image>().color = {0, 0, 0, 0.7f}; }},
            {"a text changed", [&](Scene&) { find("Canvas/Label")->get<Text>()->text = "Pizza!"; }},
            {"under the mask, a picture moved",
             [&](Scene&) { find("Canvas/Pizza/Cheese")->rect->anchoredPosition.y -= 9; }},
            {"the mask moved", [&](Scene&) { find("Canvas/Pizza")->rect->anchoredPosition.x += 4; }},
            {"the background moved by a pixel",
             [&](Scene&) { find("Canvas/Background")->rect->anchoredPosition.x += 4; }},
            {"the camera's background changed",
             [&](Scene&) { find("Main Camera")->get<Camera>()->background = {0.2f, 0, 0.2f, 1}; }},
            {"a picture turned", [&](Scene&) { find("Canvas/Bowl")->localRotation = 20; }},
            {"an opaque picture laid over all of it",
             [&](Scene& s) {
                 s.ui("Cover", {1080, 1920})->add<Image>().sprite =
                     s.engine.service<PictureLibrary>()->sprite("wall");
             }},
            {"and taken away", [&](Scene&) { find("Canvas/Cover")->setActive(false); }},
            {"an opaque picture over the left part, as a curtain's half",
             [&](Scene& s) {
                 s.ui("Half", {601, 1920}, {-239.5f, 0})->add<Image>().sprite =
                     s.engine.service<PictureLibrary>()->sprite("wall");
             }},
            {"and moved on by part of a pixel", [&](Scene&) { find("Canvas/Half")->rect->anchoredPosition.x -= 5.3f; }},
            {"and taken away too", [&](Scene&) { find("Canvas/Half")->setActive(false); }},
            {"a see-through picture laid over all of it",
             [&](Scene& s) { s.ui("Shade", {1080, 1920})->add<Image>().color = {0.1f, 0.1f, 0.3f, 0.25f}; }},
            {"under it a picture hidden, over it one added",
             [&](Scene& s) {
                 find("Canvas/Glow")->setActive(false);
                 s.ui("Sticker", {180, 180}, {-301, 601})->add<Image>().color = {0, 1, 0, 0.6f};
             }},
            {"under it a picture shown, over it one taken away",
             [&](Scene&) {
                 find("Canvas/Glow")->setActive(true);
                 find("Canvas/Sticker")->setActive(false);
             }},
            {"and the see-through one taken away", [&](Scene&) { find("Canvas/Shade")->setActive(false); }},
            {"a picture painted in part",
             [&](Scene& s) {
                 auto t = s.engine.service<PictureLibrary>()->sprite("wall")->texture();
                 for (int y = 200; y < 212; ++y)
                     for (int x = 40; x < 57; ++x)
                         t->setPixel(x, y, {1, 1, 1, 1});
                 t->apply(PixelRect{40, 200, 17, 12});
             }},
        };
        auto drawBoth = [&](const char* when) {
            scene.engine.step(1.0f / 60, false);
            retained->draw(scene.engine);
            const PixelImage kept = retained->readFrame();
            whole->draw(scene.engine);
            const PixelImage fresh = whole->readFrame();
            ASSERT_EQ(kept.rgba.size(), fresh.rgba.size());
            std::size_t differ = 0;
            for (std::size_t i = 0; i < kept.rgba.size(); ++i)
                differ += kept.rgba[i] != fresh.rgba[i];
            EXPECT_EQ(differ, 0u) << when;
        };
        drawBoth("the first frame");
        drawBoth("the second frame");
        for (const Change& c : changes) {
            SCOPED_TRACE(c.what);
            c.apply(scene);
            drawBoth("the changed frame");
            drawBoth("the frame after it");
        }

        // Little changed: the changed rectangle and the kept frame laid on
        // the screen, instead of every picture of the scene.
        find("Canvas/Glow")->rect->anchoredPosition.y += 4;
        drawBoth("a small change");
        const long long keptFill = retained->lastFrameCost().filledPixels;
        const long long wholeFill = whole->lastFrameCost().filledPixels;
        const long long screen = static_cast<long long>(Scene::kWidth) * Scene::kHeight;
        EXPECT_LT(keptFill, wholeFill);
        EXPECT_LT(keptFill, screen + 4 * 60 * 60) << keptFill << " pixels against " << wholeFill;
    }
    SDL_DestroyRenderer(r);
}
