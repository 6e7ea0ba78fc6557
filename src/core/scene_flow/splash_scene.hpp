// The splash: restores the saved unlocks on its first frame and, after
// three waits of 3 seconds, loads the main scene.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"

#include <memory>
#include <string>

namespace platform {
class Image;
class LoadOperation;
} // namespace platform

namespace game {

class SplashScene : public platform::Behaviour {
public:
    std::string sceneToLoad; // "MainScene" from the first frame on
    // Kept for the scene data; the splash reads none of them (its progress
    // bar is animated in the data).
    int appStartedNumber = 0;
    std::shared_ptr<platform::LoadOperation> progress;
    platform::Ref<platform::Image> progressBar;
    float myProgress = 0;

    void start() override;

    static void describe(platform::ClassBuilder<SplashScene>& c);

private:
    platform::Routine LoadNextScene();
};

} // namespace game
