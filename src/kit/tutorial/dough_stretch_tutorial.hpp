// The rolling hint: after an idle wait a hand walks along a path of points
// over the dough, segment by segment, then rests again.
#pragma once

#include "kit/tutorial/idle_hint.hpp"

#include <vector>

namespace game {

class DoughStretchTutorial : public HandHint {
public:
    platform::Ref<platform::SceneObject> startPoint;
    std::vector<platform::Ref<platform::SceneObject>> points;
    int index = 0;

    void start() override;
    void update() override;

    platform::Routine waitFor7sec();
    platform::Routine ShowTutorial();

    static void describe(platform::ClassBuilder<DoughStretchTutorial>& c);

protected:
    bool idleOrShowing() const override;
    void startIdleWait() override { startRoutine(&DoughStretchTutorial::waitFor7sec); }

private:
    void toRest();
};

} // namespace game
