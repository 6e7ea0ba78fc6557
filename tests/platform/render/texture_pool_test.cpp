// Textures let go and taken again: the same kind comes back instead of a
// new one, a bigger one serves a mask layer only within reason, and what
// nobody took goes at the second scene change after it was let go.
#include "platform/render/texture_pool.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace platform;

namespace {

struct SoftwareRenderer {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareRenderer() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

constexpr Uint32 kRgba = SDL_PIXELFORMAT_RGBA32;
constexpr Uint32 kArgb = SDL_PIXELFORMAT_ARGB8888;

} // namespace

TEST(TexturePool, GivesBackTheSameKindAndOnlyThat) {
    SoftwareRenderer sdl;
    ASSERT_NE(sdl.renderer, nullptr);
    TexturePool pool(sdl.renderer);
    SDL_Texture* picture = pool.take(kRgba, SDL_TEXTUREACCESS_STATIC, 40, 30);
    ASSERT_NE(picture, nullptr);
    SDL_SetTextureAlphaMod(picture, 7);
    pool.give(picture);
    EXPECT_EQ(pool.bytes(), 40u * 30u * 4u);

    // Another size, format or access is a new texture; the one waiting stays.
    for (auto [format, access, w, h] : {std::tuple{kRgba, int{SDL_TEXTUREACCESS_STATIC}, 40, 31},
                                        std::tuple{kArgb, int{SDL_TEXTUREACCESS_STATIC}, 40, 30},
                                        std::tuple{kRgba, int{SDL_TEXTUREACCESS_TARGET}, 40, 30}}) {
        SDL_Texture* other = pool.take(format, access, w, h);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, picture);
        SDL_DestroyTexture(other);
    }
    EXPECT_EQ(pool.size(), 1u);
    SDL_Texture* again = pool.take(kRgba, SDL_TEXTUREACCESS_STATIC, 40, 30);
    EXPECT_EQ(again, picture);
    EXPECT_EQ(pool.size(), 0u);
    Uint8 alpha = 0;
    SDL_GetTextureAlphaMod(again, &alpha);
    EXPECT_EQ(alpha, 255); // taken plain
    SDL_DestroyTexture(again);
    pool.give(nullptr);
    EXPECT_EQ(pool.size(), 0u);
}

TEST(TexturePool, ALayerTakesTheSmallestThatHoldsItWithinHalfAgainItsArea) {
    SoftwareRenderer sdl;
    TexturePool pool(sdl.renderer);
    SDL_Texture* large = pool.take(kArgb, SDL_TEXTUREACCESS_TARGET, 64, 64);
    SDL_Texture* fits = pool.take(kArgb, SDL_TEXTUREACCESS_TARGET, 52, 52);
    SDL_Texture* narrow = pool.take(kArgb, SDL_TEXTUREACCESS_TARGET, 40, 64);
    pool.give(large);
    pool.give(fits);
    pool.give(narrow);

    EXPECT_EQ(pool.take(kArgb, SDL_TEXTUREACCESS_TARGET, 48, 48, true), fits);
    // 64 x 64 is more than half again 48 x 48: a new one.
    SDL_Texture* fresh = pool.take(kArgb, SDL_TEXTUREACCESS_TARGET, 48, 48, true);
    EXPECT_NE(fresh, large);
    EXPECT_NE(fresh, narrow);
    EXPECT_EQ(pool.take(kArgb, SDL_TEXTUREACCESS_TARGET, 56, 56, true), large);
    EXPECT_EQ(pool.size(), 1u);
    for (SDL_Texture* t : {fits, fresh, large})
        SDL_DestroyTexture(t);
}

TEST(TexturePool, WhatNobodyTookGoesAtTheSecondTrimAndTheOldestPastTheCap) {
    SoftwareRenderer sdl;
    TexturePool pool(sdl.renderer);
    SDL_Texture* early = pool.take(kRgba, SDL_TEXTUREACCESS_STATIC, 8, 8);
    pool.give(early);
    pool.trim(); // survives the change it was let go before
    EXPECT_EQ(pool.size(), 1u);
    SDL_Texture* late = pool.take(kRgba, SDL_TEXTUREACCESS_STATIC, 9, 9);
    pool.give(late);
    pool.trim();
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool.take(kRgba, SDL_TEXTUREACCESS_STATIC, 9, 9), late);
    SDL_DestroyTexture(late);

    // Past its cap the oldest go; one larger than the cap is not kept at all.
    const int side = 1024; // 4 MB each
    std::vector<SDL_Texture*> made;
    for (std::size_t i = 0; i < TexturePool::kMostBytes / (std::size_t{4} << 20) + 2; ++i)
        made.push_back(pool.take(kRgba, SDL_TEXTUREACCESS_STATIC, side, side));
    for (SDL_Texture* t : made)
        pool.give(t);
    EXPECT_LE(pool.bytes(), TexturePool::kMostBytes);
    EXPECT_EQ(pool.size(), TexturePool::kMostBytes / (std::size_t{4} << 20));
    SDL_Texture* newest = pool.take(kRgba, SDL_TEXTUREACCESS_STATIC, side, side);
    EXPECT_NE(newest, made[0]); // the two oldest went
    EXPECT_NE(newest, made[1]);
    SDL_DestroyTexture(newest);
    SDL_Texture* huge = pool.take(kRgba, SDL_TEXTUREACCESS_STATIC, 4096, 4096);
    const std::size_t before = pool.size();
    pool.give(huge);
    EXPECT_EQ(pool.size(), before);
}
