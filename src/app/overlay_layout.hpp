// Where the window program draws the simulated host's stand-ins over the
// game, in output pixels: the banner strip, the toasts above it, and a
// host screen's panel with its title, text and one button per choice.
// Pure geometry, so drawing and clicking agree and tests can check it.
#pragma once

#include "platform/base/math.hpp"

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
// The i-th toast from the bottom, above the banner when it shows.
Rect toastRect(int width, int height, std::size_t i, bool bannerShown);

// The choice whose button holds the point, if any.
std::optional<int> choiceAt(const ScreenPanelLayout& layout, Vec2 point);

} // namespace platform::app
