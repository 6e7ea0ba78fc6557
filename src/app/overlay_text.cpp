/*
 * Draws wrapped, centred text by way of two caches: fonts by pixel size, and finished textures by
 * text, size, wrap width and colour. A draw builds the key, takes or renders the texture, then
 * copies it into the box under a clip. Textures belong to the cache, so a returned Rendered is
 * just a borrowed handle, good until the cache is next cleared. When SDL_ttf or the font is
 * unavailable, drawing does nothing.
 */
#include "app/overlay_text.hpp"

#include "platform/base/log.hpp"

#include <algorithm>
#include <cmath>

namespace platform::app {
namespace {

// Toasts and screens show a handful of texts; more than this is old ones.
constexpr std::size_t kMaxCached = 64;

// Gives the colour an ordered form for the map key; opaque red becomes 0xFF0000FF.
Uint32 packed(SDL_Color c) {
    return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | Uint32(c.a);
}

} // namespace

OverlayText::OverlayText(std::string fontFile) : fontFile_(std::move(fontFile)) {
    ttf_ = TTF_Init() == 0; // counted: the game's own text keeps its use
    if (!ttf_) Log::warning(std::string("overlay text: ") + TTF_GetError());
}

// Fonts must be closed before TTF_Quit, which is called only to match a successful TTF_Init.
OverlayText::~OverlayText() {
    clear();
    for (auto& [size, f] : fonts_)
        TTF_CloseFont(f);
    if (ttf_) TTF_Quit();
}

void OverlayText::clear() {
    for (auto& [k, r] : cache_)
        SDL_DestroyTexture(r.texture);
    cache_.clear();
}

TTF_Font* OverlayText::font(int size) {
    if (!ttf_) return nullptr;
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), size);
    if (!f)
        Log::warning("overlay text: cannot open " + fontFile_ + ": " + TTF_GetError());
    else
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
    // A failed open is stored as null too, so the warning comes once per size and not on every
    // draw.
    fonts_[size] = f;
    return f;
}

OverlayText::Rendered OverlayText::render(SDL_Renderer* r, const Key& key, SDL_Color color) {
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    // Drops the whole cache at the limit instead of tracking age; texts still showing are rendered
    // again at their next draw. This happens before the new texture exists, so the one returned
    // stays valid.
    if (cache_.size() >= kMaxCached) clear();
    Rendered out;
    const auto& [text, size, wrap, c] = key;
    TTF_Font* f = font(size);
    if (!f || text.empty()) return out;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, static_cast<Uint32>(wrap));
    if (!s) return out;
    out.texture = SDL_CreateTextureFromSurface(r, s);
    out.w = s->w;
    out.h = s->h;
    SDL_FreeSurface(s);
    // Failures are not cached, so the next draw tries again.
    if (out.texture) cache_[key] = out;
    return out;
}

void OverlayText::draw(SDL_Renderer* r, const std::string& text, Rect box, int pixelSize, SDL_Color color) {
    // At least 1, because SDL_ttf takes a wrap width of 0 as breaking at newlines only.
    const int wrap = std::max(1, static_cast<int>(box.w));
    Rendered t = render(r, Key{text, pixelSize, wrap, packed(color)}, color);
    if (!t.texture) return;
    SDL_Rect clip{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                  static_cast<int>(box.h)};
    SDL_Rect dst{static_cast<int>(std::lround(box.x + (box.w - t.w) / 2)),
                 static_cast<int>(std::lround(box.y + (box.h - t.h) / 2)), t.w, t.h};
    SDL_RenderSetClipRect(r, &clip);
    SDL_RenderCopy(r, t.texture, nullptr, &dst);
    // Null turns clipping off, so later drawing is not cut to this box.
    SDL_RenderSetClipRect(r, nullptr);
}

} // namespace platform::app
