// Masked drawing kept pixel for pixel: a scene of masks (a soft circle, a
// turned star-like shape, a mask inside a mask, one half off the screen, a
// plain rectangle, parked pictures far outside) is drawn and compared with
// the frame recorded in masked_frames/ when masks drew through two
// screen-sized layers. Set PIZZA_RECORD_FRAMES=1 to record them again.
// Later frames lay kept layers over again; they must draw the same.
#include "platform/render/image.hpp"
#include "platform/render/mask.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "render_test_support.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace render_test;

namespace {

const std::filesystem::path kFrames =
    std::filesystem::path(PIZZA_SOURCE_DIR) / "tests/platform/render/masked_frames";

void buildMasks(Scene& s) {
    auto& pictures = *s.engine.service<PictureLibrary>();
    SceneObject* a = s.ui("Soft", {360, 360}, {-220, 500});
    a->add<Image>().sprite = pictures.sprite("circle");
    a->add<Mask>().showMaskGraphic = false;
    s.ui("Green", {500, 300}, {60, 0}, a)->add<Image>().color = {0, 1, 0, 1};
    s.ui("Glaze", {200, 200}, {0, -100}, a)->add<Image>().color = {1, 0, 0, 0.5f};

    SceneObject* b = s.ui("Turned", {300, 300}, {240, 420});
    b->localRotation = 30;
    auto& shape = b->add<Image>();
    shape.sprite = pictures.sprite("circle");
    shape.color = {0, 0, 1, 1};
    b->add<Mask>().showMaskGraphic = true;
    s.ui("Stripe", {600, 80}, {}, b)->add<Image>().color = {1, 1, 0, 1};
    SceneObject* inner = s.ui("Inner", {200, 200}, {40, 40}, b);
    inner->add<Image>().sprite = pictures.sprite("circle");
    inner->add<Mask>().showMaskGraphic = false;
    s.ui("Inside", {400, 400}, {}, inner)->add<Image>().color = {1, 0, 1, 0.8f};

    SceneObject* c = s.ui("HalfOff", {400, 400}, {-500, -300});
    c->add<Image>().sprite = pictures.sprite("circle");
    c->add<Mask>().showMaskGraphic = false;
    s.ui("Orange", {600, 600}, {}, c)->add<Image>().color = {1, 0.5f, 0, 1};

    SceneObject* d = s.ui("Window", {300, 200}, {250, -400});
    d->add<Mask>().showMaskGraphic = false; // no picture: the rectangle clips
    SceneObject* moving = s.ui("Through", {500, 500}, {80, 60}, d);
    moving->add<Image>().sprite = pictures.sprite("circle");
    moving->get<Image>()->color = {0, 1, 1, 1};

    // Parked far off screen, as the curtain's parts wait between scenes.
    for (int i = 0; i < 3; ++i)
        s.ui("Parked" + std::to_string(i), {1080, 1920}, {0, 4000.0f + 2000 * i})->add<Image>().color = {
            1, 1, 1, 1};
    SceneObject* offMask = s.ui("OffMask", {300, 300}, {3000, 0});
    offMask->add<Image>().sprite = pictures.sprite("circle");
    offMask->add<Mask>();
    s.ui("OffChild", {300, 300}, {}, offMask)->add<Image>();
}

// Exactly the recorded frame, or records it.
void expectRecorded(const PixelImage& frame, const std::string& name) {
    const auto file = kFrames / (name + ".png");
    if (const char* rec = std::getenv("PIZZA_RECORD_FRAMES"); rec && std::string(rec) == "1") {
        savePng(file, frame);
        GTEST_SKIP() << "recorded " << file;
    }
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_TRUE(loaded) << "no recorded frame " << file;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(s->w, frame.width);
    ASSERT_EQ(s->h, frame.height);
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            for (int k = 0; k < 4; ++k)
                if (row[x * 4 + k] != frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4 + k]) {
                    if (differ++ == 0) firstX = x, firstY = y;
                    break;
                }
    }
    SDL_FreeSurface(s);
    EXPECT_EQ(differ, 0) << "pixels differ from " << file << ", the first at " << firstX << "," << firstY;
}

class MaskedFrame : public ::testing::Test {
protected:
    void SetUp() override { savePng(art.path() / "circle.png", disc(64)); }
    TempDir art;
};

} // namespace

TEST_F(MaskedFrame, SoftwareDrawsMasksAsRecorded) {
    Scene scene(art.path());
    buildMasks(scene);
    expectRecorded(scene.frame(), "software");
}

TEST_F(MaskedFrame, GlDrawsMasksAsRecorded) {
    SDL_Renderer* r = glRenderer();
    if (!r) GTEST_SKIP() << "no GL renderer: " << SDL_GetError();
    {
        Scene scene(art.path(), createRenderer(r, false));
        buildMasks(scene);
        PixelImage f = scene.frame();
        EXPECT_TRUE(scene.render.renderer->gpuMasks());
        expectRecorded(f, "gl");
    }
    SDL_DestroyRenderer(r);
}

// Frame after frame, a mask whose shape and content stay lays its kept layer
// over without drawing into it (no change of target; on a GPU from the third
// frame, once it was read back); whatever changes under
// a mask (a picture moved, recoloured, repainted, the mask's shape moved) is
// drawn again, as a scene drawn from nothing draws it.
void keptLayersDrawAsNew(const std::filesystem::path& art, const std::function<SDL_Renderer*()>& make,
                         bool gpu) {
    struct Change {
        const char* what;
        std::function<void(Scene&)> apply;
    };
    auto find = [](Scene& s, const std::string& path) { return s.engine.find(path); };
    const std::vector<Change> changes = {
        {"nothing", [](Scene&) {}},
        {"a picture under a mask moved",
         [&](Scene& s) { find(s, "Canvas/Soft/Green")->rect->anchoredPosition.x += 1.5f; }},
        {"a picture under a mask recoloured",
         [&](Scene& s) {
             find(s, "Canvas/Soft/Glaze")->get<Image>()->color = {0, 0, 1, 0.5f};
         }},
        {"a mask inside a mask changed",
         [&](Scene& s) {
             find(s, "Canvas/Turned/Inner/Inside")->get<Image>()->color = {1, 1, 1, 1};
         }},
        {"the mask's shape moved",
         [&](Scene& s) { find(s, "Canvas/HalfOff")->rect->anchoredPosition.y += 7; }},
        {"the shape's picture repainted",
         [&](Scene& s) {
             auto t = s.engine.service<PictureLibrary>()->sprite("circle")->texture();
             for (int x = 0; x < 64; ++x)
                 t->setPixel(x, 32, {1, 1, 1, 0});
             t->apply();
         }},
        {"a picture under a mask hidden", [&](Scene& s) { find(s, "Canvas/Soft/Green")->setActive(false); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        SDL_Renderer* r1 = make();
        SDL_Renderer* r2 = make();
        {
            Scene kept(art, r1 ? createRenderer(r1, false) : nullptr);
            buildMasks(kept);
            kept.frame();
            const int firstSwitches = kept.render.renderer->lastFrameCost().targetSwitches;
            expectRecorded(kept.frame(), gpu ? "gl" : "software");
            PixelImage second = kept.frame(); // on a GPU, from the layers read back
            expectRecorded(second, gpu ? "gl" : "software");
            if (gpu) {
                EXPECT_LT(kept.render.renderer->lastFrameCost().targetSwitches, firstSwitches)
                    << "the third frame drew its masks again";
            }
            c.apply(kept);
            PixelImage changed = kept.frame();
            EXPECT_EQ(changed.rgba, kept.frame().rgba) << "the changed frame, seen twice, differs";
            EXPECT_EQ(changed.rgba, kept.frame().rgba) << "the changed frame, kept, differs";

            // The changed scene drawn first, from nothing.
            Scene fresh(art, r2 ? createRenderer(r2, false) : nullptr);
            buildMasks(fresh);
            c.apply(fresh);
            EXPECT_EQ(changed.rgba, fresh.frame().rgba) << "drawn from kept layers, the frame differs";
        }
        if (r1) SDL_DestroyRenderer(r1);
        if (r2) SDL_DestroyRenderer(r2);
    }
}

TEST_F(MaskedFrame, SoftwareKeptLayersDrawAsNew) {
    keptLayersDrawAsNew(
        art.path(), [] { return nullptr; }, false);
}

TEST_F(MaskedFrame, GlKeptLayersDrawAsNew) {
    if (SDL_Renderer* r = glRenderer())
        SDL_DestroyRenderer(r);
    else
        GTEST_SKIP() << "no GL renderer: " << SDL_GetError();
    keptLayersDrawAsNew(art.path(), glRenderer, true);
}
