/*
 * Gathers the textures behind the sprites of Image and SpriteRenderer components, below one object
 * or across the whole engine, and hands them one by one to the picture library's queue. In an
 * engine without a PictureLibrary service both entry points do nothing.
 */
#include "platform/render/pictures_ahead.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/sprite_renderer.hpp"

#include <vector>

namespace platform {
namespace {

void queueSprite(PictureLibrary& pictures, const std::shared_ptr<Sprite>& sprite) {
    // A component may hold no sprite yet. Nothing here removes duplicates, so a texture shared by
    // several objects is handed over once for each.
    if (sprite) pictures.ahead().again(sprite->texture());
}

} // namespace

void decodeAheadUnder(Engine& engine, const SceneObject& root) {
    auto* pictures = engine.service<PictureLibrary>();
    if (!pictures) return;
    std::vector<Image*> images;
    root.collectInChildren(images, true);
    for (Image* image : images)
        queueSprite(*pictures, image->sprite);
    std::vector<SpriteRenderer*> renderers;
    root.collectInChildren(renderers, true);
    for (SpriteRenderer* renderer : renderers)
        queueSprite(*pictures, renderer->sprite);
}

void decodeAheadEverywhere(Engine& engine) {
    auto* pictures = engine.service<PictureLibrary>();
    if (!pictures) return;
    engine.forEachOf<Image>([&](Image& image) { queueSprite(*pictures, image.sprite); });
    engine.forEachOf<SpriteRenderer>([&](SpriteRenderer& renderer) { queueSprite(*pictures, renderer.sprite); });
}

} // namespace platform
