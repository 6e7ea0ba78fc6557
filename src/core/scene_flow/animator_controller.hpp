// Sits on the transition curtain: the end of the curtain's closing
// animation calls GoNextScene, which carries the player into the
// transition scene.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class animatorController : public platform::Behaviour {
public:
    void GoNextScene();

    static void describe(platform::ClassBuilder<animatorController>& c);
};

} // namespace game
