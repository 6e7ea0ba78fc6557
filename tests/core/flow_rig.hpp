// Common ground of the scene-flow and menu tests: an engine with the game's
// ten-scene build list (each scene built in code by the test), the view,
// input and the game's own animation files, a store on a scratch file, a
// surviving game manager, and the log lines heard. Class-wide state of the
// managers starts afresh for each test.
#pragma once

#include "core/game_menager.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/store/key_value_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animator;
}

namespace flow_test {

inline constexpr float kFrame = 1.0f / 60;

class FlowTest : public ::testing::Test {
public:
    using Roots = std::vector<std::unique_ptr<platform::SceneObject>>;
    using Builder = std::function<void(Roots&)>;

    // A root "Main Camera" with a camera.
    static std::unique_ptr<platform::SceneObject> camera();
    // An animation controller of the game's data/animations.
    platform::Animator& addAnimator(platform::SceneObject& o, const std::string& controller);

protected:
    FlowTest();
    ~FlowTest() override;

    platform::Engine& engine() { return *engine_; }
    platform::Input& input() { return *input_; }
    platform::KeyValueStore& store() { return *store_; }
    const std::filesystem::path& storeFile() const { return storeFile_; }
    game::GameMenager& manager() { return *manager_; }

    // What the named scene holds when it is loaded (nothing by default).
    void onScene(const std::string& name, Builder build) { builders_[name] = std::move(build); }
    // Loads the scene now, as at start-up.
    void enter(const std::string& name);
    void step(float seconds);
    void stepFrames(int frames);
    // Steps until the active scene is another one; the game seconds that
    // took counted from the first frame of the current scene (-1: it did
    // not change within `limit`).
    double secondsUntilSceneChanges(float limit);

    const std::vector<std::string>& lines() const { return lines_; }
    int count(const std::string& line) const;

private:
    std::filesystem::path storeFile_;
    std::shared_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::Engine> engine_;
    platform::Input* input_ = nullptr;
    game::GameMenager* manager_ = nullptr;
    std::map<std::string, Builder> builders_;
    std::vector<std::string> lines_;
    int listener_ = 0;
};

} // namespace flow_test
