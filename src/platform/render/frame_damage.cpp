#include "platform/render/frame_damage.hpp"

#include <algorithm>
#include <limits>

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

class Collector {
public:
    Collector(int w, int h) : screen_{0, 0, w, h} {}

    void add(const PaintCommand& c) {
        SDL_Rect box = c.box(), shown;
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
            if (!(before[i] == now[i])) {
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
