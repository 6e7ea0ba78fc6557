// What drawn frames asked of SDL, in drawing order, so the same work can be
// drawn again without the engine (the draw benchmark's bare SDL loop does):
// each batch of triangles in screen pixels with the picture it samples, and
// the steps of each mask. A mask's shape triangles come between its
// maskShape and maskContent steps, its children's between maskContent and
// maskEnd. Only what was drawn is kept: triangles left out as wholly
// transparent or off the target are not.
//
// Set on a renderer with recordFrames (sdl_renderer.hpp).
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace platform {

class Texture;

struct FrameRecord {
    enum class Step { triangles, maskShape, maskContent, maskEnd };
    struct Entry {
        Step step = Step::triangles;
        // Null: plain colour. Points into the scene: valid while it lives.
        const Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices; // screen pixels
        std::vector<int> indices;
    };
    std::vector<Entry> entries;

    void triangles(const Texture* texture, std::span<const SDL_Vertex> vertices,
                   std::span<const int> indices);
    void mark(Step step);
    void clear() { entries.clear(); }

    // The pictures drawn, each once, in the order first drawn.
    std::vector<const Texture*> pictures() const;
    int masks() const;
    // The screen pixels the triangles cover, counted with overlaps (the fill).
    double coveredPixels() const;
};

} // namespace platform
