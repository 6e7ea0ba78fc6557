#include "stations/paint/pattern_brush.hpp"

#include <algorithm>
#include <cstring>

namespace game {

using platform::PixelImage;
using platform::PixelRect;

bool opaqueBlackAt(const PixelImage& canvas, int x, int y) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return false;
    const std::uint8_t* p = &canvas.rgba[(static_cast<std::size_t>(y) * canvas.width + x) * 4];
    return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0;
}

PixelRect PatternBrush::disc(PixelImage& canvas, int x, int y) const {
    if (!ready() || canvas.empty() || opaqueBlackAt(canvas, x, y)) return {};
    const int r = size, w = pattern.width;
    const std::size_t bytes = pattern.rgba.size();
    const std::uint8_t* src = pattern.rgba.data();
    std::uint8_t* dst = canvas.rgba.data();
    PixelRect changed;
    for (int dy = -r; dy < r; ++dy) {
        const int ty = y + dy;
        if (ty < 0 || ty >= canvas.height) continue;
        // The row's span of the disc, then the part of it inside the buffer.
        int half = 0;
        while (half < r && (half + 1) * (half + 1) + dy * dy < r * r)
            ++half;
        if (half * half + dy * dy >= r * r) continue;
        const int from = std::max(x - half, 0), to = std::min(x + half, canvas.width - 1);
        if (from > to) continue;
        const std::size_t row = static_cast<std::size_t>(ty % w);
        std::uint8_t* out = dst + (static_cast<std::size_t>(ty) * canvas.width + from) * 4;
        for (int tx = from; tx <= to; ++tx, out += 4) {
            const std::size_t at = ((row + static_cast<std::size_t>(tx % w) * w) * 4) % bytes;
            std::memcpy(out, src + at, 4);
        }
        changed = changed.united(PixelRect{from, ty, to - from + 1, 1});
    }
    return changed;
}

PixelRect PatternBrush::line(PixelImage& canvas, int x0, int y0, int x1, int y1) const {
    PixelRect changed;
    forEachDiscAlong(x0, y0, x1, y1, size, [&](int x, int y) { changed = changed.united(disc(canvas, x, y)); });
    return changed;
}

} // namespace game
