// Pictures made in memory for the download and decoding tests.
#pragma once

#include <cstdint>
#include <vector>

namespace test_pictures {

// The colour of pixel (x, y) in every picture made here, so decoded pixels
// can be checked exactly.
std::uint32_t colourAt(int x, int y); // 0xRRGGBBAA

std::vector<std::uint8_t> png(int width, int height);
std::vector<std::uint8_t> jpeg(int width, int height);

// A well-formed PNG signature and header chunk that claims the given size,
// followed by the end chunk and no picture data.
std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height);

} // namespace test_pictures
