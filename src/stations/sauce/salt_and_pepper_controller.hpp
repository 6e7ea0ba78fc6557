// A salt or pepper shaker's ring of stars (its children tagged
// "salt_pepper", in child order) and the count of circles the mill must
// sweep round it. Over the bowl each star passed in turn goes out; the last
// circle done empties the shaker into the bowl.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "stations/mixing/shaker.hpp"

#include <vector>

namespace game {

class MillLunch;

class SaltAndPepperController : public platform::Behaviour, public Shaker {
public:
    std::vector<platform::Ref<platform::SceneObject>> collidersForCircling;
    int indexForNext = 0;
    bool onRightPlaceForUse = false;
    int circleTimes = 1;
    int remainingTimes = 0;
    platform::Ref<platform::SceneObject> mill;
    bool clickedTutorial = false;

    void start() override;

    void changeIndexForNext();
    void startNewCircle();
    void DisableAllStars();

    void overTheBowl() override;
    void putAway() override;

    MillLunch* millLunch() const;
    static void describe(platform::ClassBuilder<SaltAndPepperController>& c);

private:
    void showStars(bool on);
};

} // namespace game
