// A decoded picture in memory: RGBA bytes, row by row, top row first.
// The common currency between decoding, downloads, painting and textures.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4
    bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace platform
