// SDL textures let go, kept a while for the next that asks for the same
// kind. Making a large texture costs the GPU's driver its memory afresh
// (on a GPU drawn by the CPU, 7-9 ms for a 1440 x 1920 background, all of
// it the memory's first touch), and the pictures and mask layers of one
// scene are mostly the sizes of the next one's. Internal to
// src/platform/render.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace platform {

class TexturePool {
public:
    // At most this many bytes of textures wait in the pool; the oldest go.
    static constexpr std::size_t kMostBytes = std::size_t{32} << 20;

    explicit TexturePool(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TexturePool();
    TexturePool(const TexturePool&) = delete;
    TexturePool& operator=(const TexturePool&) = delete;

    // A texture of this format and access, w x h, or, with `atLeast`, no
    // smaller and at most half as large again in area: one waiting, else a
    // new one (null if the renderer refuses). Its colour and alpha mods
    // are plain; its blend and scale modes and its pixels are whatever
    // they were, for the caller to set.
    SDL_Texture* take(Uint32 format, int access, int w, int h, bool atLeast = false);
    // Takes back a texture the caller no longer uses (not the render
    // target); null is ignored.
    void give(SDL_Texture* texture);
    // Destroys what has waited since before the last trim: a texture let
    // go in one scene is there for the next scene's pictures and masks,
    // and no longer.
    void trim();
    // What waits, in bytes.
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return waiting_.size(); }

private:
    struct Waiting {
        SDL_Texture* texture;
        Uint32 format;
        int access, w, h;
        std::size_t bytes;
        unsigned trimmed; // trims_ when it was given
    };
    void destroy(std::size_t index);

    SDL_Renderer* renderer_;
    std::vector<Waiting> waiting_; // oldest first
    std::size_t bytes_ = 0;
    unsigned trims_ = 0;
};

} // namespace platform
