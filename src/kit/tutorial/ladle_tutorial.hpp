// The ladle hint: a hand slides from its rest point (`points[0]`) to the
// bowl (`points[1]`), then the "ladleMixing" animation stirs; its end event
// starts the idle wait again.
#pragma once

#include "kit/tutorial/idle_hint.hpp"

#include <vector>

namespace game {

class LadleTutorial : public HandHint {
public:
    std::vector<platform::Ref<platform::SceneObject>> points;
    int index = 0;

    void start() override;
    void update() override;

    void startTutorial();
    void startTutorialImidiatly();
    void goBackAndWait7Sec();

    platform::Routine waitFor7sec();
    platform::Routine ShowTutorial2();
    platform::Routine ShowTutorial();

    static void describe(platform::ClassBuilder<LadleTutorial>& c);

protected:
    bool idleOrShowing() const override;
    void startIdleWait() override { startRoutine(&LadleTutorial::waitFor7sec); }

private:
    platform::Vec3 restPoint() const { return pointAt(points, 0, object().position()); }
    void setFirstChild(bool on);
};

} // namespace game
