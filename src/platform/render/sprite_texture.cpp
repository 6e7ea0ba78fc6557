/*
 * Gives a sprite's pixels as a texture, either copied out of the shared one or, when the sprite
 * covers all of it, the shared one itself. Both ways round the rectangle to whole pixels.
 */
#include "platform/render/sprite_texture.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform {

std::shared_ptr<Texture> textureOfSprite(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->texture()) return nullptr;
    // Read, not written: a picture from a file keeps letting its copy go.
    const PixelImage& from = std::as_const(*sprite->texture()).pixels();
    const Rect r = sprite->textureRect();
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    // Position and size are rounded separately, which can pass the edge: x 0.5 and width 9.5 in a
    // texture 10 wide round to 1 and 10, so the width is cut to 9.
    const int w = std::min(static_cast<int>(std::lround(r.w)), from.width - x);
    const int h = std::min(static_cast<int>(std::lround(r.h)), from.height - y);
    if (w <= 0 || h <= 0 || x < 0 || y < 0) return nullptr;
    PixelImage px{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    // Source rows lie from.width pixels apart but the copy's only w, so each row is copied on its
    // own.
    for (int row = 0; row < h; ++row)
        std::memcpy(&px.rgba[static_cast<std::size_t>(row) * w * 4],
                    &from.rgba[(static_cast<std::size_t>(y + row) * from.width + x) * 4],
                    static_cast<std::size_t>(w) * 4);
    auto t = Texture::fromPixels(std::move(px));
    t->setName(sprite->name());
    return t;
}

std::shared_ptr<Texture> shownTextureOfSprite(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->texture()) return nullptr;
    const std::shared_ptr<Texture>& t = sprite->texture();
    const Rect r = sprite->textureRect();
    if (std::lround(r.x) == 0 && std::lround(r.y) == 0 && std::lround(r.w) == t->width() &&
        std::lround(r.h) == t->height())
        return t;
    return textureOfSprite(sprite);
}

} // namespace platform
