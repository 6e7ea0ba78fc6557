// The sauce brush: a disc of a tiled pattern stamped into a pixel buffer,
// and a line of such discs between two points. Coordinates are buffer
// pixels (row 0 at the top); each call returns the rectangle it changed, so
// only that part of the picture needs sending to the GPU.
#pragma once

#include "platform/base/pixels.hpp"
#include "platform/render/pixel_rect.hpp"

namespace game {

struct PatternBrush {
    int size = 16; // the disc's radius in buffer pixels
    // RGBA, tiled over the buffer with its axes exchanged; one width for both.
    platform::PixelImage pattern;

    bool ready() const { return size > 0 && pattern.width > 0 && !pattern.rgba.empty(); }

    // Stamps the disc centred at (x, y): every pixel of the buffer closer
    // than `size` takes the pattern's pixel for its place. Nothing is
    // stamped over an opaque black centre.
    platform::PixelRect disc(platform::PixelImage& canvas, int x, int y) const;
    // Walks the line's pixels from (x0, y0) to (x1, y1) and stamps a disc on
    // every ninth step (half the size, plus one); the ends are left to the
    // discs of the frames that produced them.
    platform::PixelRect line(platform::PixelImage& canvas, int x0, int y0, int x1, int y1) const;
};

// Red, green and blue 0 with some alpha; false outside the buffer.
bool opaqueBlackAt(const platform::PixelImage& canvas, int x, int y);

} // namespace game
