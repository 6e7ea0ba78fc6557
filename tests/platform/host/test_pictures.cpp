/*
 * Makes small image files in memory, so tests need no files on disk. save() paints a surface from
 * colourAt() and lets SDL_image encode it, so a test can work out the expected pixels from the
 * same function. pngHeaderOnly() writes its chunks by hand, which lets it claim a huge size
 * without allocating a single pixel.
 */
#include "test_pictures.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <stdexcept>

namespace test_pictures {
namespace {

enum class Format { Png, Jpeg };

std::vector<std::uint8_t> save(int width, int height, Format format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    for (int y = 0; y < height; ++y) {
        // Rows may be padded, so each one is found by pitch, not by width * 4.
        auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colourAt(x, y);
            // RGBA32 means the bytes lie in the order R, G, B, A on every platform, so they are
            // written one at a time.
            row[x * 4 + 0] = static_cast<std::uint8_t>(c >> 24);
            row[x * 4 + 1] = static_cast<std::uint8_t>(c >> 16);
            row[x * 4 + 2] = static_cast<std::uint8_t>(c >> 8);
            row[x * 4 + 3] = static_cast<std::uint8_t>(c);
        }
    }
    // The memory stream can't grow, so the buffer is sized generously: 4 by 3 pixels get 96 +
    // 65536 bytes.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) * height * 8 + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int rc = format == Format::Png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 95);
    // The write position is the file's length, and must be read before the stream is closed.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (rc != 0 || size <= 0) throw std::runtime_error(IMG_GetError());
    buffer.resize(static_cast<std::size_t>(size));
    return buffer;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because a PNG checksum covers the type and data but not
    // the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

} // namespace

// Pixel (1, 2) is 50, 140, 128, 127. Red fits its byte up to x = 6 and green up to y = 3; only
// column 0 is opaque.
std::uint32_t colourAt(int x, int y) {
    return (static_cast<std::uint32_t>(x * 40 + 10) << 24) | (static_cast<std::uint32_t>(y * 60 + 20) << 16) |
           (0x80u << 8) | static_cast<std::uint32_t>(x == 0 ? 0xff : 0x7f);
}

std::vector<std::uint8_t> png(int width, int height) {
    return save(width, height, Format::Png);
}
std::vector<std::uint8_t> jpeg(int width, int height) {
    return save(width, height, Format::Jpeg);
}

std::vector<std::uint8_t> pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IEND", {});
    return out;
}

} // namespace test_pictures
