// The idle wait that every station's hint shares. A routine counts idle
// seconds in `counter` until the hint's threshold; the station writes
// `counter` (0 after the player did something, 5 or 6 to bring the hint 2 s
// or 1 s closer), and the hint plays only when the count lands on the
// threshold exactly. `tuorialInThisSceneEnabled` false keeps the hint off for
// the whole visit.
//
// Hand hints (a pointing hand on the hint's own object) add the hand picture
// `image`, the counting switch `tutorialEnabled` (off while the player
// drags), the frame check that rests the hand while counting is off, and the
// hand's walk between points, which the hint is given as arguments.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/glide.hpp"

#include <cstddef>
#include <functional>
#include <vector>

namespace platform {
class Image;
}

namespace game {

class IdleHint : public platform::Behaviour {
public:
    int counter = 0;
    bool tuorialInThisSceneEnabled = true;

    // The station's controller lets hints run this visit; true outside a station.
    bool CheckIfTutorialsEnabled() const;
    // The player let go midway: unless a wait or a showing is under way, a
    // fresh idle wait starts, so the hint comes back when the child idles.
    void resumeIdle();

protected:
    // The hint's routines that count or show, and the wait to start afresh.
    virtual bool idleOrShowing() const = 0;
    virtual void startIdleWait() = 0;

    // Waits one second at a time until `counter` reaches `threshold`; a second
    // counts only while `counts()` holds. Whether the count landed exactly on
    // the threshold is for the caller to read.
    platform::Routine countIdle(int threshold, std::function<bool()> counts);

    template <class T>
    static void describeIdle(platform::ClassBuilder<T>& c) {
        c.field("counter", &IdleHint::counter)
            .field("tuorialInThisSceneEnabled", &IdleHint::tuorialInThisSceneEnabled);
    }
};

class HandHint : public IdleHint {
public:
    bool tutorialEnabled = true;
    platform::Ref<platform::Image> image;

protected:
    // The hand picture on the hint's own object, unless one is set already.
    void takeImage();
    void showHand(bool on);
    // The frame check: the hand rests hidden at `rest` and nothing is counted.
    void rest(platform::Vec3 rest);
    // The hand from `from` towards `to`, `rate` of the way per second of the
    // walk, placed after each frame's end, for `seconds`.
    platform::Glide walk(platform::Vec3 from, platform::Vec3 to, float rate, float seconds);
    // The same, on while `tutorialEnabled` holds.
    platform::Glide walkWhileEnabled(platform::Vec3 from, platform::Vec3 to, float rate, float seconds);

    // Where walk point i is; `fallback` when there is none or it is gone.
    static platform::Vec3 pointAt(const std::vector<platform::Ref<platform::SceneObject>>& points,
                                  std::size_t i, platform::Vec3 fallback);

    template <class T>
    static void describeHand(platform::ClassBuilder<T>& c) {
        describeIdle(c);
        c.field("tutorialEnabled", &HandHint::tutorialEnabled).field("image", &HandHint::image);
    }
};

} // namespace game
