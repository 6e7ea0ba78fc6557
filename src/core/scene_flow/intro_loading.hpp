// The start-up scene's only behaviour: after a short loading screen it
// moves on to the splash.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <string>

namespace game {

class IntroLoading : public platform::Behaviour {
public:
    std::string sceneToLoad = "Splash";

    void start() override;

    static void describe(platform::ClassBuilder<IntroLoading>& c);

private:
    platform::Routine LoadAfterIntro(); // waits 2.5 s, then loads sceneToLoad
};

} // namespace game
