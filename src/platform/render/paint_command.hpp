// One drawing call of a frame in the target's pixels, kept to be drawn
// later or compared with another frame's: triangles with the picture they
// sample, or a step of a mask (its shape's triangles come between maskShape
// and maskContent, its children's between maskContent and maskEnd).
// Internal to src/platform/render.
#pragma once

#include "platform/render/pixel_rect.hpp"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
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
    // Pixels it is known to cover with no see-through pixel (empty: none).
    SDL_Rect opaque{0, 0, 0, 0};

    // The same picture at the same version, the same triangles.
    bool operator==(const PaintCommand& o) const;
    // The whole pixels its triangles can touch, with a pixel's margin;
    // empty for a mask's step.
    SDL_Rect box() const;
    // Where these texels of its picture land on screen, when it is one quad
    // whose picture runs straight across it; none otherwise.
    std::optional<SDL_FRect> onScreen(PixelRect texels, int pictureW, int pictureH) const;
    // Sets `opaque` from the picture's solid band, for an unfaded quad.
    void findOpaque(PixelRect solid, int pictureW, int pictureH);
};

// Whether triangles are one rectangle's two (0 1 2, 0 2 3) in one colour,
// the texture's axes running along its sides (v0-v1 and v0-v3): a picture
// drawn plainly, which a copy or a cut can stand for.
bool plainTexturedQuad(std::span<const SDL_Vertex> vertices, std::span<const int> indices);

} // namespace platform
