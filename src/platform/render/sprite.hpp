// A sprite: a rectangle of a shared texture, with a pivot and a scale.
//
// The rectangle is in texture pixels from the texture's top-left corner
// (rows run downwards, like Texture). The pivot is a fraction of the
// rectangle with (0, 0) at its bottom-left and (1, 1) at its top-right,
// like an interface rectangle's pivot, since it places the picture in y-up
// world space. Its size in world units is the rectangle over pixelsPerUnit;
// pictures loaded by name use kDefaultPixelsPerUnit and a centred pivot.
#pragma once

#include "platform/base/math.hpp"
#include "platform/render/texture.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// 100 texture pixels make one world unit unless a sprite says otherwise.
inline constexpr float kDefaultPixelsPerUnit = 100.0f;

class Sprite {
public:
    // Throws std::invalid_argument for a null texture, a rectangle outside
    // the texture or a pixelsPerUnit that is not positive.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit);

    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture,
                                         float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect textureRect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 pixelSize() const { return {rect_.w, rect_.h}; }
    Vec2 size() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; } // world units

    // The picture name it was loaded under ("en/logo"); empty if made in code.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // The last part of the name ("logo"), as pictures are matched across
    // resource folders.
    std::string_view baseName() const;

    // The rectangle as fractions of the texture: x, y of the top-left corner
    // and width, height, for drawing.
    Rect uvRect() const;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    std::string name_;
};

} // namespace platform
