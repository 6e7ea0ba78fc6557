// Turns downloaded bytes into RGBA pixels. Only PNG and JPEG are accepted,
// and their size is read from the header before decoding, so a tiny file
// that claims a huge picture is refused without allocating for it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/base/pixels.hpp"

namespace platform {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Width and height from a PNG or JPEG header; nullopt for anything else.
std::optional<PictureSize> probePictureSize(std::span<const std::uint8_t> bytes);

struct DecodedPicture {
    bool ok = false;
    PixelImage image;
    std::string error; // why it was refused
};

// Safe off the main thread. Refuses pictures wider or taller than maxSide.
DecodedPicture decodePicture(std::span<const std::uint8_t> bytes, int maxSide);

} // namespace platform
