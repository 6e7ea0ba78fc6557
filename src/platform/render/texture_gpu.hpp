// The render module's side of textures: which SDL renderer holds which GPU
// copy of a texture, and at which version of its pixels. Internal to
// src/platform/render; nothing outside includes it.
#pragma once

#include "platform/render/texture.hpp"
#include "platform/render/texture_pool.hpp"

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform {

class GpuContext;

struct Texture::Gpu {
    struct Copy {
        std::weak_ptr<GpuContext> context;
        SDL_Texture* texture = nullptr;
        unsigned version = 0;
        int width = 0, height = 0;
        // A whole upload under way: rows [0, rows) hold version rowsOf.
        int rows = 0;
        unsigned rowsOf = 0;
    };
    std::vector<Copy> copies;
    ~Gpu();
};

// One SDL renderer as textures see it. The Renderer owns it; when it goes,
// the GPU copies it made go with it.
class GpuContext {
public:
    explicit GpuContext(SDL_Renderer* renderer) : renderer_(renderer), pool_(renderer) {}
    ~GpuContext();
    GpuContext(const GpuContext&) = delete;
    GpuContext& operator=(const GpuContext&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The GPU copy of a texture, made or refreshed as needed; null if the
    // texture is empty or the renderer refused it.
    SDL_Texture* upload(const Texture& texture, const std::shared_ptr<GpuContext>& self);
    // Sends at most about `maxBytes` of a picture new to the GPU, in whole
    // rows (at least one), going on from the rows sent before; whether the
    // copy is complete. A large picture goes over several frames this way.
    bool uploadPart(const Texture& texture, const std::shared_ptr<GpuContext>& self, std::size_t maxBytes);
    // The bytes of pixels sent so far.
    std::size_t uploadedBytes() const { return uploaded_; }
    // Textures let go wait here for the next of their kind (the painter's
    // targets too).
    TexturePool& pool() { return pool_; }

private:
    friend struct Texture::Gpu;
    Texture::Gpu::Copy* send(const Texture& texture, const std::shared_ptr<GpuContext>& self,
                             std::size_t maxBytes);

    SDL_Renderer* renderer_;
    std::unordered_set<SDL_Texture*> live_;
    std::size_t uploaded_ = 0;
    TexturePool pool_;
};

} // namespace platform
