// A painted texture sends only its changed rectangle to the GPU: what lies
// outside the rectangle keeps the old picture until the whole is applied,
// and the rectangles of a few paintings in a row add up.
#include "platform/render/raw_image.hpp"
#include "platform/render/texture.hpp"
#include "render_test_support.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace render_test;

TEST(ChangedRectangles, AddUpSinceAVersionUntilAWholeApplyOrTooManyPaintings) {
    Texture tex(10, 10);
    const unsigned start = tex.version();
    tex.apply(PixelRect{1, 1, 2, 2});
    tex.apply(PixelRect{6, 5, 2, 3});
    EXPECT_EQ(tex.changedSince(start), (PixelRect{1, 1, 7, 7}));
    EXPECT_EQ(tex.changedSince(tex.version()), PixelRect{}) << "nothing since the last one";
    // Clipped to the picture.
    const unsigned before = tex.version();
    tex.apply(PixelRect{-4, 8, 6, 6});
    EXPECT_EQ(tex.changedSince(before), (PixelRect{0, 8, 2, 2}));
    tex.apply();
    EXPECT_EQ(tex.changedSince(start), std::nullopt) << "a whole apply in between";
    const unsigned later = tex.version();
    for (int i = 0; i < 8; ++i)
        tex.apply(PixelRect{i, 0, 1, 1});
    EXPECT_EQ(tex.changedSince(later), std::nullopt) << "older than what is remembered";
    EXPECT_EQ(tex.changedSince(0), std::nullopt) << "a copy that never had the picture";
}

class PartialUpload : public ::testing::Test {
protected:
    TempDir dir;
    Scene scene{dir.path()};
};

TEST_F(PartialUpload, OnlyTheChangedRectangleReachesTheScreen) {
    // Two texels side by side over 100 x 100 screen pixels: their centres
    // are at x 110 and 160.
    auto tex = Texture::fromPixels(solid(2, 2, {1, 0, 0, 1}));
    SceneObject* o = scene.ui("Raw", {400, 400});
    o->add<RawImage>().texture = tex;
    ASSERT_TRUE(near(at(scene.frame(), 160, 215), {255, 0, 0, 255}));

    tex->setPixel(0, 0, {0, 0, 1, 1});
    tex->setPixel(1, 0, {0, 1, 0, 1});
    tex->apply(PixelRect{0, 0, 1, 1});
    PixelImage shot = scene.frame();
    // Linear filtering lets the neighbour show a little at the texel's centre.
    EXPECT_TRUE(near(at(shot, 110, 215), {0, 0, 255, 255}, 8)) << show(at(shot, 110, 215));
    EXPECT_TRUE(near(at(shot, 160, 215), {255, 0, 0, 255}, 8))
        << "outside the rectangle: " << show(at(shot, 160, 215));

    tex->apply();
    shot = scene.frame();
    EXPECT_TRUE(near(at(shot, 160, 215), {0, 255, 0, 255}, 8)) << show(at(shot, 160, 215));
}
