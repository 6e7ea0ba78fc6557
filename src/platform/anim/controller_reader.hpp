// Reads an animation controller from its parsed file and checks all that
// can be checked before it plays: the names of states and flags in
// transitions, component types and fields of tracks, the operations events
// call (some described class must have them). Throws LoadError
// "<file>: state 'Show': events[0]: unknown operation 'GoNext'".
#pragma once

#include "platform/anim/animation_controller.hpp"

#include <string>

namespace platform {

class Engine;

// `engine` gives field values their services (pictures); may be null.
AnimationController readAnimationController(const Value& doc, std::string name, std::string file,
                                            Engine* engine);

} // namespace platform
