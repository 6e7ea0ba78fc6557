// The SDL_ttf side of a Font: one opened face per pixel size and boldness.
// Internal to src/platform/render.
#pragma once

#include "platform/render/font.hpp"

#include <SDL_ttf.h>

#include <map>
#include <utility>

namespace platform {

struct Font::Faces {
    std::filesystem::path file;
    std::map<std::pair<int, bool>, TTF_Font*> open;
    ~Faces();
    // The face at this pixel size; null if SDL_ttf cannot open it.
    TTF_Font* at(int pixelSize, bool bold);
};

} // namespace platform
