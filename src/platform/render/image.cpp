/*
 * Turns the component's rectangle, picture and fill settings into a mesh and hands it to paintMesh
 * with the tint. The mesh is built anew at each paint, so a changed field shows at the next one
 * with nothing to refresh. The same fields are registered by describe, and the two enums travel as
 * the names in the tables here.
 */
#include "platform/render/image.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/render/enum_names.hpp"
#include "platform/render/mask.hpp"

#include <algorithm>

namespace platform {
namespace {

constexpr std::pair<ImageType, const char*> kTypes[] = {{ImageType::simple, "simple"},
                                                        {ImageType::filled, "filled"}};
constexpr std::pair<FillMethod, const char*> kMethods[] = {{FillMethod::horizontal, "horizontal"},
                                                           {FillMethod::vertical, "vertical"},
                                                           {FillMethod::radial90, "radial90"},
                                                           {FillMethod::radial180, "radial180"},
                                                           {FillMethod::radial360, "radial360"}};

} // namespace

void to_json(Value& j, ImageType t) {
    j = enum_names::write(t, kTypes);
}
void from_json(const Value& j, ImageType& t) {
    t = enum_names::read(j, kTypes, "image type");
}
void to_json(Value& j, FillMethod m) {
    j = enum_names::write(m, kMethods);
}
void from_json(const Value& j, FillMethod& m) {
    m = enum_names::read(j, kMethods, "fill method");
}

void Image::describe(ClassBuilder<Image>& c) {
    c.inherits<Graphic>()
        .field("sprite", &Image::sprite)
        // "type" names the component in data, so the image type is "imageType".
        .field("imageType", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .op("SetNativeSize", &Image::setNativeSize);
}

Mesh Image::mesh() const {
    const SceneObject& o = object();
    if (!o.rect) return {};
    Rect r = o.localRect();
    // Narrowed before the fill is cut, so fillAmount is a share of the picture as shown, not of
    // the whole rectangle.
    if (preserveAspect && sprite) r = preserveAspectRect(r, sprite->pixelSize(), o.rect->pivot);
    if (type == ImageType::filled)
        return fillMesh(r, {fillMethod, fillOrigin, std::clamp(fillAmount, 0.0f, 1.0f), fillClockwise});
    return quadMesh(r);
}

void Image::setNativeSize() {
    SceneObject& o = object();
    if (!sprite || !o.rect) return;
    // Anchors that meet leave no stretch from the parent, so sizeDelta alone becomes the
    // rectangle's size.
    o.rect->anchorMax = o.rect->anchorMin;
    o.rect->sizeDelta = sprite->pixelSize();
}

bool Image::hitTest(Vec2 world) const {
    // insideMasks starts at the parent, so a mask on this same object does not count here.
    return Graphic::hitTest(world) && insideMasks(object(), world);
}

void Image::paint(Painter& painter) const {
    // A null texture draws plain colour, so the 0..1 uv rectangle given with it only fills the
    // argument.
    if (sprite)
        paintMesh(painter, object(), mesh(), sprite->texture().get(), sprite->uvRect(), color);
    else
        paintMesh(painter, object(), mesh(), nullptr, {0, 0, 1, 1}, color);
}

} // namespace platform
