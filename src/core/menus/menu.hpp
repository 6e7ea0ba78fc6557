// A menu or pop-up: its open state is the "IsOpen" flag of its own
// animation, so opening and closing play the animations the data gives.
// The menu manager on "Canvas" shows and hides it; the buttons inside a
// pop-up reach that manager through ClosePopUp and QuitGame, since a
// pop-up made from a template cannot name the scene's Canvas itself.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"

#include <string>

namespace platform {
class Animator;
}

namespace game {

class Menu : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> _animtor; // taken when created

    // Takes the animation and makes the rectangle fill its anchors.
    void awake() override;

    bool IsOpen() const;
    void IsOpen(bool open);

    void ResetObject(); // hides this menu
    // Hides the object of that name or path if it is shown.
    void DisableObject(std::string gameObjectName);

    // For the pop-up's own buttons: the scene's menu manager closes this
    // pop-up with its animation.
    void ClosePopUp();
    // The exit pop-up's "yes": closes it, stops the music and quits.
    void QuitGame();

    static void describe(platform::ClassBuilder<Menu>& c);

private:
    platform::Animator* animator() const;
};

} // namespace game
