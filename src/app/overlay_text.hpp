// Text for the window program's stand-in host screens: one font file
// opened at the sizes asked for, each text rendered once into a texture and
// reused while it shows. Owns SDL resources: destroy it before the SDL
// renderer it drew with.
#pragma once

#include "platform/base/math.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace platform::app {

class OverlayText {
public:
    explicit OverlayText(std::string fontFile);
    ~OverlayText();
    OverlayText(const OverlayText&) = delete;
    OverlayText& operator=(const OverlayText&) = delete;

    // Wrapped to the box's width and centred in it; clipped to the box.
    void draw(SDL_Renderer* r, const std::string& text, Rect box, int pixelSize, SDL_Color color);

private:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    using Key = std::tuple<std::string, int, int, Uint32>;
    TTF_Font* font(int size);
    Rendered render(SDL_Renderer* r, const Key& key, SDL_Color color);
    void clear();

    std::string fontFile_;
    bool ttf_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Rendered> cache_;
};

} // namespace platform::app
