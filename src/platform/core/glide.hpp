// Routine helpers for what the game's routines keep doing by hand: waiting
// until something holds, and glides.
//
// A glide moves an object part of the way from a start to a target on each
// step: t grows by the frame time, and the object goes to
// lerp(start, target, rate * t), clamped to the target. Without a fixed
// start the object's current position is the start of every step, so the
// approach slows as it nears the target. The glide ends when t reaches its
// time, when the object is close enough, when its condition turns false, or
// when the object is gone.
//
//   co_await Glide(object(), startPos).rate(0.125f).forSeconds(1).snapAtEnd();
//   co_await Glide(object(), home).ease(1).forSeconds(2); // home at once, held there 2 s
//   co_await Glide(hand, [this] { return bowl->position(); }).from(rest).rate(1.5f).forSeconds(1.5f);
//   co_await waitUntil([this] { return slider->value() >= 1; });
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

#include <functional>
#include <limits>
#include <optional>

namespace platform {

class SceneObject;

// Resumes after the per-frame calls of the first frame in which the
// condition holds (at once if it holds already).
Routine waitUntil(std::function<bool()> condition);

class Glide {
public:
    // Where each step's frame time is added and the object moved, relative to
    // the step's wait; the uses differ, and their timings with them.
    enum class Order {
        AddWaitMove, // t += dt, wait, move (the default)
        WaitAddMove, // wait, t += dt, move
        AddMoveWait, // t += dt, move, wait
    };

    Glide(SceneObject& object, Vec3 target);
    // A target that may move while the glide runs, read at every step.
    Glide(SceneObject& object, std::function<Vec3()> target);

    Glide& from(Vec3 start) {
        from_ = start;
        return *this;
    }
    Glide& rate(float perSecond) {
        rate_ = perSecond;
        return *this;
    }
    // Each step covers this fraction of what is left, whatever t is (1: there
    // at the first step); in place of a rate.
    Glide& ease(float fractionPerStep) {
        ease_ = fractionPerStep;
        return *this;
    }
    Glide& forSeconds(float s) {
        seconds_ = s;
        return *this;
    }
    // Ends once the object's x and y are this close to the target's (0: equal).
    Glide& untilWithin(float distance) {
        within_ = distance;
        return *this;
    }
    // Checked before every step; the glide ends when it turns false.
    Glide& whileTrue(std::function<bool()> keepGoing) {
        keepGoing_ = std::move(keepGoing);
        return *this;
    }
    Glide& each(WaitAwaiter wait) {
        wait_ = wait;
        return *this;
    }
    Glide& order(Order o) {
        order_ = o;
        return *this;
    }
    // Lands exactly on the target when the time is up or the target reached.
    Glide& snapAtEnd() {
        snap_ = true;
        return *this;
    }
    // Called after every move with the glide's t.
    Glide& onStep(std::function<void(float t)> fn) {
        onStep_ = std::move(fn);
        return *this;
    }

    Routine run() &&;

private:
    static Routine drive(Glide g);
    Vec3 target() const { return targetFn_ ? targetFn_() : target_; }
    bool arrived() const;
    void move(float t);

    Ref<SceneObject> object_;
    Vec3 target_;
    std::function<Vec3()> targetFn_;
    std::optional<Vec3> from_;
    float rate_ = 1;
    std::optional<float> ease_;
    float seconds_ = std::numeric_limits<float>::infinity();
    std::optional<float> within_;
    std::function<bool()> keepGoing_;
    WaitAwaiter wait_ = endOfFrame();
    Order order_ = Order::AddWaitMove;
    bool snap_ = false;
    std::function<void(float)> onStep_;
};

inline NestedAwaiter operator co_await(Glide&& g) {
    return NestedAwaiter{std::move(g).run()};
}
// The setters chain by reference, so `co_await Glide(...).rate(r)` awaits an
// lvalue; awaiting a glide uses it up.
inline NestedAwaiter operator co_await(Glide& g) {
    return NestedAwaiter{std::move(g).run()};
}

} // namespace platform
