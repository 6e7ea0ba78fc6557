/*
 * Names tracks for messages and turns state and flag names into the indices that Animator and
 * Transition work with.
 */
#include "platform/anim/animation_controller.hpp"

namespace platform {

std::string Track::label() const {
    std::string what;
    switch (property) {
    case TrackProperty::Position:
        what = "position";
        break;
    case TrackProperty::Scale:
        what = "scale";
        break;
    case TrackProperty::Rotation:
        what = "rotation";
        break;
    case TrackProperty::Active:
        what = "active";
        break;
    case TrackProperty::AnchoredPosition:
        what = "anchoredPosition";
        break;
    case TrackProperty::Field:
        what = component + "." + field;
        break;
    }
    // A color field of Image on the child Panel gives "Panel: Image.color".
    return path.empty() ? what : path + ": " + what;
}

// The first of two equal names wins; callers must test for -1 before using the result as an index.
int AnimationController::stateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The index also fits Animator's flags_, which bindController fills in this same order.
int AnimationController::flagIndex(std::string_view flagName) const {
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i].name == flagName) return static_cast<int>(i);
    return -1;
}

} // namespace platform
