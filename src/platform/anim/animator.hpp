// The animation component: plays the states of one animation controller on
// its object, keeps the controller's flags, follows its transitions and calls
// the operations of its events. The AnimationSystem advances it once per
// frame, after the per-frame calls and routines, by game time (so the time
// scale applies; at time scale 0 nothing moves, fires or switches).
//
// Switching the component off freezes it where it is; on again, it goes on
// from there. Deactivating its object and activating it again restarts the
// controller's default state from its beginning; the flags keep their
// values (game code sets them again anyway, and a pop-up shown again
// should not forget it was asked to open). Copies start afresh with the
// controller's defaults.
//
// Unknown state or flag names, or a flag of another kind, are logged as
// warnings and change nothing.
#pragma once

#include "platform/anim/animation_controller.hpp"
#include "platform/anim/track_player.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Component {
  public:
    float speed = 1; // multiplies every state's own speed; below 0 counts as 0

    const ControllerPtr& controller() const { return controller_; }
    // Starts afresh: the flags take the new controller's defaults and its
    // default state plays from the beginning.
    void setController(ControllerPtr controller);

    // Restarts that state now (even the one playing); it is shown from the
    // next animation step.
    void play(std::string_view state);

    void setBool(std::string_view flag, bool value);
    bool getBool(std::string_view flag) const;
    void setInteger(std::string_view flag, int value);
    int getInteger(std::string_view flag) const;
    // Stays set until a transition that tests it is taken.
    void setTrigger(std::string_view flag);
    void resetTrigger(std::string_view flag);
    bool hasFlag(std::string_view flag) const;

    std::string_view currentState() const; // empty with no controller
    bool isPlaying(std::string_view state) const { return !state.empty() && currentState() == state; }
    // Clips played of the current state: 0.5 halfway, 1 at the end of a
    // clip that does not loop (and from then on), 2.5 within a third loop.
    float normalizedTime() const;

    // One animation step of `delta` game seconds (the AnimationSystem calls
    // this): time moves, crossed events fire in time order, at most one
    // transition is taken, and the current state's tracks are applied.
    void advance(float delta);

    void onEnable() override;
    void onDisable() override;

    static void describe(ClassBuilder<Animator>& c);

  private:
    void playState(std::string state); // "Play" for data bindings
    const AnimationState* state() const;
    void bindController();
    void enter(int state);
    // Index of a flag of that kind, or -1 after a warning.
    int flagFor(std::string_view flag, FlagKind kind, const char* action, bool orTrigger = false) const;
    int flagValue(std::string_view flag, FlagKind kind, const char* action, bool orTrigger = false) const;
    void fireEvents(double from, double to, bool includeFrom);
    void callEvent(const AnimationEvent& event);
    int pickTransition();
    bool holds(const Condition& c) const;
    void applyPose();
    std::string where() const;

    ControllerPtr controller_;
    const AnimationController* bound_ = nullptr; // the controller the values below belong to
    std::vector<int> flags_;
    int state_ = -1;
    double time_ = 0;         // play time in the current state
    bool fresh_ = false;      // entered, not yet advanced: events at time 0 are still due
    bool restart_ = false;    // the object was deactivated: start over when it comes back
    unsigned generation_ = 0; // counts state entries, so events can tell they were replayed
    TrackPlayer tracks_;
};

} // namespace platform
