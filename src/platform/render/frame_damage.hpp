// What changed on screen from one frame to the next, from the two frames'
// drawing calls (paint_command.hpp): the boxes of every call that is not in
// the other frame, in a few rectangles. Calls the frames share at the start
// and at the end are the same pixels; between them only those that differ
// count, and calls that came or went (matched past them when the other
// frame's call turns up a few calls on; where a mask's steps do not match,
// every call from there to the shared end counts). A
// picture repainted in part (the same quad, a newer version whose change
// is one remembered rectangle) counts where the repainted texels show.
// Internal to src/platform/render.
#pragma once

#include "platform/render/paint_command.hpp"

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace platform {

struct FrameDamage {
    static constexpr std::size_t kMostRects = 4;
    // On the w x h target; empty when nothing changed.
    std::vector<SDL_Rect> rects;
    long long pixels() const;
};

FrameDamage frameDamage(const std::vector<PaintCommand>& before, const std::vector<PaintCommand>& now, int w,
                        int h);

} // namespace platform
