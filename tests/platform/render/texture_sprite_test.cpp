// Textures and sprites: sprite geometry from rectangle, pivot and pixels per
// unit; copies that do not share pixels; pixel changes reaching the screen
// only once applied; textures outliving the renderer that drew them.
#include "platform/render/raw_image.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/texture.hpp"
#include "render_test_support.hpp"

#include <gtest/gtest.h>

#include <utility>

using namespace platform;
using namespace render_test;

// The size is the rectangle's, not the texture's, divided by pixels per unit: 64 x 32 pixels at 32
// per unit make 2 x 1. The pivot differs between cases and must not affect it.
TEST(Sprite, SizeInWorldUnitsIsRectangleOverPixelsPerUnit) {
    auto tex = Texture::create(256, 128);
    struct Case {
        Rect rect;
        Vec2 pivot;
        float ppu;
        Vec2 size;
    } cases[] = {
        {{0, 0, 256, 128}, {0.5f, 0.5f}, kDefaultPixelsPerUnit, {2.56f, 1.28f}},
        {{32, 16, 64, 32}, {0, 0}, 32, {2, 1}},
        {{0, 0, 10, 20}, {1, 1}, 100, {0.1f, 0.2f}},
    };
    for (auto& c : cases) {
        auto s = Sprite::create(tex, c.rect, c.pivot, c.ppu);
        EXPECT_EQ(s->textureRect(), c.rect);
        EXPECT_EQ(s->pivot(), c.pivot);
        EXPECT_FLOAT_EQ(s->size().x, c.size.x);
        EXPECT_FLOAT_EQ(s->size().y, c.size.y);
        EXPECT_EQ(s->texture(), tex);
    }
    // The shortcut takes the full texture, a central pivot and 100 pixels per unit.
    auto whole = Sprite::whole(tex);
    EXPECT_EQ(whole->textureRect(), (Rect{0, 0, 256, 128}));
    EXPECT_EQ(whole->pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(whole->pixelsPerUnit(), 100.0f);
}

// The first rectangle fits by its size but starts at 32 and ends at 96, past the 64 pixels of the
// texture. A scale of 0 has to be refused because the size is a division by it.
TEST(Sprite, RefusesRectanglesOutsideItsTextureAndBadScales) {
    auto tex = Texture::create(64, 64);
    EXPECT_THROW(Sprite::create(tex, {32, 0, 64, 64}), std::invalid_argument);
    EXPECT_THROW(Sprite::create(tex, {-1, 0, 10, 10}), std::invalid_argument);
    EXPECT_THROW(Sprite::create(tex, {0, 0, 64, 64}, {0.5f, 0.5f}, 0), std::invalid_argument);
    EXPECT_THROW(Sprite::create(nullptr, {0, 0, 1, 1}), std::invalid_argument);
}

// The pivot is the local origin. With pivot (0, 1) the 2 x 1 sprite spans x from 0 to 2 and y from
// -1 to 0, since y points up.
TEST(SpriteRenderer, PlacesTheSpriteByItsPivotInLocalUnits) {
    auto tex = Texture::create(200, 100);
    SceneObject o;
    auto& sr = o.add<SpriteRenderer>();
    sr.sprite = Sprite::create(tex, {0, 0, 200, 100}, {0, 1}, 100); // 2 x 1 units, pivot top-left
    Rect b = sr.mesh().bounds();
    EXPECT_EQ(b, (Rect{0, -1, 2, 1}));
    // Flipping mirrors about the pivot, not about the sprite's middle, so x from 0 to 2 becomes -2
    // to 0.
    sr.flipX = true;
    b = sr.mesh().bounds();
    EXPECT_EQ(b, (Rect{-2, -1, 2, 1}));
}

// Both textures are written after the copy, at different pixels, so sharing in either direction
// would show up in the other one.
TEST(Texture, CopyHasItsOwnPixels) {
    auto a = Texture::fromPixels(solid(4, 4, {1, 0, 0, 1}));
    a->setName("red");
    auto b = a->copy();
    b->setPixel(1, 1, {0, 0, 1, 1});
    a->setPixel(2, 2, {0, 1, 0, 1});
    EXPECT_EQ(a->getPixel(1, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->getPixel(1, 1), (Color{0, 0, 1, 1}));
    EXPECT_EQ(b->getPixel(2, 2), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->name(), "red");
    EXPECT_EQ(b->width(), 4);
}

TEST(Texture, PixelsReadBackAndEdgesClamp) {
    Texture t(3, 2);
    EXPECT_EQ(t.getPixel(0, 0), (Color{0, 0, 0, 0}));
    t.setPixel(2, 1, {1, 0.5f, 0, 1});
    Color c = t.getPixel(2, 1);
    // Channels are stored as bytes: 0.5 becomes 128 and reads back as 128 / 255, about 0.502,
    // hence the comparison with the stored level and not with 0.5.
    EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
    // Reads and writes outside the picture differ: a read at (9, 9) is clamped to (2, 1), while a
    // write is dropped.
    EXPECT_EQ(t.getPixel(9, 9), c);  // nearest edge pixel
    t.setPixel(-1, 0, {1, 1, 1, 1}); // ignored
    // This is the alpha of pixel (0, 0), where a clamped write to (-1, 0) would have landed and
    // left 255.
    EXPECT_EQ(t.pixels().rgba[3], 0);
}

class TextureOnScreen : public ::testing::Test {
protected:
    // Declared before the scene, whose constructor needs the path; members are destroyed in
    // reverse, so the folder outlasts the scene.
    TempDir dir;
    Scene scene{dir.path()};
};

TEST_F(TextureOnScreen, ChangedPixelsShowOnlyAfterApply) {
    auto tex = Texture::fromPixels(solid(2, 2, {1, 0, 0, 1}));
    // 400 design pixels are 100 on the screen, so the picture covers the centre (135, 240) with 50
    // pixels to spare on each side.
    SceneObject* o = scene.ui("Raw", {400, 400});
    o->add<RawImage>().texture = tex;
    EXPECT_TRUE(near(at(scene.frame(), 135, 240), {255, 0, 0, 255}));

    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            tex->setPixel(x, y, {0, 0, 1, 1});
    // A whole frame is drawn between the writes and apply(), so it would reveal changes that
    // reached the screen early.
    EXPECT_TRUE(near(at(scene.frame(), 135, 240), {255, 0, 0, 255})) << "not applied yet";
    tex->apply();
    EXPECT_TRUE(near(at(scene.frame(), 135, 240), {0, 0, 255, 255}));
}

TEST(TextureLifetime, OutlivesTheRendererThatDrewItAndDrawsInTheNext) {
    // Kept outside the loop so that the one texture meets two renderers: each round's scene is
    // destroyed at the end of its iteration, and the second round has to show the same green
    // through a new one.
    auto tex = Texture::fromPixels(solid(2, 2, {0, 1, 0, 1}));
    for (int round = 0; round < 2; ++round) {
        TempDir dir;
        Scene scene(dir.path());
        SceneObject* o = scene.ui("Raw", {400, 400});
        o->add<RawImage>().texture = tex;
        EXPECT_TRUE(near(at(scene.frame(), 135, 240), {0, 255, 0, 255})) << "round " << round;
    }
    EXPECT_EQ(tex->getPixel(0, 0), (Color{0, 1, 0, 1}));
}

TEST(DeferredTexture, DecodesOnFirstUseAloneOrTogether) {
    // Returns a decoder, not a picture, and hides the support function of the same name here. The
    // inner lambda captures by value because it runs after this call has returned.
    auto solid = [](int w, int h, std::uint8_t red) {
        return [=] {
            PixelImage px{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255)};
            for (std::size_t i = 0; i < px.rgba.size(); i += 4) px.rgba[i] = red;
            return px;
        };
    };
    int calls = 0;
    auto counted = Texture::deferred(2, 3, [&] {
        ++calls;
        return solid(2, 3, 10)();
    });
    // The size comes from the arguments to deferred(), so asking for it must not run the decoder.
    EXPECT_EQ(counted->width(), 2);
    EXPECT_EQ(counted->height(), 3);
    EXPECT_EQ(calls, 0);
    // The first pixel read decodes, and the later pixels() call reuses the result, so the count
    // stops at 1.
    EXPECT_NEAR(counted->getPixel(1, 2).r, 10 / 255.0f, 1e-6);
    counted->pixels();
    EXPECT_EQ(calls, 1);

    std::vector<std::shared_ptr<Texture>> many;
    std::vector<const Texture*> raw;
    for (int i = 0; i < 12; ++i) {
        // Each picture's red level is its index, so results handed to the wrong texture would be
        // noticed.
        many.push_back(Texture::deferred(4, 4, solid(4, 4, static_cast<std::uint8_t>(i))));
        raw.push_back(many.back().get());
    }
    raw.push_back(raw.front()); // the same picture twice is decoded once
    Texture::decodeTogether(raw);
    for (int i = 0; i < 12; ++i) {
        // Checked before getPixel(), which would itself decode a texture that had been left out
        // and so hide the omission.
        EXPECT_FALSE(many[static_cast<std::size_t>(i)]->decodePending());
        EXPECT_NEAR(many[static_cast<std::size_t>(i)]->getPixel(3, 3).r, i / 255.0f, 1e-6);
    }

    // A decode that fails or gives another size leaves a clear picture of the size promised.
    auto wrong = Texture::deferred(5, 5, solid(2, 2, 1));
    // The decoder delivers 2 x 2 for a promised 5 x 5, yet (4, 4) reads as transparent.
    EXPECT_EQ(wrong->getPixel(4, 4).a, 0.0f);
    auto failing = Texture::deferred(3, 3, []() -> PixelImage { throw std::runtime_error("broken file"); });
    // The decoder's exception does not reach the caller; the picture still has 3 x 3 x 4 = 36
    // bytes.
    EXPECT_EQ(failing->pixels().rgba.size(), 36u);
}

// The rows a decoded picture hides whatever lies under: the longest run
// with no see-through pixel, whatever the width and wherever the one
// see-through pixel of a row sits (either pixel of a word, a word's tail,
// past a stretch of words).
TEST(DeferredTexture, FindsTheLongestRunOfOpaqueRows) {
    struct Case {
        int w, h;
        // 254 is one level below opaque, so a test for nearly opaque pixels would miss it.
        std::vector<std::pair<int, int>> clear; // x, y with alpha 254
        PixelRect expected;
    };
    // In the 3 x 5 case the pixel in row 1 splits the rows into a run of one (row 0) and a run of
    // three (rows 2 to 4), so the answer starts at y = 2 with height 3.
    const std::vector<Case> cases = {
        {1, 1, {}, {0, 0, 1, 1}},
        {1, 1, {{0, 0}}, {}},
        {3, 5, {{2, 1}}, {0, 2, 3, 3}},         // odd width: the last pixel has no word
        {4, 6, {{0, 3}}, {0, 0, 4, 3}},         // the first pixel of a word
        {4, 6, {{1, 0}, {1, 5}}, {0, 1, 4, 4}}, // the second
        {97, 4, {{96, 2}}, {0, 0, 97, 2}},      // past whole stretches
        {130, 4, {{70, 0}, {129, 3}}, {0, 1, 130, 2}},
    };
    for (const Case& c : cases) {
        auto texture = Texture::deferred(c.w, c.h, [&] {
            PixelImage px{c.w, c.h, std::vector<std::uint8_t>(static_cast<std::size_t>(c.w) * c.h * 4, 255)};
            for (auto [x, y] : c.clear) px.rgba[(static_cast<std::size_t>(y) * c.w + x) * 4 + 3] = 254;
            return px;
        });
        // Runs the decoder before opaqueRows() is asked, and while the case it captured by
        // reference is still alive. The const view selects the const pixels().
        std::as_const(*texture).pixels();
        const PixelRect got = texture->opaqueRows();
        EXPECT_EQ(got.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(got.h, c.expected.h) << c.w << "x" << c.h;
        // With no opaque row only y and h are compared, both 0; otherwise the run must span the
        // full width from x = 0.
        if (c.expected.h > 0) {
            EXPECT_EQ(got.x, 0);
            EXPECT_EQ(got.w, c.w);
        }
    }
}
