// A quick reader for the PNGs the game ships: 8-bit RGBA or RGB, not
// interlaced. Their flat colours inflate an order of magnitude faster
// through a modern inflater than through the general decoder, which keeps
// a picture's first frame and the decoding threads short. Anything else
// (other depths, palettes, transparency chunks, interlacing, a damaged
// file) is not read here: the caller falls back to the general decoder,
// which reads it or reports what is wrong.
#pragma once

#include "platform/base/pixels.hpp"

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// True when this build has the quick reader; without it decodePng always
// declines.
bool quickPngReader();

// The picture as RGBA rows, or nothing when the file is not one this
// reader takes (then nothing is half-read: the caller decodes it anew).
std::optional<PixelImage> decodePng(std::span<const std::uint8_t> file);

} // namespace platform
