// A decoded picture in memory: RGBA bytes, row by row, top row first.
// The common currency between decoding, downloads, painting and textures.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// The largest picture a frame makes from sizes that data set (a text box, a
// painting surface): a side and an area. Past them the picture is refused
// with a warning naming its object, never allocated.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{4096} * 4096;

inline bool pictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4
    bool empty() const { return width <= 0 || height <= 0; }
};

} // namespace platform
