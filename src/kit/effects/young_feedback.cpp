/*
 * Each answer asks youngPlayers first and leaves the scene alone when it says no. Effects then go
 * through burstOver, which places the template and can move it over an object. Which steps have
 * sparkled is remembered in the scene itself, as the name of the sparkle placed for a step.
 */
#include "kit/effects/young_feedback.hpp"

#include "core/young/young_players.hpp"
#include "kit/effects/effect_template.hpp"
#include "kit/effects/wiggle.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace game {

namespace {

std::string sparkleName(const std::string& step) {
    return "Sparkle " + step;
}

platform::SceneObject* burstOver(platform::Engine& engine, const char* templ, platform::SceneObject* where) {
    platform::SceneObject* made = placeEffect(engine, templ);
    if (!made) return nullptr;
    made->setAsLastSibling();
    if (where) {
        const platform::Vec3 at = where->position();
        // Only x and y follow the object; the effect keeps the depth it was placed with.
        made->setPosition({at.x, at.y, made->position().z});
    }
    return made;
}

} // namespace

bool notThisOne(platform::Engine& engine, platform::SceneObject& touched) {
    if (!youngPlayers(engine)) return false;
    auto* w = touched.get<Wiggle>();
    // A later touch finds this component again, so its shake restarts and wiggles keeps counting.
    if (!w) w = &touched.add<Wiggle>();
    w->play();
    burstOver(engine, feedback_templates::notThisOne, &touched);
    platform::Log::line("not this one: " + touched.name());
    return true;
}

bool stationStepDone(platform::Engine& engine, const std::string& step, platform::SceneObject* where) {
    if (!youngPlayers(engine)) return false;
    const std::string name = sparkleName(step);
    if (engine.findIncludingInactive(name)) return false;
    platform::SceneObject* made = burstOver(engine, feedback_templates::sparkle, where);
    if (!made) return false;
    // The check above looks for this name: after "baked", "Sparkle baked" blocks a second one
    // while that object exists.
    made->setName(name);
    platform::Log::line("station step done: " + step);
    return true;
}

bool celebrateDelivery(platform::Engine& engine, platform::SceneObject* where) {
    if (!youngPlayers(engine)) return false;
    // The confetti falls over the whole canvas; the stars burst from the customer.
    platform::SceneObject* made = burstOver(engine, feedback_templates::celebration, nullptr);
    if (!made) return false;
    // The root stays put; Stars alone moves, and not at all without a customer.
    if (auto* stars = made->findChild("Stars"); stars && where) {
        const platform::Vec3 at = where->position();
        stars->setPosition({at.x, at.y, stars->position().z});
    }
    platform::Log::line("celebration: happy delivery");
    return true;
}

} // namespace game
