/*
 * Replaces the wording, font and picture of its own object once, at start, and leaves them as
 * authored when no translation is wanted.
 */
#include "language/item_transalte.hpp"

#include "language/language_manager.hpp"
#include "platform/render/image.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/text.hpp"

namespace game {

void ItemTransalte::start() {
    if (!translationWanted()) return;
    if (auto* label = object().get<platform::Text>()) {
        LanguageManager* m = LanguageManager::instance.get();
        // The font changes only if the manager has one; the wording is set even without a manager.
        if (m && m->font && m->font != label->font) label->font = m->font;
        label->text = transstr;
    }
    if (!trancsprite) return;
    if (auto* img = object().get<platform::Image>()) img->sprite = trancsprite;
    // A raw image draws a texture, so it takes the one behind the sprite.
    if (auto* raw = object().get<platform::RawImage>()) raw->texture = trancsprite->texture();
}

void ItemTransalte::describe(platform::ClassBuilder<ItemTransalte>& c) {
    c.field("transstr", &ItemTransalte::transstr).field("trancsprite", &ItemTransalte::trancsprite);
}

} // namespace game
