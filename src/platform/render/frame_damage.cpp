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

// The pixels of the screen the boxes of n calls from `at` cover, counted apart.
long long boxes(const std::vector<PaintCommand>& calls, std::size_t at, std::size_t n, const SDL_Rect& screen) {
    long long sum = 0;
    for (std::size_t k = at; k < at + n; ++k) {
        const SDL_Rect box = calls[k].box();
        SDL_Rect shown;
        if (box.w > 0 && SDL_IntersectRect(&box, &screen, &shown)) sum += area(shown);
    }
    return sum;
}

// How far on the walk looks for a call that came or went.
constexpr std::size_t kLookAhead = 8;

bool sameButPixels(const PaintCommand& before, const PaintCommand& now) {
    PaintCommand same = now;
    same.version = before.version;
    return same == before;
}

// Where on screen the texels that changed since `before` lie, when the
// command is one quad whose texture runs straight across it (a painted
// picture); none when that cannot be told.
std::optional<SDL_Rect> changedPixels(const PaintCommand& before, const PaintCommand& now) {
    if (!now.picture) return std::nullopt;
    const std::optional<PixelRect> part = now.picture->changedSince(before.version);
    if (!part) return std::nullopt;
    if (part->empty()) return SDL_Rect{0, 0, 0, 0};
    const int tw = now.picture->width(), th = now.picture->height();
    const std::optional<SDL_FRect> r = now.onScreen(*part, tw, th);
    const std::optional<SDL_FRect> all = now.onScreen(PixelRect{0, 0, tw, th}, tw, th);
    if (!r || !all) return std::nullopt;
    PaintCommand corners;
    corners.vertices = {SDL_Vertex{{r->x, r->y}, {}, {}}, SDL_Vertex{{r->x + r->w, r->y + r->h}, {}, {}}};
    const SDL_Rect box = corners.box();
    // A filtered picture spreads a texel into its neighbours on screen.
    const float spread = std::max(all->w / static_cast<float>(tw), all->h / static_cast<float>(th));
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
    auto changed = [&](const PaintCommand& was, const PaintCommand& is) {
        if (std::optional<SDL_Rect> painted; sameButPixels(was, is) && (painted = changedPixels(was, is))) {
            damage.add(*painted);
        } else {
            damage.add(was);
            damage.add(is);
        }
    };
    // The two frames' calls are walked together. A call that came or went
    // (a sprite shown, a particle born) is passed over where the other
    // frame's call turns up a few calls on; calls that differ in place
    // (moved, repainted) change where both lie. What is left out
    // of the match changes where its box lies; the matched calls are the
    // same calls in the same order, so their pixels are too. A mask's steps
    // are never passed over: where they do not match, everything left
    // between the shared start and end counts.
    auto plain = [](const PaintCommand& c) { return c.step == PaintCommand::Step::triangles; };
    // How many plain calls of `in` from `at` come before one equal to `want`
    // (0 if none within a few).
    auto passOver = [&](const std::vector<PaintCommand>& in, std::size_t at, std::size_t end,
                        const PaintCommand& want) -> std::size_t {
        for (std::size_t d = 0; d < kLookAhead && at + d < end; ++d) {
            if (d > 0 && in[at + d] == want) return d;
            if (!plain(in[at + d])) return 0;
        }
        return 0;
    };
    const SDL_Rect screen{0, 0, w, h};
    std::size_t i = first, j = first;
    while (i < endBefore && j < endNow) {
        if (before[i] == now[j]) {
            ++i;
            ++j;
            continue;
        }
        // Of the calls that went, those that came, or these two changed,
        // whichever changes the fewest pixels.
        const std::size_t went = passOver(before, i, endBefore, now[j]);
        const std::size_t came = passOver(now, j, endNow, before[i]);
        const bool pair = plain(before[i]) && plain(now[j]);
        constexpr long long kNever = std::numeric_limits<long long>::max();
        const long long wentCost = went ? boxes(before, i, went, screen) : kNever;
        const long long cameCost = came ? boxes(now, j, came, screen) : kNever;
        const long long pairCost = pair ? boxes(before, i, 1, screen) + boxes(now, j, 1, screen) : kNever;
        if (wentCost == kNever && cameCost == kNever && pairCost == kNever) break;
        if (wentCost <= cameCost && wentCost <= pairCost) {
            for (const std::size_t end = i + went; i < end; ++i)
                damage.add(before[i]);
        } else if (cameCost <= pairCost) {
            for (const std::size_t end = j + came; j < end; ++j)
                damage.add(now[j]);
        } else {
            changed(before[i++], now[j++]);
        }
    }
    for (; i < endBefore; ++i)
        damage.add(before[i]);
    for (; j < endNow; ++j)
        damage.add(now[j]);
    return std::move(damage).done();
}

} // namespace platform
