#include "platform/render/hidden_calls.hpp"

#include <cstddef>

namespace platform {
namespace {

// Whether the rectangles together cover `box`: what is left of it after
// taking each away, in a bounded number of pieces (past it: not covered).
bool covered(const SDL_Rect& box, const std::vector<SDL_Rect>& cover) {
    constexpr std::size_t kMostPieces = 32;
    std::vector<SDL_Rect> left{box}, next;
    for (const SDL_Rect& r : cover) {
        next.clear();
        for (const SDL_Rect& p : left) {
            SDL_Rect i;
            if (!SDL_IntersectRect(&p, &r, &i)) {
                next.push_back(p);
                continue;
            }
            if (i.y > p.y) next.push_back({p.x, p.y, p.w, i.y - p.y});
            if (i.y + i.h < p.y + p.h) next.push_back({p.x, i.y + i.h, p.w, p.y + p.h - i.y - i.h});
            if (i.x > p.x) next.push_back({p.x, i.y, i.x - p.x, i.h});
            if (i.x + i.w < p.x + p.w) next.push_back({i.x + i.w, i.y, p.x + p.w - i.x - i.w, i.h});
        }
        left.swap(next);
        if (left.empty()) return true;
        if (left.size() > kMostPieces) return false;
    }
    return left.empty();
}

} // namespace

void leaveOutHidden(std::vector<PaintCommand>& frame, int w, int h) {
    const SDL_Rect screen{0, 0, w, h};
    std::vector<SDL_Rect> cover; // opaque parts of the calls after the one looked at
    std::vector<bool> hidden(frame.size(), false);
    int depth = 0;
    std::size_t maskEnd = 0;
    SDL_Rect maskBox{0, 0, 0, 0};
    auto shown = [&](const SDL_Rect& box) {
        SDL_Rect on;
        return box.w > 0 && SDL_IntersectRect(&box, &screen, &on) ? on : SDL_Rect{0, 0, 0, 0};
    };
    for (std::size_t k = frame.size(); k-- > 0;) {
        const PaintCommand& c = frame[k];
        switch (c.step) {
        case PaintCommand::Step::maskEnd:
            if (depth++ == 0) {
                maskEnd = k;
                maskBox = {0, 0, 0, 0};
            }
            break;
        case PaintCommand::Step::maskShape:
            if (depth > 0 && --depth == 0) {
                const SDL_Rect on = shown(maskBox);
                if (on.w <= 0 || covered(on, cover))
                    for (std::size_t i = k; i <= maskEnd; ++i)
                        hidden[i] = true;
            }
            break;
        case PaintCommand::Step::maskContent:
            break;
        case PaintCommand::Step::triangles:
            if (depth > 0) {
                const SDL_Rect box = c.box();
                if (box.w > 0) {
                    if (maskBox.w > 0)
                        SDL_UnionRect(&maskBox, &box, &maskBox);
                    else
                        maskBox = box;
                }
                break;
            }
            if (const SDL_Rect on = shown(c.box()); on.w <= 0 || covered(on, cover))
                hidden[k] = true;
            else if (c.opaque.w > 0)
                cover.push_back(c.opaque);
            break;
        }
    }
    if (depth != 0) return; // unmatched steps: left as drawn
    std::size_t kept = 0;
    for (std::size_t k = 0; k < frame.size(); ++k)
        if (!hidden[k]) {
            if (kept != k) frame[kept] = std::move(frame[k]);
            ++kept;
        }
    frame.resize(kept);
}

} // namespace platform
