// Walks a customer towards a point with an easing that slows near it, and
// holds the label its spoken reaction goes into. Only the delivery scene's
// spare "waitFor2Sec" sequence uses it.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

namespace platform {
class Text;
}

namespace game {

class CharMoveController : public platform::Behaviour {
public:
    float moveTimeDevideWith = 1; // larger: a slower approach
    platform::Ref<platform::Text> text;

    // For one second, each frame covers t / moveTimeDevideWith of what is left.
    void moveCharTOSomePoint(platform::Vec3 target);

    static void describe(platform::ClassBuilder<CharMoveController>& c);

private:
    platform::Routine approach(platform::Vec3 target);
};

} // namespace game
