// Slides a main-scene object into view and back out: the customer and the
// speech cloud go to where their first child stood, the menu buttons and
// the title to or from an authored point.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"

namespace game {

class OnMainSceneScriptForMoveObjects : public platform::Behaviour {
public:
    platform::Vec3 startPos;    // "start": own position when the scene started
    platform::Vec3 destination; // child 0's position when the scene started
    platform::Ref<platform::SceneObject> transform;
    bool forward = true; // alternates at the end of each slide-out
    platform::Ref<platform::SceneObject> pointForStart;
    bool logo = false;
    bool character_or_order = false;

    void start() override;

    platform::Routine moveObjectToScene();
    platform::Routine moveObject();

    static void describe(platform::ClassBuilder<OnMainSceneScriptForMoveObjects>& c);

private:
    void recordPositions();
    bool recorded_ = false;
    platform::Routine slide(platform::Vec3 from, platform::Vec3 to);
    void setOwnButton(bool on);
};

} // namespace game
