// The interface image: a picture (or plain colour when it has none) drawn in
// its object's rectangle, tinted by the colour. Filled images show part of
// the picture by fillAmount; preserveAspect keeps the picture's proportions
// inside the rectangle.
#pragma once

#include "platform/render/mesh.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/resource_codecs.hpp"
#include "platform/view/graphic.hpp"

#include <memory>

namespace platform {

enum class ImageType { simple, filled };
void to_json(Value& j, ImageType t);
void from_json(const Value& j, ImageType& t);
void to_json(Value& j, FillMethod m);
void from_json(const Value& j, FillMethod& m);

class Image : public Graphic, public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::simple;
    FillMethod fillMethod = FillMethod::radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // The shape drawn, in local units (empty without a rectangle).
    Mesh mesh() const;
    // Sizes the rectangle to the picture's pixels.
    void setNativeSize();

    // The rectangle, narrowed by any mask above (masks clip the pointer too).
    bool hitTest(Vec2 world) const override;
    void paint(Painter& painter) const override;

    static void describe(ClassBuilder<Image>& c);
};

} // namespace platform
