// The sauce brush: a disc of a tiled pattern stamped into a pixel buffer,
// and a line of such discs between two points. Coordinates are buffer
// pixels (row 0 at the top); each call returns the rectangle it changed, so
// only that part of the picture needs sending to the GPU.
#pragma once

#include "platform/base/pixels.hpp"
#include "platform/render/pixel_rect.hpp"

#include <cstdint>
#include <vector>

namespace game {

class PatternBrush {
public:
    int size = 16; // the disc's radius in buffer pixels

    // RGBA, tiled over the buffer with its axes exchanged (buffer pixel
    // (x, y) takes pattern byte ((y mod w) + (x mod w) * w) * 4, wrapping
    // round the pattern's bytes); one width w for both axes.
    void setPattern(platform::PixelImage pattern);
    const platform::PixelImage& pattern() const { return pattern_; }
    bool ready() const { return size > 0 && pattern_.width > 0 && !pattern_.rgba.empty(); }

    // Stamps the disc centred at (x, y): every pixel of the buffer closer
    // than `size` takes the pattern's pixel for its place. Nothing is
    // stamped over an opaque black centre.
    platform::PixelRect disc(platform::PixelImage& canvas, int x, int y) const;
    // Walks the line's pixels from (x0, y0) to (x1, y1) and stamps a disc on
    // every ninth step (half the size, plus one); the ends are left to the
    // discs of the frames that produced them.
    platform::PixelRect line(platform::PixelImage& canvas, int x0, int y0, int x1, int y1) const;

private:
    const std::uint8_t* patternPixel(int x, int y) const;
    void fill(platform::PixelImage& canvas, int y, int x0, int x1) const;

    platform::PixelImage pattern_;
    // The pattern as the buffer's rows see it: row r holds what buffer
    // pixels x = 0 .. w-1 of a row with y mod w = r take, so a run of a row
    // is a plain copy.
    std::vector<std::uint8_t> rows_;
};

// Red, green and blue 0 with some alpha; false outside the buffer.
bool opaqueBlackAt(const platform::PixelImage& canvas, int x, int y);

// Walks the line's pixels in Bresenham order from (x0, y0) and calls
// `stamp(x, y)` on every pixel where a disc of that size falls: the step
// count restarts each time it passes half the size.
template <class F>
void forEachDiscAlong(int x0, int y0, int x1, int y1, int size, F&& stamp) {
    const int dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy, steps = 0;
    while (x0 != x1 || y0 != y1) {
        ++steps;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
        if (steps > size / 2) {
            stamp(x0, y0);
            steps = 0;
        }
    }
}

} // namespace game
