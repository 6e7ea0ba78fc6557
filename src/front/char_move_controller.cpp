#include "front/char_move_controller.hpp"

#include "platform/base/math.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/text.hpp"

namespace game {

void CharMoveController::moveCharTOSomePoint(platform::Vec3 target) {
    startRoutine(approach(target), "moveCharTOSomePoint");
}

platform::Routine CharMoveController::approach(platform::Vec3 target) {
    for (float t = 0; t < 1;) {
        t += time().delta();
        const float fraction = moveTimeDevideWith != 0 ? t / moveTimeDevideWith : 1;
        object().setPosition(platform::lerpClamped(object().position(), target, fraction));
        co_await platform::nextFrame();
    }
}

void CharMoveController::describe(platform::ClassBuilder<CharMoveController>& c) {
    c.field("moveTimeDevideWith", &CharMoveController::moveTimeDevideWith)
        .field("text", &CharMoveController::text);
}

} // namespace game
