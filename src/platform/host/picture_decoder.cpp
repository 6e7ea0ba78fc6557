/*
 * Turns PNG or JPEG bytes into tightly packed RGBA rows, refusing bad input with a reason instead
 * of throwing one. The header is parsed by hand first, and only a picture whose claimed sides fit
 * the limit reaches SDL_image. The decoded surface is then measured again, converted to one pixel
 * format and copied out row by row. Nothing is shared between calls, and both surfaces free
 * themselves on each early return.
 */
#include "platform/host/picture_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <memory>

namespace platform {
namespace {

std::uint32_t bigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before the shift, since a byte of 0x80 or more moved up 24 bits would
    // not fit a signed int. Callers check that four bytes exist at this position.
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

int bigEndian16(std::span<const std::uint8_t> b, std::size_t at) {
    return (b[at] << 8) | b[at + 1];
}

std::optional<PictureSize> probePng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk name, then 4 each for width and height.
    if (b.size() < 24 || std::memcmp(b.data(), signature, sizeof signature) != 0) return std::nullopt;
    if (std::memcmp(b.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = bigEndian32(b, 16), h = bigEndian32(b, 20);
    // PNG sides are unsigned 32-bit values; the upper bound keeps the casts to int below from
    // turning negative.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

bool isFrameMarker(std::uint8_t m) {
    // SOF0 to SOF15; C4 (tables), C8 (reserved) and CC (arithmetic tables) are not frames.
    return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
}

std::optional<PictureSize> probeJpeg(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    // Each segment moves at least two bytes on, so this ends within the file.
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) { // no length field
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt; // image data before any frame
        // The length counts its own two bytes but not the marker's two. With bytes FF E0 00 10 at
        // position 2, length is 16 and the next segment starts at 2 + 2 + 16 = 20.
        const int length = bigEndian16(b, at + 2);
        if (length < 2) return std::nullopt;
        if (isFrameMarker(marker)) {
            // A frame holds its length (2 bytes), precision (1), height (2) and width (2), hence
            // at least 7, and height comes before width.
            if (at + 9 > b.size() || length < 7) return std::nullopt;
            const int h = bigEndian16(b, at + 5), w = bigEndian16(b, at + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return PictureSize{w, h};
        }
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::string sizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

} // namespace

std::optional<PictureSize> probePictureSize(std::span<const std::uint8_t> bytes) {
    if (auto png = probePng(bytes)) return png;
    return probeJpeg(bytes);
}

DecodedPicture decodePicture(std::span<const std::uint8_t> bytes, int maxSide) {
    const std::optional<PictureSize> size = probePictureSize(bytes);
    if (!size) return {false, {}, "not a PNG or JPEG picture"};
    if (size->width > maxSide || size->height > maxSide)
        return {false, {}, "picture too large: " + sizeText(size->width, size->height)};
    // SDL takes the buffer size as an int, so a larger span must be refused before the cast.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return {false, {}, "picture file too large"};

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return {false, {}, std::string("cannot read picture: ") + SDL_GetError()};
    // The 1 hands rw to SDL_image, which closes it on failure too, so it must not be closed here.
    // SDL reads the caller's bytes in place.
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) return {false, {}, std::string("cannot decode picture: ") + IMG_GetError()};
    // Checked again on what was decoded, not only on what the header claimed.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxSide || loaded->h > maxSide)
        return {false, {}, "picture too large: " + sizeText(loaded->w, loaded->h)};

    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {false, {}, std::string("cannot convert picture: ") + SDL_GetError()};

    DecodedPicture out;
    out.ok = true;
    out.image.width = rgba->w;
    out.image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    out.image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    const bool mustLock = SDL_MUSTLOCK(rgba.get());
    if (mustLock) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    // Surface rows may be padded, so pitch can exceed row; one copy of the whole block would skew
    // the picture. A picture 3 pixels wide has row 12 whatever its pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.image.rgba.data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    if (mustLock) SDL_UnlockSurface(rgba.get());
    return out;
}

} // namespace platform
