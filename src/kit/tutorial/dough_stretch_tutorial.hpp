// The rolling hint: after an idle wait a hand walks along a path of points
// over the dough, segment by segment, then rests again.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <vector>

namespace platform {
class Image;
}

namespace game {

class DoughStretchTutorial : public platform::Behaviour {
public:
    int counter = 0;
    bool tuorialInThisSceneEnabled = true;
    bool tutorialEnabled = true;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::SceneObject> startPoint;
    std::vector<platform::Ref<platform::SceneObject>> points;
    int index = 0;

    void start() override;
    void update() override;
    bool CheckIfTutorialsEnabled() const;

    platform::Routine waitFor7sec();
    platform::Routine ShowTutorial();

    static void describe(platform::ClassBuilder<DoughStretchTutorial>& c);

private:
    void takeImage();
    void showHand(bool on);
};

} // namespace game
