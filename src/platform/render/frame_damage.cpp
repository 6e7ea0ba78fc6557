#include "platform/render/frame_damage.hpp"

#include "platform/render/texture.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {
namespace {

long long area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool touching(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Joins the two rectangles whose union adds the fewest pixels.
void joinClosest(std::vector<SDL_Rect>& rects) {
    std::size_t bi = 0, bj = 1;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const long long waste = area(joined(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
            if (waste < best) {
                best = waste;
                bi = i;
                bj = j;
            }
        }
    rects[bi] = joined(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
}

bool sameButPixels(const PaintCommand& before, const PaintCommand& now) {
    PaintCommand same = now;
    same.version = before.version;
    return same == before;
}

// Where on screen the texels that changed since `before` lie, when the
// command is one quad whose texture runs straight across it (a painted
// picture); none when that cannot be told.
std::optional<SDL_Rect> changedPixels(const PaintCommand& before, const PaintCommand& now) {
    if (!now.picture || now.vertices.size() != 4 || now.indices.size() != 6) return std::nullopt;
    const std::optional<PixelRect> part = now.picture->changedSince(before.version);
    if (!part) return std::nullopt;
    if (part->empty()) return SDL_Rect{0, 0, 0, 0};
    const SDL_Vertex* v = now.vertices.data();
    // Screen = origin + du * (u - u0) + dv * (v - v0), from the corners 0, 1 and 3.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-3f * (1 + std::fabs(a) + std::fabs(b)); };
    for (int k : {0, 1}) {
        auto pos = [&](int i) { return k ? v[i].position.y : v[i].position.x; };
        auto tex = [&](int i) { return k ? v[i].tex_coord.y : v[i].tex_coord.x; };
        if (!near(pos(0) + pos(2), pos(1) + pos(3)) || !near(tex(0) + tex(2), tex(1) + tex(3))) return std::nullopt;
    }
    const float du = v[1].tex_coord.x - v[0].tex_coord.x, dv = v[3].tex_coord.y - v[0].tex_coord.y;
    if (v[1].tex_coord.y != v[0].tex_coord.y || v[3].tex_coord.x != v[0].tex_coord.x || du == 0 || dv == 0)
        return std::nullopt;
    const float tw = static_cast<float>(now.picture->width()), th = static_cast<float>(now.picture->height());
    if (!(tw > 0 && th > 0)) return std::nullopt;
    PaintCommand corners;
    for (float u : {static_cast<float>(part->x) / tw, static_cast<float>(part->right()) / tw})
        for (float t : {static_cast<float>(part->y) / th, static_cast<float>(part->bottom()) / th}) {
            const float a = (u - v[0].tex_coord.x) / du, b = (t - v[0].tex_coord.y) / dv;
            SDL_Vertex c{};
            c.position.x = v[0].position.x + a * (v[1].position.x - v[0].position.x) +
                           b * (v[3].position.x - v[0].position.x);
            c.position.y = v[0].position.y + a * (v[1].position.y - v[0].position.y) +
                           b * (v[3].position.y - v[0].position.y);
            corners.vertices.push_back(c);
        }
    SDL_Rect box = corners.box();
    // A filtered picture spreads a texel into its neighbours on screen.
    const float spread = std::max(std::fabs(v[1].position.x - v[0].position.x) / (std::fabs(du) * tw),
                                  std::fabs(v[3].position.y - v[0].position.y) / (std::fabs(dv) * th));
    const int margin = static_cast<int>(std::ceil(std::min(spread, 64.0f))) + 1;
    return SDL_Rect{box.x - margin, box.y - margin, box.w + 2 * margin, box.h + 2 * margin};
}

class Collector {
public:
    Collector(int w, int h) : screen_{0, 0, w, h} {}

    void add(const PaintCommand& c) { add(c.box()); }

    void add(SDL_Rect box) {
        SDL_Rect shown;
        if (box.w <= 0 || !SDL_IntersectRect(&box, &screen_, &shown)) return;
        // Joined with whatever it touches, again while the union grows into more.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < rects_.size(); ++i)
                if (touching(rects_[i], shown)) {
                    shown = joined(shown, rects_[i]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                    grew = true;
                    break;
                }
        }
        rects_.push_back(shown);
        if (rects_.size() > 4 * FrameDamage::kMostRects) joinClosest(rects_);
    }

    FrameDamage done() && {
        while (rects_.size() > FrameDamage::kMostRects)
            joinClosest(rects_);
        return {std::move(rects_)};
    }

private:
    SDL_Rect screen_;
    std::vector<SDL_Rect> rects_;
};

} // namespace

long long FrameDamage::pixels() const {
    long long n = 0;
    for (const SDL_Rect& r : rects)
        n += area(r);
    return n;
}

FrameDamage frameDamage(const std::vector<PaintCommand>& before, const std::vector<PaintCommand>& now, int w,
                        int h) {
    Collector damage(w, h);
    std::size_t first = 0;
    const std::size_t shorter = std::min(before.size(), now.size());
    while (first < shorter && before[first] == now[first])
        ++first;
    std::size_t last = 0; // shared at the end, after `first`
    while (last < shorter - first && before[before.size() - 1 - last] == now[now.size() - 1 - last])
        ++last;
    const std::size_t endBefore = before.size() - last, endNow = now.size() - last;
    if (before.size() == now.size()) {
        for (std::size_t i = first; i < endNow; ++i)
            if (before[i] == now[i]) {
                continue;
            } else if (std::optional<SDL_Rect> painted;
                       sameButPixels(before[i], now[i]) && (painted = changedPixels(before[i], now[i]))) {
                damage.add(*painted);
            } else {
                damage.add(before[i]);
                damage.add(now[i]);
            }
    } else {
        for (std::size_t i = first; i < endBefore; ++i)
            damage.add(before[i]);
        for (std::size_t i = first; i < endNow; ++i)
            damage.add(now[i]);
    }
    return std::move(damage).done();
}

} // namespace platform
