// The game manager's task panel: a word of praise that shows over the
// station for a moment and goes by itself. It takes no touches, so the
// station stays playable while it is up. Its root (the game manager) is
// drawn after the scene while it shows, and its word is looked up in the
// build's language each time (the manager's canvas is no scene's).
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/text.hpp"

#include <string>

namespace game {

class TaskPanelPopUp : public platform::Behaviour {
public:
    float shownFor = 2.5f; // seconds
    platform::Ref<platform::Text> label;
    std::string praise; // as authored

    void onEnable() override;
    void hide();
    static void describe(platform::ClassBuilder<TaskPanelPopUp>& c);
};

} // namespace game
