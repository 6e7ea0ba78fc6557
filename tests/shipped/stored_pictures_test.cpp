// The start-up pictures the build stores uncompressed: the stored file has
// the very pixels of the picture it was made from, and the shipped logo is
// such a file.
#include "platform/render/picture_library.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

std::uintmax_t sizeOf(const fs::path& f) {
    return fs::file_size(f);
}

TEST(StoredPictures, StoringKeepsEveryPixelIncludingAlpha) {
    // A random suffix keeps runs at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("pizza-stored-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // Odd width and more than one stored block's worth of rows.
    const int w = 301, h = 230;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are found by the surface's pitch, which may be larger than w * 4. RGBA32 means
            // the bytes lie in the order R, G, B, A on any machine.
            auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x * y);
            // The values wrap at 256, so alpha takes in fully transparent pixels that still have
            // colour: x = 2, y = 127 gives 2 + 254 = 256, stored as 0, with blue at 254.
            p[3] = static_cast<std::uint8_t>(x + 2 * y);
        }
    ASSERT_EQ(IMG_SavePNG(s, (dir / "in.png").c_str()), 0);
    SDL_FreeSurface(s);

    std::string cmd = std::string(PIZZA_BINARY_DIR) + "/png_store '" + (dir / "in.png").string() + "' '" +
                      (dir / "out.png").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Both files go through the same reader, so whatever it does to pixels applies to both sides
    // of the comparison.
    platform::PixelImage in = platform::readPictureFile(dir / "in.png");
    platform::PixelImage out = platform::readPictureFile(dir / "out.png");
    EXPECT_EQ(out.width, w);
    EXPECT_EQ(out.height, h);
    EXPECT_EQ(out.rgba, in.rgba);
    // The raw pixels alone take 301 * 230 * 4 = 276,920 bytes, and a PNG adds a filter byte per
    // row and its headers on top.
    EXPECT_GT(sizeOf(dir / "out.png"), static_cast<std::uintmax_t>(w) * h * 4) << "stored, not compressed";
    fs::remove_all(dir);
}

TEST(StoredPictures, TheShippedLogoIsStoredAndWhole) {
    fs::path logo = fs::path(PIZZA_BINARY_DIR) / "data/art/logo.png";
    platform::PixelImage px = platform::readPictureFile(logo);
    ASSERT_GT(px.width, 0);
    EXPECT_GE(sizeOf(logo), static_cast<std::uintmax_t>(px.width) * px.height * 4);
    int opaque = 0;
    // Starts at 3 and steps by 4 to visit the alpha bytes alone.
    for (std::size_t i = 3; i < px.rgba.size(); i += 4)
        opaque += px.rgba[i] == 255;
    // More than a quarter must be fully opaque: over 5,000 pixels for a picture of 200 x 100.
    EXPECT_GT(opaque, px.width * px.height / 4) << "the picture itself, not an empty frame";
}

} // namespace
