// The ingredient hint: after the player has idled, a hand carries the due
// ingredient from the table to the bowl's fill point.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace platform {
class Image;
}

namespace game {

class IngridientTutorial : public platform::Behaviour {
public:
    int counter = 0;
    bool tuorialInThisSceneEnabled = true;
    bool tutorialEnabled = true;
    bool stopTutorial = false;
    platform::Ref<platform::Image> image;
    platform::Vec3 startPoint;
    platform::Ref<platform::SceneObject> endPoint;
    bool cuttingFinished = false;
    bool salt_pepper = false;
    bool salt_pepperOnStart = false;

    void start() override;
    void update() override;

    void setNewIngridientForTutorial(platform::Vec3 start, platform::SceneObject* end, bool sceneEntered);
    void startTutorial();
    bool CheckIfTutorialsEnabled() const;

    platform::Routine waitFor7sec();
    platform::Routine waitFor1sec();
    platform::Routine ShowTutorial();
    platform::Routine ClickTutorial();

    static void describe(platform::ClassBuilder<IngridientTutorial>& c);

private:
    platform::Routine idleWait(int threshold);
    void chooseHint();
    void showHand(bool on);
};

} // namespace game
