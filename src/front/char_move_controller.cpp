/*
 * Starts a one-second routine that moves the customer towards a target, at a speed set by
 * moveTimeDevideWith. The public method returns at once, and the movement goes on frame by frame
 * in approach.
 */
#include "front/char_move_controller.hpp"

#include "platform/base/math.hpp"
#include "platform/core/glide.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/text.hpp"

#include <limits>

namespace game {

void CharMoveController::moveCharTOSomePoint(platform::Vec3 target) {
    startRoutine(&CharMoveController::approach, target);
}

platform::Routine CharMoveController::approach(platform::Vec3 target) {
    // A divisor of 0 puts the customer there at once.
    const float rate =
        moveTimeDevideWith != 0 ? 1 / moveTimeDevideWith : std::numeric_limits<float>::infinity();
    co_await platform::Glide(object(), target)
        .rate(rate)
        .forSeconds(1)
        .each(platform::nextFrame())
        .order(platform::Glide::Order::AddMoveWait);
}

void CharMoveController::describe(platform::ClassBuilder<CharMoveController>& c) {
    c.field("moveTimeDevideWith", &CharMoveController::moveTimeDevideWith)
        .field("text", &CharMoveController::text)
        .named("moveCharTOSomePoint", &CharMoveController::approach);
}

} // namespace game
