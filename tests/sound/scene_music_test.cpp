// Which music plays in which scene. The scenes switch it themselves through
// the one surviving manager: the main scene stops the gameplay music and
// loops the menu music, the dough scene stops the menu music and loops the
// gameplay music. Their plays do not ask musicOn; the mute flags decide
// whether they are heard.
#include "sound_rig.hpp"

#include "platform/core/behaviour.hpp"

#include <optional>

namespace sound_test {
namespace {

using game::SoundManager;
using platform::SceneObject;

// What the main scene's controller does with the music on its first frame.
class MainSceneMusic : public platform::Behaviour {
public:
    void start() override {
        auto* m = SoundManager::Instance();
        m->gameplayMusic->stop();
        m->menuMusic->play();
        m->menuMusic->loop = true;
    }
};

// What the dough scene's controller does with it.
class DoughSceneMusic : public platform::Behaviour {
public:
    void start() override {
        auto* m = SoundManager::Instance();
        m->Stop_MenuMusic();
        m->gameplayMusic->play();
        m->gameplayMusic->loop = true;
    }
};

struct SavedSound {
    const char* label;
    std::optional<int> soundOn, musicOn; // in the store before the run
    bool muted;
};

class SceneMusic : public SoundTest, public ::testing::WithParamInterface<SavedSound> {
protected:
    void SetUp() override {
        const auto& p = GetParam();
        if (p.soundOn) store().setInt("SoundOn", *p.soundOn);
        if (p.musicOn) store().setInt("MusicOn", *p.musicOn);
        restart();
        engine().setBuildList({{"MainScene", ""}, {"MakeDough", ""}});
        engine().setSceneBuilder([this](platform::Engine&, const platform::BuildEntry& entry) {
            std::vector<std::unique_ptr<SceneObject>> roots;
            auto camera = std::make_unique<SceneObject>("Main Camera");
            if (entry.name == "MainScene") {
                roots.push_back(managerTree()); // a copy comes with every reload
                camera->add<MainSceneMusic>();
            } else {
                camera->add<DoughSceneMusic>();
            }
            roots.push_back(std::move(camera));
            return roots;
        });
    }

    void load(const char* name) {
        engine().loadScene(name);
        step(2); // loaded at the end of the first, started in the second
        ASSERT_EQ(engine().activeSceneName(), name);
    }

    void expectPlaying(bool menu, bool gameplay) {
        auto* m = SoundManager::Instance();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->menuMusic->isPlaying(), menu);
        EXPECT_EQ(m->gameplayMusic->isPlaying(), gameplay);
        const bool muted = GetParam().muted;
        EXPECT_EQ(m->menuMusic->mute, muted);
        EXPECT_EQ(m->gameplayMusic->mute, muted);
    }
};

TEST_P(SceneMusic, EachSceneChoosesItsMusicOnTheSurvivingManager) {
    engine().loadSceneNow(0);
    step();
    SoundManager* first = SoundManager::instance.get();
    ASSERT_NE(first, nullptr);
    expectPlaying(true, false);
    EXPECT_TRUE(first->menuMusic->loop);

    load("MakeDough");
    expectPlaying(false, true);
    EXPECT_TRUE(first->gameplayMusic->loop);
    step(120);
    EXPECT_TRUE(first->gameplayMusic->isPlaying());

    load("MainScene"); // brings a twin, which removes itself
    step();
    EXPECT_EQ(SoundManager::Instance(), first);
    expectPlaying(true, false);
}

INSTANTIATE_TEST_SUITE_P(Sound, SceneMusic,
                         ::testing::Values(SavedSound{"SoundOn", std::nullopt, std::nullopt, false},
                                           SavedSound{"SavedSoundOff", 0, 1, true},
                                           // Music missing must not read as off: the dough scene's
                                           // stop of the menu music would then do nothing.
                                           SavedSound{"OnlySoundSaved", 1, std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace sound_test
