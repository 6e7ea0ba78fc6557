// The hint for choosing a cheese (and, in the bake scene, a seasoning):
// after seven idle seconds its animator plays "action". It waits for a
// scene to start "waitFor7sec" when the panel opens; choosing resets the
// count, and putting one on the pizza stops it for good (`stopTutorial`),
// which also stops the counting.
#pragma once

#include "kit/tutorial/idle_hint.hpp"

namespace game {

class CheeseTutorial : public IdleHint {
public:
    static constexpr int kIdleSeconds = 7;

    bool stopTutorial = false;

    platform::Routine waitFor7sec();

    static void describe(platform::ClassBuilder<CheeseTutorial>& c);

protected:
    bool idleOrShowing() const override { return isRunning("waitFor7sec"); }
    void startIdleWait() override { startRoutine(&CheeseTutorial::waitFor7sec); }
};

} // namespace game
