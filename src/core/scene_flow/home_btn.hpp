// A home button: straight back to the main scene, without the curtain,
// which then plays its title again.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class HomeBtn : public platform::Behaviour {
public:
    void GoToMainScene();

    static void describe(platform::ClassBuilder<HomeBtn>& c);
};

} // namespace game
