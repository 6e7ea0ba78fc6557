// The quick PNG reader on any bytes. The first byte picks what the rest is:
// even, a whole file (its chunks' CRCs put right, so the fuzzer gets past
// them); odd, a header's fields and filtered rows made into a plain file,
// whose pixels, when read, must be what the general decoder reads.
#include "platform/render/png_decode.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <libdeflate.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t get32(const std::uint8_t* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

void put32(std::uint8_t* b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void fixCrcs(Bytes& f) {
    for (std::size_t at = 8; f.size() >= 12 && at <= f.size() - 12;) {
        const std::uint32_t length = get32(&f[at]);
        if (length > f.size() - at - 12) return;
        put32(&f[at + 8 + length], libdeflate_crc32(0, &f[at + 4], length + 4));
        at += 12 + std::size_t{length};
    }
}

void chunk(Bytes& out, const char* type, const Bytes& body) {
    const std::size_t at = out.size();
    out.resize(at + 12 + body.size());
    put32(&out[at], static_cast<std::uint32_t>(body.size()));
    std::memcpy(&out[at + 4], type, 4);
    if (!body.empty()) std::memcpy(&out[at + 8], body.data(), body.size());
    put32(&out[at + 8 + body.size()], libdeflate_crc32(0, &out[at + 4], body.size() + 4));
}

// Width and height (a byte each), colour type, then the rows, cut or
// padded with zeros to the size the header asks, deflated.
Bytes madeFile(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return {};
    const std::uint8_t colour = data[2] & 1 ? 6 : 2;
    const std::size_t w = data[0] % 64 + 1, h = data[1] % 64 + 1;
    Bytes header = {0, 0, 0, static_cast<std::uint8_t>(w), 0, 0, 0, static_cast<std::uint8_t>(h), 8, colour, 0, 0, 0};
    Bytes rows(data + 3, data + size);
    rows.resize((w * (colour == 6 ? 4 : 3) + 1) * h, 0);
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    Bytes packed(libdeflate_zlib_compress_bound(c, rows.size()));
    packed.resize(libdeflate_zlib_compress(c, rows.data(), rows.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(c);
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (data[0] % 2 == 0) {
        Bytes file(data + 1, data + size);
        fixCrcs(file);
        platform::decodePng(file);
        return 0;
    }
    const Bytes file = madeFile(data + 1, size - 1);
    const auto quick = platform::decodePng(file);
    if (!quick) return 0;
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!loaded) std::abort(); // read quickly but not generally
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < rgba->h; ++y)
        if (std::memcmp(&quick->rgba[std::size_t(y) * rgba->w * 4], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        std::size_t(rgba->w) * 4) != 0)
            std::abort();
    SDL_FreeSurface(rgba);
    return 0;
}
