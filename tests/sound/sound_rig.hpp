// The sound tests' common ground: a headless engine with audio (no device),
// a key-value store on a scratch file, the device service, and the
// manager's object built as the scenes carry it: a "SoundManager" object
// whose four children each hold one source, named after the manager's
// fields.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/device.hpp"
#include "platform/store/key_value_store.hpp"
#include "support/sound_files.hpp"
#include "sound/sound_manager.hpp"
#include "sound/sound_settings.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sound_test {

inline constexpr float kFrame = 1.0f / 60;

// The source of each child of the manager's object, in order (null where a
// child has none).
std::vector<platform::AudioSource*> childSources(const game::SoundManager& m);

class SoundTest : public ::testing::Test {
protected:
    SoundTest();
    ~SoundTest() override;

    platform::Engine& engine() { return *engine_; }
    platform::KeyValueStore& store() { return *store_; }
    platform::Device& device() { return *device_; }

    // A new run of the program: the old engine goes, the store is written
    // and read back from its file, the class-wide switches start afresh.
    void restart();

    std::unique_ptr<platform::SceneObject> managerTree();
    game::SoundManager& addManager();
    // The sound button: a SoundSettings with its overlay as a child.
    game::SoundSettings& addSwitch(bool overlayActive);

    void step(int frames = 1);
    // Log lines (not warnings) heard so far.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void makeEngine();

    sound_files::ScratchFolder folder_;
    std::string storePath_;
    std::shared_ptr<platform::KeyValueStore> store_;
    std::shared_ptr<platform::Device> device_;
    std::unique_ptr<platform::Engine> engine_;
    std::vector<std::string> lines_;
    int listener_ = 0;
};

} // namespace sound_test
