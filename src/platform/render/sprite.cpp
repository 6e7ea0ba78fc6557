/*
 * Holds a rectangle of a shared texture whose bounds are checked once, in the constructor; both
 * factories go through it, and uvRect later divides by the texture's size without checking the
 * rectangle again.
 */
#include "platform/render/sprite.hpp"

#include <stdexcept>

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    // Tests the member, because the parameter has already been moved from.
    if (!texture_) throw std::invalid_argument("a sprite needs a texture");
    // Negated so that NaN is refused as well.
    if (!(pixelsPerUnit_ > 0)) throw std::invalid_argument("pixels per unit must be positive");
    auto w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    if (rect.x < 0 || rect.y < 0 || rect.w < 0 || rect.h < 0 || rect.x + rect.w > w || rect.y + rect.h > h)
        throw std::invalid_argument("sprite rectangle lies outside its texture");
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    // The size is read below, before the constructor could make its own check.
    if (!texture) throw std::invalid_argument("a sprite needs a texture");
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit);
}

// The view points into name_, so setName invalidates it.
std::string_view Sprite::baseName() const {
    std::string_view n = name_;
    auto slash = n.rfind('/');
    return slash == std::string_view::npos ? n : n.substr(slash + 1);
}

Rect Sprite::uvRect() const {
    auto w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // An empty texture gives a zero rectangle instead of a division by zero.
    if (w <= 0 || h <= 0) return {};
    return {rect_.x / w, rect_.y / h, rect_.w / w, rect_.h / h};
}

} // namespace platform
