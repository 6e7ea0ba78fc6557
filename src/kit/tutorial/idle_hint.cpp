/*
 * Holds the waiting and hand-moving steps that the station hints build their routines from.
 * countIdle only advances counter; the hint's own routine decides what a finished count means. For
 * hand hints, rest hides the picture, clears the count and moves the object back.
 */
#include "kit/tutorial/idle_hint.hpp"

#include "kit/station/station.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"

namespace game {

using platform::Routine;
using platform::Vec3;

bool IdleHint::CheckIfTutorialsEnabled() const {
    return hintsEnabledHere(engine());
}

void IdleHint::resumeIdle() {
    // A second wait beside a running one would add to the same counter and bring the hint too
    // early.
    if (!tuorialInThisSceneEnabled || !CheckIfTutorialsEnabled() || idleOrShowing()) return;
    startIdleWait();
}

Routine IdleHint::countIdle(int threshold, std::function<bool()> counts) {
    while (counter < threshold) {
        co_await platform::seconds(1);
        // The condition is read once, at the end of the second; with no condition the second
        // counts.
        if (!counts || counts()) ++counter;
    }
}

void HandHint::takeImage() {
    if (!image) image = platform::Ref<platform::Image>(object().get<platform::Image>());
}

void HandHint::showHand(bool on) {
    if (image) image->setEnabled(on);
}

void HandHint::rest(Vec3 at) {
    // Without a picture nothing is reset, counter included.
    if (!image) return;
    showHand(false);
    counter = 0;
    object().setPosition(at);
}

platform::Glide HandHint::walk(Vec3 from, Vec3 to, float rate, float seconds) {
    return platform::Glide(object(), to).from(from).rate(rate).forSeconds(seconds);
}

platform::Glide HandHint::walkWhileEnabled(Vec3 from, Vec3 to, float rate, float seconds) {
    return walk(from, to, rate, seconds).whileTrue([this] { return tutorialEnabled; });
}

Vec3 HandHint::pointAt(const std::vector<platform::Ref<platform::SceneObject>>& points, std::size_t i,
                       Vec3 fallback) {
    return i < points.size() && points[i] ? points[i]->position() : fallback;
}

} // namespace game
