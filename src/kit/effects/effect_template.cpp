/*
 * Turns a template's name into a live copy in the scene, giving null instead of an exception when
 * the template lookup fails.
 */
#include "kit/effects/effect_template.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/template.hpp"

#include <exception>

namespace game {

platform::SceneObject* placeEffect(platform::Engine& engine, const std::string& templ,
                                   platform::SceneObject* parent) {
    auto* templates = engine.service<platform::TemplateLibrary>();
    if (!parent) parent = engine.find("Canvas");
    if (!templates || !parent) return nullptr;
    platform::TemplateRef t;
    // A failed lookup throws; with that caught here, callers need only test for null.
    try {
        t = templates->get(templ);
    } catch (const std::exception& e) {
        platform::Log::warning(std::string("effect: ") + e.what());
        return nullptr;
    }
    return engine.instantiate(t, parent);
}

} // namespace game
