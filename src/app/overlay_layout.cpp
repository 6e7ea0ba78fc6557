/*
 * Turns a window size into rectangles, mostly as fractions of it, with lower limits that keep
 * buttons, banner and toasts from shrinking too far. The toasts stack up from the banner's top
 * edge, and the design-pixel banner is the same strip scaled and flipped. A click is tested
 * against a finished panel layout, so pass the one that was drawn.
 */
#include "app/overlay_layout.hpp"

#include <algorithm>

namespace platform::app {

ScreenPanelLayout layoutScreenPanel(int width, int height, std::size_t choices) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    ScreenPanelLayout l;
    // At 1000 x 2000 the panel is 840 wide and min(1200, 1176) = 1176 high.
    const float pw = w * 0.84f, ph = std::min(h * 0.6f, pw * 1.4f);
    l.panel = {(w - pw) / 2, (h - ph) / 2, pw, ph};
    const float pad = pw * 0.06f;
    const float buttonH = std::max(32.0f, ph * 0.11f), gap = buttonH * 0.3f;
    l.title = {l.panel.x + pad, l.panel.y + pad, pw - 2 * pad, ph * 0.12f};
    const float buttonsH = static_cast<float>(choices) * buttonH + static_cast<float>(choices) * gap;
    const float textTop = l.title.y + l.title.h + pad / 2;
    // Text gets what the title and buttons leave; with many choices that would turn negative, so
    // it stops at zero.
    l.text = {l.panel.x + pad, textTop, pw - 2 * pad,
              std::max(0.0f, l.panel.y + ph - pad - buttonsH - textTop)};
    // The gap counted above the first button keeps it off the text, and the last button ends
    // exactly one pad above the panel's bottom.
    float y = l.panel.y + ph - pad - buttonsH + gap;
    for (std::size_t i = 0; i < choices; ++i) {
        l.buttons.push_back({l.panel.x + pad, y, pw - 2 * pad, buttonH});
        y += buttonH + gap;
    }
    return l;
}

Rect bannerRect(int width, int height) {
    const float h = std::max(40.0f, static_cast<float>(height) * 0.08f);
    return {0, static_cast<float>(height) - h, static_cast<float>(width), h};
}

Vec2 designCanvasSize(const Screen& screen) {
    constexpr Vec2 reference{1080, 1920};
    const float aspect = screen.aspect(), narrowest = reference.x / reference.y;
    // A 1080 x 2400 screen has aspect 0.45, below 0.5625, so the height becomes 1920 * 1.25 = 2400
    // and the width stays 1080.
    const float height = aspect > 0 && aspect < narrowest ? reference.y * (narrowest / aspect) : reference.y;
    return {height * aspect, height};
}

Rect bannerDesignRect(const Screen& screen) {
    const Rect b = bannerRect(screen.width, screen.height);
    const float k = screen.height > 0 ? designCanvasSize(screen).y / static_cast<float>(screen.height) : 1.0f;
    // Flips y: the strip touches the bottom of the output, so its design y is 0. At 540 x 960, k
    // is 2 and the height 76.8 becomes 153.6.
    return {b.x * k, (static_cast<float>(screen.height) - b.y - b.h) * k, b.w * k, b.h * k};
}

Rect toastRect(int width, int height, std::size_t i, bool bannerShown) {
    const float w = static_cast<float>(width), H = static_cast<float>(height);
    const float th = std::max(28.0f, H * 0.05f), gap = th * 0.25f;
    float bottom = (bannerShown ? bannerRect(width, height).y : H) - H * 0.04f;
    // With height 1000 and no banner, toast 0 starts at 910 and toast 1 at 847.5.
    float y = bottom - th - static_cast<float>(i) * (th + gap);
    return {w * 0.1f, y, w * 0.8f, th};
}

std::optional<int> choiceAt(const ScreenPanelLayout& layout, Vec2 point) {
    for (std::size_t i = 0; i < layout.buttons.size(); ++i)
        if (layout.buttons[i].contains(point)) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace platform::app
