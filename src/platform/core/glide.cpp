/*
 * Runs glides and condition waits as coroutines. run() moves the settings into drive(), which adds
 * frame time, waits and calls move() in the chosen order, then lets arrived() end the loop. The
 * object may vanish during a wait, so its Ref is tested again before use.
 */
#include "platform/core/glide.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

#include <cmath>

namespace platform {

Routine waitUntil(std::function<bool()> condition) {
    while (condition && !condition())
        co_await nextFrame();
}

Glide::Glide(SceneObject& object, Vec3 target) : object_(&object), target_(target) {}

Glide::Glide(SceneObject& object, std::function<Vec3()> target)
    : object_(&object), targetFn_(std::move(target)) {}

Routine Glide::run() && {
    return drive(std::move(*this));
}

bool Glide::arrived() const {
    if (!within_ || !object_) return false;
    const Vec3 p = object_->position(), to = target();
    if (*within_ <= 0) return p.x == to.x && p.y == to.y;
    return std::hypot(p.x - to.x, p.y - to.y) <= *within_;
}

void Glide::move(float t) {
    if (!object_) return;
    // An endless rate (a zero divisor upstream) means "there at once".
    float f = ease_ ? *ease_ : rate_ * t;
    // Negated so that NaN, which an infinite rate gives at t = 0, also becomes 1.
    if (!(f < 1)) f = 1;
    // Without from_, an ease of 0.5 at distance 8 from a still target leaves 4, then 2, then 1.
    object_->setPosition(lerpClamped(from_ ? *from_ : object_->position(), target(), f));
    if (onStep_) onStep_(t);
}

// Taken by value: the coroutine frame owns the settings, so they outlast the caller's Glide.
Routine Glide::drive(Glide g) {
    float t = 0;
    auto delta = [&g] {
        Engine* e = g.object_ ? g.object_->engine() : nullptr;
        return e ? e->time().delta() : 0.0f;
    };
    while (g.object_ && t < g.seconds_) {
        // Leaves without the snap below, so the object stays where the last step put it.
        if (g.keepGoing_ && !g.keepGoing_()) co_return;
        switch (g.order_) {
        case Order::AddWaitMove:
            t += delta();
            co_await g.wait_;
            g.move(t);
            break;
        case Order::WaitAddMove:
            co_await g.wait_;
            t += delta();
            g.move(t);
            break;
        case Order::AddMoveWait:
            t += delta();
            g.move(t);
            co_await g.wait_;
            break;
        }
        if (g.arrived()) break;
    }
    if (g.snap_ && g.object_) g.object_->setPosition(g.target());
}

} // namespace platform
