/*
 * Announces the next scene to the engine, then loads it after a fixed wait.
 */
#include "core/scene_flow/intro_loading.hpp"

#include "platform/core/engine.hpp"

namespace game {

namespace {
constexpr float kIntroSeconds = 2.5f;
}

void IntroLoading::start() {
    // Comes before the wait, so the engine knows the coming scene for the whole 2.5 seconds.
    engine().expectScene(engine().buildIndexOf(sceneToLoad));
    startRoutine(&IntroLoading::LoadAfterIntro);
}

platform::Routine IntroLoading::LoadAfterIntro() {
    co_await platform::seconds(kIntroSeconds);
    engine().loadScene(sceneToLoad);
}

void IntroLoading::describe(platform::ClassBuilder<IntroLoading>& c) {
    c.field("sceneToLoad", &IntroLoading::sceneToLoad)
        .routine("LoadAfterIntro", &IntroLoading::LoadAfterIntro);
}

} // namespace game
