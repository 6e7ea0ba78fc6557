/*
 * Hands the object to the current LanguageManager for translation; where no manager exists, the
 * texts are left alone.
 */
#include "language/translate_object.hpp"

#include "language/language_manager.hpp"
#include "platform/base/log.hpp"
#include "platform/render/text.hpp"

namespace game {

void TranslateObject::start() {
    if (LanguageManager* m = LanguageManager::instance.get()) m->changeTextPart(&object());
}

void TranslateObject::describe(platform::ClassBuilder<TranslateObject>&) {}

void TranslateObject_enable::changetext() {
    // Logged before the call below, so the line shows the label's text before translation; an
    // object without a label is still passed on.
    if (auto* label = object().get<platform::Text>()) platform::Log::line(label->text);
    if (LanguageManager* m = LanguageManager::instance.get()) m->changeTextPart(&object());
}

void TranslateObject_enable::describe(platform::ClassBuilder<TranslateObject_enable>& c) {
    c.op("changetext", &TranslateObject_enable::changetext);
}

} // namespace game
