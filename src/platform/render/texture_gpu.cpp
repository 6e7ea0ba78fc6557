/*
 * Brings the GPU copies of textures up to date for one SDL renderer. Whole and partial uploads
 * share one routine, which finds or makes the copy, sends either the changed rectangle or the next
 * run of rows, and records the version once the copy is complete. Textures and renderers may go in
 * either order: a dying texture returns its copies to the pools of contexts still alive, and a
 * dying context destroys the copies still in use.
 */
#include "platform/render/texture_gpu.hpp"

#include <algorithm>
#include <cstdint>

namespace platform {

GpuContext::~GpuContext() {
    // Textures still alive forget their copies here (their weak handle
    // expires); the copies themselves belong to this renderer.
    for (SDL_Texture* t : live_)
        SDL_DestroyTexture(t);
}

Texture::Gpu::~Gpu() {
    for (auto& c : copies)
        if (auto ctx = c.context.lock()) {
            // Taken off the live set before it goes to the pool, so the context's destructor does
            // not destroy a texture it has handed over.
            ctx->live_.erase(c.texture);
            ctx->pool_.give(c.texture);
        }
}

SDL_Texture* GpuContext::upload(const Texture& texture, const std::shared_ptr<GpuContext>& self) {
    Texture::Gpu::Copy* copy = send(texture, self, SIZE_MAX);
    return copy ? copy->texture : nullptr;
}

bool GpuContext::uploadPart(const Texture& texture, const std::shared_ptr<GpuContext>& self, std::size_t maxBytes) {
    Texture::Gpu::Copy* copy = send(texture, self, maxBytes);
    // No copy also counts as complete: there is nothing further to send.
    return !copy || copy->version == texture.version();
}

Texture::Gpu::Copy* GpuContext::send(const Texture& texture, const std::shared_ptr<GpuContext>& self,
                                     std::size_t maxBytes) {
    if (texture.width() <= 0 || texture.height() <= 0) return nullptr;
    auto& copies = texture.gpu().copies;
    // Drop copies whose renderer is gone: their SDL textures died with it.
    std::erase_if(copies, [](const Texture::Gpu::Copy& c) { return c.context.expired(); });
    auto it = std::find_if(copies.begin(), copies.end(),
                           [&](const Texture::Gpu::Copy& c) { return c.context.lock() == self; });
    if (it != copies.end() && it->version == texture.version()) return &*it;
    // The CPU copy may have been let go after an earlier upload, for instance to another renderer.
    texture.decode();
    const PixelImage& px = texture.pixels_;
    if (it != copies.end() && (it->width != px.width || it->height != px.height)) {
        live_.erase(it->texture);
        pool_.give(it->texture);
        copies.erase(it);
        it = copies.end();
    }
    if (it == copies.end()) {
        SDL_Texture* t = pool_.take(SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        live_.insert(t);
        // Version 0 makes the first upload a whole one.
        copies.push_back({self, t, 0, px.width, px.height});
        it = copies.end() - 1;
    }
    // A copy one painting behind gets only the rows that changed.
    const std::optional<PixelRect> part = it->version ? texture.changedSince(it->version) : std::nullopt;
    if (!part) {
        // A whole upload goes on from the rows already sent of this version.
        const std::size_t rowBytes = static_cast<std::size_t>(px.width) * 4;
        // If the pixels changed version midway, the rows already sent are stale and sending
        // restarts at row 0.
        const int from = it->rowsOf == texture.version() ? it->rows : 0;
        // At 100 pixels a row takes 400 bytes, so a limit of 1000 sends two rows and a limit of
        // 300 still sends one.
        const std::size_t fit = std::max<std::size_t>(1, maxBytes / rowBytes);
        const int to = static_cast<int>(std::min<std::size_t>(px.height, from + fit));
        const SDL_Rect r{0, from, px.width, to - from};
        SDL_UpdateTexture(it->texture, &r, px.rgba.data() + from * rowBytes, px.width * 4);
        uploaded_ += static_cast<std::size_t>(to - from) * rowBytes;
        // The copy's version stays as it was, so the next call comes back here for the remaining
        // rows.
        if (to < px.height) {
            it->rows = to;
            it->rowsOf = texture.version();
            return &*it;
        }
        it->rows = 0;
        it->rowsOf = 0;
    } else if (!part->empty()) {
        const SDL_Rect r{part->x, part->y, part->w, part->h};
        // The source starts at the rectangle's first pixel but steps by full picture rows: x 2, y
        // 3 in a width of 10 starts at byte 128.
        const std::size_t first = (static_cast<std::size_t>(part->y) * px.width + part->x) * 4;
        SDL_UpdateTexture(it->texture, &r, px.rgba.data() + first, px.width * 4);
        uploaded_ += static_cast<std::size_t>(part->w) * part->h * 4;
    }
    it->version = texture.version();
    // Must follow the sending, since it may free the buffer that px refers to.
    texture.uploaded();
    return &*it;
}

} // namespace platform
