// Laying text out in a box: line breaking (at spaces, and between any two
// CJK characters, which have no spaces), alignment, and rasterising the lines
// into one white picture that drawing tints with the text's colour.
#pragma once

#include "platform/base/pixels.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Font;

enum class TextAnchor {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};

// Width in pixels of a piece of text.
using MeasureText = std::function<int(std::string_view)>;

// Lines of `text` no wider than maxWidth where a break allows; "\n" always
// breaks. maxWidth <= 0 breaks only at "\n". A word wider than the box is
// cut between characters. Closing punctuation never starts a line.
std::vector<std::string> breakLines(std::string_view text, int maxWidth, const MeasureText& measure);

struct TextStyle {
    int pixelSize = 14;
    bool bold = false;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::upperLeft;
    bool wrap = true;
    int boxWidth = 0, boxHeight = 0; // pixels
};

// The picture is at least the box and grows to hold text that overflows it;
// (boxX, boxY) is where the box's top-left corner lies in the picture.
struct RenderedText {
    PixelImage image;
    int boxX = 0, boxY = 0;
    // The picture would pass pictureSizeAllowed: nothing was made.
    bool refused = false;
    int width = 0, height = 0; // of the picture refused
};

// White text on transparent; empty if there is nothing to show or the
// picture would be too large (`refused`).
RenderedText renderText(Font& font, std::string_view utf8, const TextStyle& style);

} // namespace platform
