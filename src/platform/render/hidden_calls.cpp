#include "platform/render/hidden_calls.hpp"

#include "platform/render/texture.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

// What is left of `box` after taking each rectangle away, in a bounded
// number of pieces; false past it (then nothing is known).
bool uncovered(const SDL_Rect& box, const std::vector<SDL_Rect>& cover, std::vector<SDL_Rect>& left) {
    constexpr std::size_t kMostPieces = 32;
    std::vector<SDL_Rect> next;
    left.assign(1, box);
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
    return true;
}

// Where one side of a quad lies on screen, and its texture coordinate.
struct Side {
    float position, texCoord;
};

// Where along one axis a quad running from `a` (texture coordinate ta) to
// `b` (tb) may be cut so that it still shows [from, to]: on a texel's edge
// (a picture shown at its own size stays a copy of whole texels), no
// further in than that. `texels` is the picture's size along the axis
// (0: a plain colour).
void cutAxis(float a, float ta, float b, float tb, float from, float to, int texels, Side& low, Side& high) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    const float perPosition = (tb - ta) / (b - a);
    auto at = [&](float x) { return ta + (x - a) * perPosition; };
    auto snapped = [&](float x, bool down) {
        if (texels <= 0) return x;
        const double t = static_cast<double>(at(x)) * texels;
        // Texel edges are whole texture coordinates times the size; the
        // one on the outer side of x.
        const bool rising = (perPosition > 0) == down;
        const double edge = rising ? std::floor(t) : std::ceil(t);
        return a + static_cast<float>((edge / texels - ta) / perPosition);
    };
    low = {lo, lo == a ? ta : tb};
    high = {hi, hi == a ? ta : tb};
    if (from > lo) {
        const float x = snapped(from, true);
        if (x > lo && x < hi) low = {x, at(x)};
    }
    if (to < hi) {
        const float x = snapped(to, false);
        if (x < hi && x > low.position) high = {x, at(x)};
    }
}

// Cuts an unturned quad of one colour to the part of it `keep` needs;
// false (left as it was) for any other call.
bool cutTo(PaintCommand& c, const SDL_Rect& keep) {
    if (!plainTexturedQuad(c.vertices, c.indices)) return false;
    const SDL_Vertex* v = c.vertices.data();
    // Unturned: v0-v1 runs along x and v0-v3 along y on screen too.
    if (v[1].position.y != v[0].position.y || v[3].position.x != v[0].position.x ||
        v[2].position.x != v[1].position.x || v[2].position.y != v[3].position.y)
        return false;
    if (v[1].position.x == v[0].position.x || v[3].position.y == v[0].position.y) return false;
    const int tw = c.picture ? c.picture->width() : 0, th = c.picture ? c.picture->height() : 0;
    // Two pixels past what must show: filtering reaches no further.
    constexpr float kMargin = 2;
    Side left, right, top, bottom;
    cutAxis(v[0].position.x, v[0].tex_coord.x, v[1].position.x, v[1].tex_coord.x,
            static_cast<float>(keep.x) - kMargin, static_cast<float>(keep.x + keep.w) + kMargin, tw, left, right);
    cutAxis(v[0].position.y, v[0].tex_coord.y, v[3].position.y, v[3].tex_coord.y,
            static_cast<float>(keep.y) - kMargin, static_cast<float>(keep.y + keep.h) + kMargin, th, top, bottom);
    const float x0 = v[0].position.x, y0 = v[0].position.y;
    const float x1 = v[1].position.x, y1 = v[3].position.y;
    for (SDL_Vertex& k : c.vertices) {
        const Side& sx = (k.position.x == std::min(x0, x1)) ? left : right;
        const Side& sy = (k.position.y == std::min(y0, y1)) ? top : bottom;
        k.position = {sx.position, sy.position};
        k.tex_coord = {sx.texCoord, sy.texCoord};
    }
    if (c.opaque.w > 0) {
        const SDL_Rect box = c.box();
        if (!SDL_IntersectRect(&c.opaque, &box, &c.opaque)) c.opaque = {0, 0, 0, 0};
    }
    return true;
}

} // namespace

void leaveOutHidden(std::vector<PaintCommand>& frame, int w, int h) {
    const SDL_Rect screen{0, 0, w, h};
    std::vector<SDL_Rect> cover; // opaque parts of the calls after the one looked at
    std::vector<SDL_Rect> pieces;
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
                if (on.w <= 0 || (uncovered(on, cover, pieces) && pieces.empty()))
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
            const SDL_Rect on = shown(c.box());
            const bool known = on.w > 0 && uncovered(on, cover, pieces);
            if (on.w <= 0 || (known && pieces.empty())) {
                hidden[k] = true;
                break;
            }
            // Shown in part (the scene between a curtain's opening halves):
            // only that part is drawn, when it saves a good share.
            if (known) {
                SDL_Rect part = pieces[0];
                for (const SDL_Rect& p : pieces)
                    SDL_UnionRect(&part, &p, &part);
                if (static_cast<long long>(part.w) * part.h * 5 < static_cast<long long>(on.w) * on.h * 4)
                    cutTo(frame[k], part);
            }
            if (frame[k].opaque.w > 0) cover.push_back(frame[k].opaque);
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
