// The star shapes' pictures have as many points as their names say: "star"
// five, "heptagram" (a six-pointed star, as the order calls it) six. Every
// picture of a shape agrees: the button, the rolled dough's shape and mask,
// and the two baked looks. Points are counted as the runs of the shape's
// pixels on a circle through its arms.
#include "platform/base/pixels.hpp"
#include "platform/render/picture_library.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using platform::PixelImage;

// Which pixels are the shape's: opaque ones, or on a button (a picture on a
// round plate) the dough's warm fill.
enum class Shape { opaque, warmFill };

bool inShape(const PixelImage& px, int x, int y, Shape kind) {
    if (x < 0 || y < 0 || x >= px.width || y >= px.height) return false;
    const std::uint8_t* p = &px.rgba[(static_cast<std::size_t>(y) * px.width + x) * 4];
    if (kind == Shape::opaque) return p[3] > 128;
    return p[3] > 128 && p[0] > p[2] + 40 && p[1] > 150;
}

int pointsOf(const PixelImage& px, Shape kind) {
    double cx = 0, cy = 0, n = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (inShape(px, x, y, kind)) {
                cx += x;
                cy += y;
                n += 1;
            }
    if (n == 0) return 0;
    cx /= n;
    cy /= n;
    double reach = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (inShape(px, x, y, kind)) reach = std::max(reach, std::hypot(x - cx, y - cy));
    // Well outside the inner corners of any of these stars, inside the tips.
    const double r = reach * 0.8;
    const int samples = 1440;
    auto at = [&](int i) {
        const double a = 2 * M_PI * i / samples;
        return inShape(px, static_cast<int>(std::lround(cx + r * std::cos(a))),
                       static_cast<int>(std::lround(cy + r * std::sin(a))), kind);
    };
    int runs = 0;
    for (int i = 0; i < samples; ++i)
        runs += at(i) && !at((i + samples - 1) % samples);
    return runs;
}

TEST(ShapePictures, StarsHaveThePointsTheirNamesSay) {
    struct Case {
        const char* shape;
        int points;
    };
    const char* looks[] = {"shape_%s", "mask_%s", "shape_%s_baked", "shape_%s_well_baked", "shape_%s_icon"};
    for (const Case& c : {Case{"star", 5}, Case{"heptagram", 6}}) {
        for (const char* look : looks) {
            char name[64];
            std::snprintf(name, sizeof name, look, c.shape);
            SCOPED_TRACE(name);
            const auto file =
                std::filesystem::path(PIZZA_BINARY_DIR) / "data/art" / (std::string(name) + ".png");
            const PixelImage px = platform::readPictureFile(file);
            ASSERT_FALSE(px.empty());
            const Shape kind = std::string(name).ends_with("_icon") ? Shape::warmFill : Shape::opaque;
            EXPECT_EQ(pointsOf(px, kind), c.points);
        }
    }
}

} // namespace
