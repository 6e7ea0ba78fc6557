// The ladle hint: a hand slides from its rest point to the bowl, then the
// "ladleMixing" animation stirs; its end event starts the idle wait again.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <vector>

namespace platform {
class Image;
}

namespace game {

class LadleTutorial : public platform::Behaviour {
public:
    int counter = 0;
    bool tuorialInThisSceneEnabled = true;
    bool tutorialEnabled = true;
    platform::Ref<platform::Image> image;
    std::vector<platform::Ref<platform::SceneObject>> points;
    int index = 0;

    void start() override;
    void update() override;

    void startTutorial();
    void startTutorialImidiatly();
    void goBackAndWait7Sec();
    bool CheckIfTutorialsEnabled() const;

    platform::Routine waitFor7sec();
    platform::Routine ShowTutorial2();
    platform::Routine ShowTutorial();

    static void describe(platform::ClassBuilder<LadleTutorial>& c);

private:
    void showHand(bool on);
    void setFirstChild(bool on);
};

} // namespace game
