// The toppings hint: after seven idle seconds its animator plays "action"
// (a finger tapping the menu). The first time it shows, it opens the first
// category's menu through `onFirstShow`, which the scene binds to the meat
// category button, so the finger has something to point at. Choosing a
// category or a topping stops it (`stopAll`); the end of "action" starts
// the next wait (`startCounterAgain`).
#pragma once

#include "kit/tutorial/idle_hint.hpp"
#include "platform/core/event.hpp"

namespace game {

class ToppingTutorial : public IdleHint {
public:
    static constexpr int kIdleSeconds = 7;

    bool stopTutorial = false;
    bool firstTime = true;
    platform::Event onFirstShow;

    void start() override;

    void stopAll();
    void startCounterAgain();

    platform::Routine waitFor7sec();

    static void describe(platform::ClassBuilder<ToppingTutorial>& c);

protected:
    bool idleOrShowing() const override { return isRunning("waitFor7sec"); }
    void startIdleWait() override { startRoutine(&ToppingTutorial::waitFor7sec); }

private:
    bool sceneEnabled() const { return tuorialInThisSceneEnabled && CheckIfTutorialsEnabled(); }
};

} // namespace game
