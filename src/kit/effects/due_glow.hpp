// Shows a child whose turn it is on a station's table (a `BowlStation`): a
// soft glow pulses behind the due ingredient and follows it as the turn
// moves on, and the ingredients already in the bowl are dimmed and carry a
// tick. One per scene, on the main camera's object, added by `ensureIn`.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"

namespace game {

class DueGlow : public platform::Behaviour {
public:
    static constexpr const char* kGlowTemplate = "effects/DueGlow";
    static constexpr const char* kUsedTemplate = "effects/UsedMark";

    platform::Ref<platform::SceneObject> glow; // the glow picture
    int glowing = -1;                          // the slot it is behind; -1 none
    int marked = 0;                            // slots marked as used

    // Adds one to this scene's station if the youngest players' switch is on
    // and the station has a table; returns it (null otherwise).
    static DueGlow* ensureIn(platform::Engine& engine);

    void update() override;

    static void describe(platform::ClassBuilder<DueGlow>& c);

private:
    void follow(platform::SceneObject* slot);
    void markUsed(platform::SceneObject& slot);
};

} // namespace game
