/*
 * Keeps released textures in a list, oldest first, and reuses them before asking SDL for new ones.
 * A texture returned by take leaves both the list and the byte count, so the caller owns it until
 * give brings it back.
 */
#include "platform/render/texture_pool.hpp"

namespace platform {

TexturePool::~TexturePool() {
    for (const Waiting& w : waiting_)
        SDL_DestroyTexture(w.texture);
}

SDL_Texture* TexturePool::take(Uint32 format, int access, int w, int h, bool atLeast) {
    const long long area = static_cast<long long>(w) * h;
    std::size_t best = waiting_.size();
    long long bestArea = 0;
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        const Waiting& c = waiting_[i];
        if (c.format != format || c.access != access) continue;
        if (!atLeast) {
            if (c.w != w || c.h != h) continue;
        } else {
            const long long cArea = static_cast<long long>(c.w) * c.h;
            // Multiplying out keeps the 1.5 ratio in integers: for 100 x 100, a 120 x 120 texture
            // passes (28800 against 30000) and 130 x 120 does not (31200).
            if (c.w < w || c.h < h || cArea * 2 > area * 3) continue;
            if (best < waiting_.size() && cArea >= bestArea) continue;
            bestArea = cArea;
        }
        best = i;
        if (!atLeast) break;
    }
    if (best == waiting_.size()) return SDL_CreateTexture(renderer_, format, access, w, h);
    SDL_Texture* t = waiting_[best].texture;
    bytes_ -= waiting_[best].bytes;
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(best));
    return t;
}

void TexturePool::give(SDL_Texture* texture) {
    if (!texture) return;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0) {
        SDL_DestroyTexture(texture);
        return;
    }
    // Counts four bytes a pixel whatever the format.
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    if (bytes > kMostBytes) {
        SDL_DestroyTexture(texture);
        return;
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    waiting_.push_back({texture, format, access, w, h, bytes, trims_});
    bytes_ += bytes;
    // Drops from the oldest end; the newcomer alone fits the limit, so it survives.
    while (bytes_ > kMostBytes)
        destroy(0);
}

void TexturePool::trim() {
    // Runs backwards because destroy shifts later entries down. A texture given at count 0
    // survives the first trim (0 < 0 fails) and goes at the second (0 < 1).
    for (std::size_t i = waiting_.size(); i-- > 0;)
        if (waiting_[i].trimmed < trims_) destroy(i);
    ++trims_;
}

void TexturePool::destroy(std::size_t index) {
    SDL_DestroyTexture(waiting_[index].texture);
    bytes_ -= waiting_[index].bytes;
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace platform
