// The in-between scene behind the closed curtain: one second after it
// starts it loads the scene that comes next. After the delivery scene, or
// when a station asked to go home, that is the main scene; otherwise it is
// the build index after the one the game manager recorded last.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class TransitionSceneController : public platform::Behaviour {
public:
    void start() override;

    static void describe(platform::ClassBuilder<TransitionSceneController>& c);

private:
    platform::Routine LoadNextLevel();
};

} // namespace game
