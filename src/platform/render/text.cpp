#include "platform/render/text.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/enum_names.hpp"
#include "platform/render/font.hpp"
#include "platform/render/mask.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr std::pair<TextAnchor, const char*> kAnchors[] = {
    {TextAnchor::upperLeft, "upperLeft"},       {TextAnchor::upperCenter, "upperCenter"},
    {TextAnchor::upperRight, "upperRight"},     {TextAnchor::middleLeft, "middleLeft"},
    {TextAnchor::middleCenter, "middleCenter"}, {TextAnchor::middleRight, "middleRight"},
    {TextAnchor::lowerLeft, "lowerLeft"},       {TextAnchor::lowerCenter, "lowerCenter"},
    {TextAnchor::lowerRight, "lowerRight"}};

// Pixels on screen, held just past the picture limit so that no size from
// data (however scaled) overflows an int on its way to renderText.
int screenPixels(double v) {
    if (!(v > -1)) return -1;
    return static_cast<int>(std::round(std::min(v, static_cast<double>(kMaxPictureSide) + 1)));
}

// How far a kept picture may be scaled on screen before it is rasterised
// again: past this a blurry enlargement shows; below the least the picture
// holds far more pixels than it shows, and they alias.
constexpr float kMostEnlargement = 1.25f;
constexpr float kLeastShrink = 0.5f;

bool nearEnough(float grown) {
    return grown <= kMostEnlargement && grown >= kLeastShrink;
}

// The same lines in the same box, whatever the pixel size.
bool sameShape(const TextStyle& a, const TextStyle& b) {
    return a.bold == b.bold && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.wrap == b.wrap;
}

bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return sameShape(a, b) && a.pixelSize == b.pixelSize && a.boxWidth == b.boxWidth &&
           a.boxHeight == b.boxHeight;
}

} // namespace

void to_json(Value& j, TextAnchor a) {
    j = enum_names::write(a, kAnchors);
}
void from_json(const Value& j, TextAnchor& a) {
    a = enum_names::read(j, kAnchors, "text alignment");
}

void Text::describe(ClassBuilder<Text>& c) {
    c.inherits<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .sizesPicture()
        .field("fontSize", &Text::fontSize, bounds::kFontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .field("lineSpacing", &Text::lineSpacing);
}

bool Text::hitTest(Vec2 world) const {
    return Graphic::hitTest(world) && insideMasks(object(), world);
}

void Text::rasterise(const std::shared_ptr<Font>& f, const TextStyle& style, Vec2 rectSize,
                     float pixelsPerUnit) const {
    RenderedText rendered = renderText(*f, text, style);
    if (rendered.refused)
        Log::warning("text on '" + object().path() + "': its picture would be " +
                     std::to_string(rendered.width) + " x " + std::to_string(rendered.height) +
                     " pixels, past the limit; not drawn");
    cache_.text = text;
    cache_.font = f;
    cache_.fontSize = fontSize;
    cache_.rectSize = rectSize;
    cache_.style = style;
    cache_.pixelsPerUnit = pixelsPerUnit;
    cache_.boxX = rendered.boxX;
    cache_.boxY = rendered.boxY;
    if (rendered.image.empty()) {
        cache_.texture = Texture::create(0, 0);
    } else if (cache_.texture) {
        cache_.texture->setPixels(std::move(rendered.image));
        cache_.texture->apply();
    } else {
        cache_.texture = Texture::fromPixels(std::move(rendered.image));
    }
}

void Text::paint(Painter& painter) const {
    const SceneObject& o = object();
    if (!o.rect || text.empty() || fontSize <= 0) return;
    std::shared_ptr<Font> f = font;
    if (!f) {
        auto* lib = o.engine() ? o.engine()->service<FontLibrary>() : nullptr;
        if (!lib) return;
        f = lib->defaultFont();
    }
    float k = painter.pixelsPerUnit(o);
    if (!(k > 0)) return;
    Rect r = o.localRect();
    TextStyle style;
    style.pixelSize = std::max(1, screenPixels(static_cast<double>(fontSize) * k));
    style.bold = bold;
    style.lineSpacing = lineSpacing;
    style.alignment = alignment;
    style.wrap = wrap;
    style.boxWidth = screenPixels(static_cast<double>(r.w) * k);
    style.boxHeight = screenPixels(static_cast<double>(r.h) * k);

    Vec2 rectSize{r.w, r.h};
    bool sameLayout = cache_.texture && cache_.text == text && cache_.font == f &&
                      cache_.fontSize == fontSize && cache_.rectSize == rectSize &&
                      sameShape(cache_.style, style);
    // Drawn at the frame's scale when the picture is exact; at the picture's
    // own while the scale is still moving and near it.
    float drawK = k;
    if (!sameLayout || !sameStyle(cache_.style, style)) {
        bool keep = sameLayout && k != cache_.lastPixelsPerUnit && cache_.texture->width() > 0 &&
                    nearEnough(k / cache_.pixelsPerUnit);
        if (keep)
            drawK = cache_.pixelsPerUnit;
        else
            rasterise(f, style, rectSize, k);
    }
    cache_.lastPixelsPerUnit = k;
    const Texture& t = *cache_.texture;
    if (t.width() <= 0 || t.height() <= 0) return;
    // The picture in local units, placed so that its box lands on the rectangle.
    float w = static_cast<float>(t.width()) / drawK, h = static_cast<float>(t.height()) / drawK;
    float left = r.x - static_cast<float>(cache_.boxX) / drawK;
    float top = r.y + r.h + static_cast<float>(cache_.boxY) / drawK;
    paintMesh(painter, o, quadMesh({left, top - h, w, h}), &t, {0, 0, 1, 1}, color);
}

} // namespace platform
