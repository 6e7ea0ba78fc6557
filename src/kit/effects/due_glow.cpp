/*
 * Marks the turn on a bowl station's table, working from the station's due index on every update.
 * Slots before that index are tinted and ticked once, then one shared glow is moved to the due
 * slot, sized, layered and pulsed. The glow object is created at first need and afterwards hidden
 * or reparented, not rebuilt.
 */
#include "kit/effects/due_glow.hpp"

#include "core/young/young_players.hpp"
#include "kit/effects/effect_template.hpp"
#include "kit/station/bowl_station.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr const char* kUsedName = "UsedMark";
// Used ingredients keep their colours but step back.
constexpr platform::Color kUsedTint{0.62f, 0.62f, 0.62f, 1};
} // namespace

DueGlow* DueGlow::ensureIn(platform::Engine& engine) {
    if (!youngPlayers(engine) || !stationOf<BowlStation>(engine)) return nullptr;
    platform::SceneObject* cam = mainCameraObject(engine);
    if (!cam) return nullptr;
    // Reuses the one already on the camera, so repeated calls add no second glow.
    if (auto* g = cam->get<DueGlow>()) return g;
    return &cam->add<DueGlow>();
}

void DueGlow::update() {
    auto* station = stationOf<BowlStation>(engine());
    if (!station) return;
    const int due = station->dueIngredient();
    // Catches up on slots passed since the last update and never goes back: with marked at 1 and
    // due at 3, slots 1 and 2 are marked.
    for (; marked < due && marked < station->tableSlotCount(); ++marked)
        if (auto* s = station->tableSlot(marked)) markUsed(*s);
    follow(station->tableSlot(due));
    if (glow && glow->activeSelf()) {
        // A slow breath, about one a second.
        const float k = 0.5f + 0.5f * std::sin(static_cast<float>(engine().time().time()) * 6.0f);
        // With k from 0 to 1, alpha moves between 0.55 and 1 and the scale between 0.92 and 1.04.
        if (auto* img = glow->get<platform::Image>()) img->color.a = 0.55f + 0.45f * k;
        glow->localScale = {0.92f + 0.12f * k, 0.92f + 0.12f * k, 1};
    }
    glowing = glow && glow->activeSelf() ? due : -1;
}

// At the slot's place, a little larger than it.
void DueGlow::follow(platform::SceneObject* slot) {
    if (!slot) {
        if (glow) glow->setActive(false);
        return;
    }
    platform::SceneObject* parent = slot->parent();
    if (!glow) glow = platform::Ref<platform::SceneObject>(placeEffect(engine(), kGlowTemplate, parent));
    if (!glow) return;
    if (glow->parent() != parent) glow->setParent(parent);
    glow->setActive(slot->activeSelf());
    glow->setPosition(slot->position());
    if (glow->rect && slot->isInterface()) {
        const platform::Vec2 size = slot->rectSize();
        // A square from the longer side: an 80 by 100 slot gets a glow of 130.
        const float side = std::max(size.x, size.y) * 1.3f;
        glow->rect->sizeDelta = {side, side};
    }
    // Just before the table's first slot: behind every slot, in front of the
    // table, and the slots keep their order among themselves.
    int at = slot->siblingIndex();
    if (auto* station = stationOf<BowlStation>(engine()))
        for (int i = 0; i < station->tableSlotCount(); ++i)
            if (auto* s = station->tableSlot(i); s && s->parent() == parent) at = std::min(at, s->siblingIndex());
    // Leaving a place before the slots shifts them down one, hence at - 1; coming from behind does
    // not. With the first slot at 3, a glow at 0 goes to 2, and one at 5 goes to 3.
    if (glow->siblingIndex() != at - 1) glow->setSiblingIndex(glow->siblingIndex() < at ? at - 1 : at);
}

void DueGlow::markUsed(platform::SceneObject& slot) {
    if (auto* img = slot.get<platform::Image>()) img->color = kUsedTint;
    // The named child shows the tick is already there, so a new DueGlow starting from 0 adds no
    // second one.
    if (slot.findChild(kUsedName)) return;
    if (auto* mark = placeEffect(engine(), kUsedTemplate, &slot)) {
        mark->setName(kUsedName);
        const platform::Vec2 half = slot.isInterface() ? slot.rectSize() * 0.5f : platform::Vec2{};
        mark->setLocalPosition({half.x * 0.55f, -half.y * 0.55f, 0});
    }
}

void DueGlow::describe(platform::ClassBuilder<DueGlow>& c) {
    c.field("glow", &DueGlow::glow).field("glowing", &DueGlow::glowing).field("marked", &DueGlow::marked);
}

} // namespace game
