// png_store IN.png OUT.png: writes the picture again as a PNG whose pixel
// data is stored, not compressed. Such a file is larger but decodes in a
// fraction of the time, which matters for the few big pictures the game
// shows on its very first frame; the package compresses files anyway.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The inversions on entry and exit cancel out between calls, so passing an earlier result as `crc`
// carries on the same checksum over more bytes. The table is built once, on the first call.
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Reducing at every step keeps both sums below 65521, so each fits its 16-bit half of the result.
// Empty data gives 1.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// High byte first, as PNG fields and the closing zlib checksum need.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data; `start` is
// therefore taken after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char type[5], const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// Rows of RGBA, each led by filter 0, in stored deflate blocks.
std::vector<std::uint8_t> storedImage(const SDL_Surface& rgba) {
    std::vector<std::uint8_t> raw;
    const std::size_t row = static_cast<std::size_t>(rgba.w) * 4;
    raw.reserve((row + 1) * static_cast<std::size_t>(rgba.h));
    for (int y = 0; y < rgba.h; ++y) {
        raw.push_back(0);
        // Steps by the surface's pitch but copies only `row` bytes, since SDL may pad the end of a
        // row.
        const auto* p =
            static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::size_t>(y) * rgba.pitch;
        raw.insert(raw.end(), p, p + row);
    }
    // The zlib header: deflate with a 32 KB window and no preset dictionary. Read as one number,
    // the two bytes must divide by 31 (0x7801 is 31 * 991).
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t at = 0;
    do {
        // A stored block has a 16-bit length, so longer data is split. A 100x200 picture has 200
        // rows of 401 bytes, 80200 in all: one block of 65535, then a last one of 14665.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        // The lowest bit marks the final block and the next two, both zero, mean stored. The rest
        // pads to a byte boundary, where the length must start.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n & 0xFF));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length again with its bits inverted, which decoders compare with the first copy.
        z.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        z.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Taken over the unpacked rows, without the block headers.
    put32(z, adler32(raw));
    return z;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_store IN.png OUT.png\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_store: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // RGBA32 means the bytes lie in R, G, B, A order in memory on any machine, which is the order
    // PNG stores them in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        std::fprintf(stderr, "png_store: cannot convert %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(rgba->w));
    put32(header, static_cast<std::uint32_t>(rgba->h));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", storedImage(*rgba));
    chunk(out, "IEND", {});
    // The pixels were copied into `out` by now, so the surface is no longer needed.
    SDL_FreeSurface(rgba);

    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::fprintf(stderr, "png_store: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
