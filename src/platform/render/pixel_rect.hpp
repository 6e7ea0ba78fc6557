// A rectangle of whole pixels, top-left origin like textures: what a painter
// changed, so that only that part of a picture is sent to the GPU again.
#pragma once

#include <algorithm>

namespace platform {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }

    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        const int l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    // The part inside a picture of that size.
    PixelRect clipped(int width, int height) const {
        const int l = std::max(x, 0), t = std::max(y, 0);
        const int r = std::min(right(), width), b = std::min(bottom(), height);
        return r > l && b > t ? PixelRect{l, t, r - l, b - t} : PixelRect{};
    }
    bool operator==(const PixelRect&) const = default;
};

} // namespace platform
