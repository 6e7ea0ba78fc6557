// A sprite's own pixels as a texture of their own: the rectangle of the
// sprite's texture, copied, so painting on the result never changes the
// picture it came from.
#pragma once

#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"

#include <memory>

namespace platform {

// Null for a null sprite or an empty rectangle.
std::shared_ptr<Texture> textureOfSprite(const std::shared_ptr<Sprite>& sprite);

// A sprite's pixels to show and never write: its texture itself when the
// sprite is all of it (nothing is decoded or copied now, the picture stays
// the library's), else the copy above.
std::shared_ptr<Texture> shownTextureOfSprite(const std::shared_ptr<Sprite>& sprite);

} // namespace platform
