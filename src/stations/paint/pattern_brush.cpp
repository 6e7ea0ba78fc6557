#include "stations/paint/pattern_brush.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace game {

using platform::PixelImage;
using platform::PixelRect;

namespace {

// How far a disc of radius r reaches either side of its centre on the row
// dy away (dy in [-r, r)); -1 on a row it does not touch.
std::vector<int> halfWidths(int r) {
    std::vector<int> half(static_cast<std::size_t>(2 * r), -1);
    for (int dy = -r; dy < r; ++dy) {
        int h = -1;
        while (h + 1 < r && (h + 1) * (h + 1) + dy * dy < r * r)
            ++h;
        half[static_cast<std::size_t>(dy + r)] = h;
    }
    return half;
}

} // namespace

bool opaqueBlackAt(const PixelImage& canvas, int x, int y) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return false;
    const std::uint8_t* p = &canvas.rgba[(static_cast<std::size_t>(y) * canvas.width + x) * 4];
    return p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0;
}

void PatternBrush::setPattern(PixelImage pattern) {
    pattern_ = std::move(pattern);
    rows_.clear();
    if (pattern_.width <= 0 || pattern_.rgba.empty()) return;
    const int w = pattern_.width;
    rows_.resize(static_cast<std::size_t>(w) * w * 4);
    for (int r = 0; r < w; ++r)
        for (int x = 0; x < w; ++x)
            std::memcpy(&rows_[(static_cast<std::size_t>(r) * w + x) * 4], patternPixel(x, r), 4);
}

const std::uint8_t* PatternBrush::patternPixel(int x, int y) const {
    const std::size_t w = static_cast<std::size_t>(pattern_.width);
    const std::size_t at = ((static_cast<std::size_t>(y) % w + (static_cast<std::size_t>(x) % w) * w) * 4) %
                           pattern_.rgba.size();
    return pattern_.rgba.data() + at;
}

// Row y from x0 to x1 (both inside the buffer) takes the pattern, copied in
// runs of the prepared row.
void PatternBrush::fill(PixelImage& canvas, int y, int x0, int x1) const {
    const std::size_t w = static_cast<std::size_t>(pattern_.width);
    const std::uint8_t* row = rows_.data() + (static_cast<std::size_t>(y) % w) * w * 4;
    std::uint8_t* out = canvas.rgba.data() + (static_cast<std::size_t>(y) * canvas.width + x0) * 4;
    std::size_t col = static_cast<std::size_t>(x0) % w, left = static_cast<std::size_t>(x1 - x0 + 1);
    while (left > 0) {
        const std::size_t run = std::min(left, w - col);
        std::memcpy(out, row + col * 4, run * 4);
        out += run * 4;
        left -= run;
        col = 0;
    }
}

PixelRect PatternBrush::disc(PixelImage& canvas, int x, int y) const {
    if (!ready() || canvas.empty() || opaqueBlackAt(canvas, x, y)) return {};
    const std::vector<int> half = halfWidths(size);
    PixelRect changed;
    for (int dy = -size; dy < size; ++dy) {
        const int ty = y + dy, h = half[static_cast<std::size_t>(dy + size)];
        if (ty < 0 || ty >= canvas.height || h < 0) continue;
        const int from = std::max(x - h, 0), to = std::min(x + h, canvas.width - 1);
        if (from > to) continue;
        fill(canvas, ty, from, to);
        changed = changed.united(PixelRect{from, ty, to - from + 1, 1});
    }
    return changed;
}

// The discs overlap, and a pixel takes the same pattern pixel whichever
// disc covers it, so each covered pixel is written once. Which discs are
// stamped is still decided in order: a disc's centre is read as the discs
// before it left it.
PixelRect PatternBrush::line(PixelImage& canvas, int x0, int y0, int x1, int y1) const {
    if (!ready() || canvas.empty()) return {};
    std::vector<std::pair<int, int>> discs;
    forEachDiscAlong(x0, y0, x1, y1, size, [&](int x, int y) {
        const bool covered = std::any_of(discs.begin(), discs.end(), [&](const std::pair<int, int>& d) {
            const int dx = x - d.first, dy = y - d.second;
            return dx * dx + dy * dy < size * size;
        });
        bool black = opaqueBlackAt(canvas, x, y);
        if (covered && x >= 0 && y >= 0 && x < canvas.width && y < canvas.height) {
            const std::uint8_t* p = patternPixel(x, y);
            black = p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] != 0;
        }
        if (!black) discs.emplace_back(x, y);
    });
    if (discs.empty()) return {};
    const std::vector<int> half = halfWidths(size);
    int top = discs.front().second, bottom = top;
    for (auto& d : discs) {
        top = std::min(top, d.second);
        bottom = std::max(bottom, d.second);
    }
    PixelRect changed;
    std::vector<std::pair<int, int>> spans;
    for (int y = std::max(top - size, 0); y < std::min(bottom + size, canvas.height); ++y) {
        spans.clear();
        for (auto& d : discs) {
            const int dy = y - d.second;
            if (dy < -size || dy >= size) continue;
            const int h = half[static_cast<std::size_t>(dy + size)];
            if (h >= 0) spans.emplace_back(d.first - h, d.first + h);
        }
        // Nearly in order already (the discs follow the line): insertion.
        for (std::size_t i = 1; i < spans.size(); ++i)
            for (std::size_t j = i; j > 0 && spans[j] < spans[j - 1]; --j)
                std::swap(spans[j], spans[j - 1]);
        for (std::size_t i = 0; i < spans.size();) {
            int from = spans[i].first, to = spans[i].second;
            for (++i; i < spans.size() && spans[i].first <= to + 1; ++i)
                to = std::max(to, spans[i].second);
            from = std::max(from, 0);
            to = std::min(to, canvas.width - 1);
            if (from > to) continue;
            fill(canvas, y, from, to);
            changed = changed.united(PixelRect{from, y, to - from + 1, 1});
        }
    }
    return changed;
}

} // namespace game
