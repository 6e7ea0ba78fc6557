// The sauce brush on plain pixel buffers: a disc cut off at the buffer's
// edges without wrapping, the opaque-black centre that refuses a disc, the
// pattern tiled with its axes exchanged, and discs every ninth pixel along
// a joined line.
#include "stations/paint/pattern_brush.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using game::PatternBrush;
using platform::PixelImage;
using platform::PixelRect;

using Rgba = std::array<std::uint8_t, 4>;

PixelImage filled(int w, int h, Rgba c) {
    PixelImage img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        for (std::size_t k = 0; k < 4; ++k)
            img.rgba[i + k] = c[k];
    return img;
}

Rgba at(const PixelImage& img, int x, int y) {
    const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void set(PixelImage& img, int x, int y, Rgba c) {
    std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
    for (std::size_t k = 0; k < 4; ++k)
        p[k] = c[k];
}

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kSauce{220, 40, 30, 255};

PatternBrush sauceBrush() {
    PatternBrush b;
    b.size = 16;
    b.setPattern(filled(8, 8, kSauce));
    return b;
}

TEST(SauceDisc, IsCutOffAtTheBuffersEdgesAndNeverWrapsRound) {
    struct Case {
        int x, y;
        PixelRect changed;
    };
    // 64 x 48: every offset closer than 16 inside the buffer, nothing else.
    for (const Case& c :
         {Case{32, 24, {17, 9, 31, 31}}, Case{0, 0, {0, 0, 16, 16}}, Case{63, 47, {48, 32, 16, 16}},
          Case{-5, 10, {0, 0, 11, 26}}, Case{70, 60, {61, 46, 3, 2}}, Case{90, 80, {}}}) {
        SCOPED_TRACE(testing::Message() << "centre " << c.x << "," << c.y);
        PixelImage canvas = filled(64, 48, kClear);
        EXPECT_EQ(sauceBrush().disc(canvas, c.x, c.y), c.changed);
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                const int dx = x - c.x, dy = y - c.y;
                const bool inside = dx * dx + dy * dy < 16 * 16;
                ASSERT_EQ(at(canvas, x, y) == kSauce, inside) << "pixel " << x << "," << y;
            }
    }
}

TEST(SauceDisc, AnOpaqueBlackCentreRefusesItOtherwiseEverythingIsCovered) {
    struct Case {
        Rgba centre;
        bool stamped;
    };
    for (const Case& c : {Case{{0, 0, 0, 255}, false}, Case{{0, 0, 0, 1}, false}, Case{{0, 0, 0, 0}, true},
                          Case{{0, 0, 1, 255}, true}, Case{{91, 58, 41, 255}, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.centre[0]) << "," << int(c.centre[1]) << ","
                                        << int(c.centre[2]) << "," << int(c.centre[3]));
        PixelImage canvas = filled(40, 40, kClear);
        set(canvas, 20, 20, c.centre);
        set(canvas, 21, 20, {0, 0, 0, 255}); // black beside the centre is painted over
        const PixelRect r = sauceBrush().disc(canvas, 20, 20);
        EXPECT_EQ(!r.empty(), c.stamped);
        EXPECT_EQ(at(canvas, 21, 20) == kSauce, c.stamped);
        EXPECT_EQ(at(canvas, 20, 20) == kSauce, c.stamped);
    }
}

TEST(SauceDisc, TilesThePatternWithItsAxesExchanged) {
    // A 4 x 4 pattern whose pixel (px, py) holds px and py: the buffer's
    // pixel (x, y) takes the pattern's (y mod 4, x mod 4).
    PatternBrush b;
    b.size = 16;
    PixelImage square = filled(4, 4, kClear);
    for (int py = 0; py < 4; ++py)
        for (int px = 0; px < 4; ++px)
            set(square, px, py, {static_cast<std::uint8_t>(px), static_cast<std::uint8_t>(py), 9, 255});
    b.setPattern(square);
    PixelImage canvas = filled(40, 40, kClear);
    b.disc(canvas, 20, 20);
    for (auto [x, y] : {std::pair{20, 20}, {13, 22}, {25, 11}, {30, 27}}) {
        const Rgba got = at(canvas, x, y);
        EXPECT_EQ(got[0], y % 4) << x << "," << y;
        EXPECT_EQ(got[1], x % 4) << x << "," << y;
    }
    // A pattern shorter than it is wide wraps round its bytes.
    PixelImage flat = filled(4, 2, kClear);
    for (int i = 0; i < 8; ++i)
        set(flat, i % 4, i / 4, {static_cast<std::uint8_t>(i), 0, 0, 255});
    b.setPattern(flat);
    b.disc(canvas, 20, 20);
    // (21, 22): ((22 mod 4) + (21 mod 4) * 4) = 6 of 8 pixels.
    EXPECT_EQ(at(canvas, 21, 22)[0], 6);
    // (23, 21): (1 + 3 * 4) = 13, which wraps to 5.
    EXPECT_EQ(at(canvas, 23, 21)[0], 5);
}

TEST(SauceLine, PutsADiscOnEveryNinthPixelAndLeavesTheEndsToTheirFrames) {
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> discs;
    };
    const std::vector<Case> cases = {
        {10, 20, 60, 20, {{19, 20}, {28, 20}, {37, 20}, {46, 20}, {55, 20}}},
        {60, 20, 10, 20, {{51, 20}, {42, 20}, {33, 20}, {24, 20}, {15, 20}}},
        {0, 0, 27, 27, {{9, 9}, {18, 18}, {27, 27}}},
        {5, 5, 5, 13, {}},
        {0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        std::vector<std::pair<int, int>> got;
        game::forEachDiscAlong(c.x0, c.y0, c.x1, c.y1, 16, [&](int x, int y) { got.emplace_back(x, y); });
        EXPECT_EQ(got, c.discs);
    }
    // 200 pixels joined: 22 discs, from the ninth pixel to the 198th.
    int n = 0, last = 0;
    game::forEachDiscAlong(100, 50, 300, 50, 16, [&](int x, int) {
        ++n;
        last = x;
    });
    EXPECT_EQ(n, 22);
    EXPECT_EQ(last, 298);
    // The line paints what its discs cover, and says so.
    PixelImage canvas = filled(320, 100, kClear);
    EXPECT_EQ(sauceBrush().line(canvas, 100, 50, 300, 50), (PixelRect{94, 35, 220, 31}));
    EXPECT_EQ(at(canvas, 93, 50), kClear);
    EXPECT_EQ(at(canvas, 94, 50), kSauce);
}

TEST(SauceLine, ReadsEachDiscsCentreAsTheDiscsBeforeItLeftIt) {
    // All opaque black: no disc may start, so none follows.
    PixelImage black = filled(80, 40, {0, 0, 0, 255});
    EXPECT_TRUE(sauceBrush().line(black, 10, 20, 60, 20).empty());
    EXPECT_EQ(at(black, 40, 20), (Rgba{0, 0, 0, 255}));
    // One bare pixel under the first disc: it paints over the next centre,
    // and so on down the line.
    set(black, 19, 20, kClear);
    EXPECT_EQ(sauceBrush().line(black, 10, 20, 60, 20), (PixelRect{4, 5, 67, 31}));
    EXPECT_EQ(at(black, 55, 20), kSauce);
    EXPECT_EQ(at(black, 70, 20), kSauce);
}

} // namespace
