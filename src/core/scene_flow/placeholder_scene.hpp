// The controller of a scene whose real content is still to come: it
// records the scene's build index in the game manager, tells whether a
// making station is on screen, and opens the curtain. A scene's own
// controller replaces it.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace game {

class PlaceholderScene : public platform::Behaviour {
public:
    void start() override;

    static void describe(platform::ClassBuilder<PlaceholderScene>& c);
};

} // namespace game
