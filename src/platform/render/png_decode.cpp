#include "platform/render/png_decode.hpp"

#ifdef PIZZA_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

#ifdef PIZZA_HAVE_LIBDEFLATE
namespace {

std::uint32_t bigEndian32(const std::uint8_t* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

struct Header {
    std::uint32_t width = 0, height = 0;
    int channels = 0; // 4 for RGBA, 3 for RGB
};

// The header, or nothing for a kind this reader leaves to the general one.
std::optional<Header> readHeader(const std::uint8_t* d) {
    const int depth = d[8], colour = d[9], compression = d[10], filter = d[11], interlace = d[12];
    if (depth != 8 || compression != 0 || filter != 0 || interlace != 0) return std::nullopt;
    Header h{bigEndian32(d), bigEndian32(d + 4), colour == 6 ? 4 : colour == 2 ? 3 : 0};
    if (h.channels == 0 || h.width == 0 || h.height == 0) return std::nullopt;
    if (!pictureSizeAllowed(h.width, h.height)) return std::nullopt;
    return h;
}

// The chunks' compressed pixel data, joined; nothing when a chunk runs past
// the file, a CRC is wrong, or a chunk this reader does not honour shows up.
std::optional<Header> gatherChunks(std::span<const std::uint8_t> file, std::vector<std::uint8_t>& data) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) return std::nullopt;
    std::optional<Header> header;
    bool ended = false, dataSeen = false, dataDone = false;
    for (std::size_t at = 8; !ended;) {
        if (file.size() - at < 12) return std::nullopt;
        const std::uint32_t length = bigEndian32(&file[at]);
        if (length > file.size() - at - 12) return std::nullopt;
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian32(body + length)) return std::nullopt;
        const bool isData = std::memcmp(type, "IDAT", 4) == 0;
        if (!header) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return std::nullopt;
            header = readHeader(body);
            if (!header) return std::nullopt;
        } else if (isData) {
            // The pixel data comes in one run of chunks.
            if (dataDone) return std::nullopt;
            dataSeen = true;
            data.insert(data.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0 || !(type[0] & 0x20)) {
            // Transparency changes the pixels; any other critical chunk (a
            // second header, a palette, one unknown) may.
            return std::nullopt;
        }
        dataDone = dataSeen && !isData;
        at += 12 + std::size_t{length};
    }
    return header;
}

int paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// One row's filter undone from `in` into `out`, against the row above
// (`up`, zeros for the first): false on a filter PNG does not have.
template <int Bpp>
bool unfilterRow(int kind, const std::uint8_t* in, const std::uint8_t* up, std::uint8_t* out, std::size_t n) {
    switch (kind) {
    case 0:
        std::memmove(out, in, n); // in place, the row moves down a little
        return true;
    case 1:
        for (std::size_t i = 0; i < Bpp; ++i)
            out[i] = in[i];
        for (std::size_t i = Bpp; i < n; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + out[i - Bpp]);
        return true;
    case 2: {
        // Most rows of flat art: sixteen bytes at a time.
        using Bytes = std::uint8_t __attribute__((vector_size(16)));
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16) {
            Bytes a, b;
            std::memcpy(&a, in + i, 16);
            std::memcpy(&b, up + i, 16);
            a += b;
            std::memcpy(out + i, &a, 16);
        }
        for (; i < n; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + up[i]);
        return true;
    }
    case 3:
        for (std::size_t i = 0; i < Bpp; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + (up[i] >> 1));
        for (std::size_t i = Bpp; i < n; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + ((out[i - Bpp] + up[i]) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < Bpp; ++i)
            out[i] = static_cast<std::uint8_t>(in[i] + up[i]);
        for (std::size_t i = Bpp; i < n; i += Bpp)
            for (std::size_t k = i; k < i + Bpp; ++k)
                out[k] = static_cast<std::uint8_t>(in[k] + paeth(out[k - Bpp], up[k], up[k - Bpp]));
        return true;
    default:
        return false;
    }
}

// The inflated rows (each a filter byte and its samples) undone into RGBA
// pixels in the same buffer, so a picture costs one allocation. RGBA rows
// sit at the start: row y is written y + 1 bytes before it is read, so
// nothing is overwritten before it is used. RGB rows sit at the end of the
// picture's size and are undone a row at a time into a line of their own.
bool unfilterRgba(std::uint8_t* pixels, std::size_t width, std::size_t height) {
    const std::size_t n = width * 4, stride = n + 1;
    const std::vector<std::uint8_t> zero(n, 0);
    const std::uint8_t* up = zero.data();
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + y * stride;
        std::uint8_t* to = pixels + y * n;
        if (!unfilterRow<4>(in[0], in + 1, up, to, n)) return false;
        up = to;
    }
    return true;
}

bool unfilterRgb(std::uint8_t* pixels, std::size_t width, std::size_t height, std::size_t rowsAt) {
    const std::size_t n = width * 3, stride = n + 1;
    std::vector<std::uint8_t> above(n, 0), line(n, 0);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + rowsAt + y * stride;
        std::uint8_t* to = pixels + y * width * 4;
        if (!unfilterRow<3>(in[0], in + 1, above.data(), line.data(), n)) return false;
        // Four bytes read for three, the fourth made opaque (the last pixel
        // has no fourth byte to read).
        for (std::size_t p = 0; p + 1 < width; ++p) {
            std::uint8_t px[4];
            std::memcpy(px, &line[p * 3], 4);
            px[3] = 255;
            std::memcpy(to + p * 4, px, 4);
        }
        std::uint8_t* last = to + (width - 1) * 4;
        last[0] = line[n - 3];
        last[1] = line[n - 2];
        last[2] = line[n - 1];
        last[3] = 255;
        line.swap(above);
    }
    return true;
}

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

} // namespace

bool quickPngReader() {
    return true;
}

std::optional<PixelImage> decodePng(std::span<const std::uint8_t> file) {
    std::vector<std::uint8_t> compressed;
    const std::optional<Header> header = gatherChunks(file, compressed);
    if (!header) return std::nullopt;
    const std::size_t width = header->width, height = header->height;
    const std::size_t inflated = (width * header->channels + 1) * height, size = width * height * 4;
    PixelImage out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba.resize(std::max(inflated, size));
    const std::size_t rowsAt = header->channels == 4 ? 0 : size - inflated;
    // One inflater a picture (a small allocation): a thread-local one would
    // register its clean-up under the loader's lock on each thread's first
    // picture, and that lock is held while a library loads.
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> inflater(libdeflate_alloc_decompressor());
    if (!inflater) return std::nullopt;
    // The data must fill the rows exactly, no more and no less.
    if (libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), out.rgba.data() + rowsAt,
                                   inflated, nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;
    const bool undone = header->channels == 4 ? unfilterRgba(out.rgba.data(), width, height)
                                              : unfilterRgb(out.rgba.data(), width, height, rowsAt);
    if (!undone) return std::nullopt;
    out.rgba.resize(size);
    return out;
}

#else

bool quickPngReader() {
    return false;
}

std::optional<PixelImage> decodePng(std::span<const std::uint8_t>) {
    return std::nullopt;
}

#endif

} // namespace platform
