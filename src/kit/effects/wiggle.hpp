// A small shake of an object that was touched but is not the one whose turn
// it is: a few quick turns either side of where it rests, then back exactly
// there (or where something else turned it meanwhile). Added to the touched
// object on its first wiggle.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/routine.hpp"

namespace game {

class Wiggle : public platform::Behaviour {
public:
    float degrees = 9;     // the widest turn either side
    float seconds = 0.36f; // the whole shake
    int wiggles = 0;       // shakes so far, for scripts and tests

    // Shakes again from the start; a shake still running ends where it rests.
    void play();
    bool shaking() const { return isRunning("shake"); }
    // Out of play mid-shake: back to rest at once.
    void onDisable() override;

    static void describe(platform::ClassBuilder<Wiggle>& c);

private:
    platform::Routine shake();
    void settle();
    float applied_ = 0; // the turn the running shake has added
};

} // namespace game
