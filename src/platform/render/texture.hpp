// A picture the game can read and change: RGBA pixels kept on the CPU, and
// a GPU copy per renderer made when first drawn. Pixel (0, 0) is the top-left
// one and rows run downwards, as in the PNG file. Changes to the pixels show
// once apply() is called, which is when the GPU copy is refreshed.
//
// A picture read from a file (deferred) lets its CPU copy go once it is on
// the GPU: most pictures are only ever drawn. Reading its pixels afterwards
// decodes the file again, and keeps them from then on; writing them makes
// them the texture's own, kept from then on (painting, masks made in code).
//
// Textures are shared (std::shared_ptr): a texture made in one scene and kept
// by a surviving manager stays alive after that scene is gone.
#pragma once

#include "platform/base/math.hpp"
#include "platform/base/pixels.hpp"
#include "platform/render/pixel_rect.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Texture {
public:
    Texture(int width, int height); // fully transparent
    explicit Texture(PixelImage pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> create(int width, int height);
    static std::shared_ptr<Texture> fromPixels(PixelImage pixels);
    // A picture whose size is known and whose pixels are decoded on first
    // use, so loading a scene does not decode pictures nobody draws. A
    // failed or mismatched decode leaves a transparent picture of that size.
    // The same function reads the pixels again after the CPU copy was let go.
    static std::shared_ptr<Texture> deferred(int width, int height, std::function<PixelImage()> decode);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }

    // The picture name it was loaded under; empty for textures made in code.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Outside the picture, getPixel reads the nearest edge pixel and setPixel
    // does nothing.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);

    bool decodePending() const { return static_cast<bool>(decode_); }
    // Decodes these deferred pictures at once, on several threads.
    static void decodeTogether(const std::vector<const Texture*>& textures);
    // Whether the CPU copy is in memory now, and its size in bytes.
    bool pixelsHeld() const { return !released_ && !decode_; }
    std::size_t cpuBytes() const { return pixels_.rgba.capacity(); }
    // Whether the pixels can be read again from where they came from.
    bool reloadable() const { return static_cast<bool>(reload_); }

    // The pixel buffer itself, for code that paints many pixels at once;
    // the pixels become the texture's own.
    PixelImage& pixels() {
        decode();
        reload_ = nullptr;
        return pixels_;
    }
    const PixelImage& pixels() const {
        decode();
        return pixels_;
    }
    void setPixels(PixelImage pixels); // may change the size; call apply()

    // Marks the pixels changed; the GPU copy is refreshed at the next draw.
    void apply();
    // Marks only this rectangle changed: a GPU copy that missed nothing else
    // gets just those rows sent again.
    void apply(PixelRect changed);
    unsigned version() const { return version_; }
    // A number no other texture of this run has: with version(), it names
    // these pixels even after the texture is gone and its memory reused.
    std::uint64_t serial() const { return serial_; }
    // What changed after `version`, if every change since was a rectangle
    // that is still remembered; none means the whole picture.
    std::optional<PixelRect> changedSince(unsigned version) const;

    // Of a picture as read from its file, the longest band of whole rows
    // with no see-through pixel; empty when unknown (not decoded yet, or
    // its pixels were written).
    PixelRect opaqueRows() const;

    // An independent texture with the same pixels (and name).
    std::shared_ptr<Texture> copy() const;

    // The GPU copies (render module only).
    struct Gpu;
    Gpu& gpu() const { return *gpu_; }

private:
    friend class GpuContext;
    void decode() const {
        if (decode_ || released_) decodeNow();
    }
    void decodeNow() const;
    // Called once the GPU holds the pixels: a reloadable picture lets its
    // CPU copy go.
    void uploaded() const;

    mutable PixelImage pixels_;
    mutable std::function<PixelImage()> decode_;
    std::function<PixelImage()> reload_;
    mutable bool released_ = false;
    mutable bool keepPixels_ = false;
    mutable PixelRect opaqueRows_;
    std::string name_;
    unsigned version_ = 1;
    std::uint64_t serial_;
    // The rectangles of the last few versions (none: the whole picture),
    // by version modulo their count.
    static constexpr unsigned kRemembered = 8;
    std::array<std::optional<PixelRect>, kRemembered> changes_{};
    std::unique_ptr<Gpu> gpu_;
};

} // namespace platform
