// One drawing call of a frame in the target's pixels, kept to be drawn
// later or compared with another frame's: triangles with the picture they
// sample, or a step of a mask (its shape's triangles come between maskShape
// and maskContent, its children's between maskContent and maskEnd).
// Internal to src/platform/render.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform {

class Texture;

struct PaintCommand {
    enum class Step { triangles, maskShape, maskContent, maskEnd };
    // Null: plain colour. Only valid in the frame that made the command;
    // comparisons go by serial and version.
    const Texture* picture = nullptr;
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    unsigned version = 0;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Step step = Step::triangles;

    // The same picture at the same version, the same triangles.
    bool operator==(const PaintCommand& o) const;
    // The whole pixels its triangles can touch, with a pixel's margin;
    // empty for a mask's step.
    SDL_Rect box() const;
};

} // namespace platform
