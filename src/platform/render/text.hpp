// The interface text label: UTF-8 text in a font and size (design pixels),
// aligned and wrapped in its object's rectangle, tinted by the colour. It is
// rasterised at the size it has on screen, once per change of text, font,
// size or style, and the picture is kept. While its scale on screen changes
// (a pop-up growing) the kept picture is drawn scaled, and rasterised again
// once the scale holds still or strays too far from the picture's. Text that
// does not fit the rectangle's height runs past it.
#pragma once

#include "platform/render/painter.hpp"
#include "platform/render/resource_codecs.hpp"
#include "platform/render/text_layout.hpp"
#include "platform/view/graphic.hpp"

#include <memory>
#include <string>

namespace platform {

void to_json(Value& j, TextAnchor a);
void from_json(const Value& j, TextAnchor& a);

class Text : public Graphic, public Drawable {
public:
    std::string text;
    std::shared_ptr<Font> font; // null: the library's default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::upperLeft;
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;

    bool hitTest(Vec2 world) const override;
    void paint(Painter& painter) const override;

    // The picture last rasterised (for tests); null before the first draw.
    const std::shared_ptr<Texture>& rendered() const { return cache_.texture; }

    static void describe(ClassBuilder<Text>& c);

private:
    struct Cache {
        std::string text;
        std::shared_ptr<Font> font;
        int fontSize = 0;
        Vec2 rectSize;
        TextStyle style;
        std::shared_ptr<Texture> texture;
        int boxX = 0, boxY = 0;
        float pixelsPerUnit = 0;     // the picture's
        float lastPixelsPerUnit = 0; // the last frame's
    };
    void rasterise(const std::shared_ptr<Font>& f, const TextStyle& style, Vec2 rectSize,
                   float pixelsPerUnit) const;

    mutable Cache cache_;
};

} // namespace platform
