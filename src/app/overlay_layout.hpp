// Where the window program draws the simulated host's stand-ins over the
// game, in output pixels: the banner strip, the toasts above it, and a
// host screen's panel with its title, text and one button per choice.
// Pure geometry, so drawing and clicking agree and tests can check it. The
// banner is also given in design pixels, to find game controls under it.
#pragma once

#include "platform/base/math.hpp"
#include "platform/view/screen.hpp"

#include <optional>
#include <vector>

namespace platform::app {

struct ScreenPanelLayout {
    Rect panel;
    Rect title;
    Rect text;
    std::vector<Rect> buttons; // in choice order
};

ScreenPanelLayout layoutScreenPanel(int width, int height, std::size_t choices);
Rect bannerRect(int width, int height);

// The size in design pixels of the canvas the scenes lay out on, for a
// screen of this shape: 1080 x 1920, wider on a wider screen, taller on a
// screen narrower than 9:16 (as Canvas and Camera size it by default).
Vec2 designCanvasSize(const Screen& screen);
// Where the banner covers the canvas, in design pixels from the canvas's
// bottom-left corner, y up: what a game control must stay out of.
Rect bannerDesignRect(const Screen& screen);
// The i-th toast from the bottom, above the banner when it shows.
Rect toastRect(int width, int height, std::size_t i, bool bannerShown);

// The choice whose button holds the point, if any.
std::optional<int> choiceAt(const ScreenPanelLayout& layout, Vec2 point);

} // namespace platform::app
