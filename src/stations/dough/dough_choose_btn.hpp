// One dough choice button: holds its own copy of a catalogue dough and,
// when pressed, makes it the dough of the station and of the pizza.
#pragma once

#include "core/pizza.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <memory>

namespace game {

class DoughChooseBtn : public platform::Behaviour {
public:
    // Owned by the button; the pizza and the controller share it once chosen.
    std::shared_ptr<Dough> dough = std::make_shared<Dough>();

    void ChooseDoughType();
    void playSound();

    static void describe(platform::ClassBuilder<DoughChooseBtn>& c);
};

} // namespace game
