// The manager's first frame: claiming the instance, surviving loads, the
// twin that removes itself, and the player's choice read back from the store.
#include "sound_rig.hpp"

#include <optional>

namespace sound_test {
namespace {

using game::SoundManager;
using platform::SceneObject;

using ManagerStart = SoundTest;

TEST_F(ManagerStart, ClaimsTheInstanceOnItsFirstFrameAndSurvivesLoads) {
    engine().setBuildList({{"Splash", ""}, {"MainScene", ""}});
    engine().setSceneBuilder([this](platform::Engine&, const platform::BuildEntry& entry) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        if (entry.name == "Splash") roots.push_back(managerTree());
        roots.push_back(std::make_unique<SceneObject>(entry.name + "Camera"));
        return roots;
    });
    engine().loadSceneNow(0);
    auto& manager = *engine().find("SoundManager")->get<SoundManager>();
    EXPECT_FALSE(SoundManager::instance) << "not before its first frame";

    step();
    EXPECT_EQ(SoundManager::instance.get(), &manager);
    EXPECT_EQ(device().screenSleepTimeout(), platform::neverSleep);

    engine().loadScene(1);
    step(2);
    ASSERT_EQ(engine().activeSceneName(), "MainScene");
    ASSERT_EQ(engine().find("SoundManager"), &manager.object());
    EXPECT_EQ(SoundManager::Instance(), &manager);
    EXPECT_EQ(childSources(manager).size(), 4u);
}

TEST_F(ManagerStart, ATwinFromAReloadedSceneRemovesItsOwnObject) {
    engine().setBuildList({{"MainScene", ""}});
    engine().setSceneBuilder([this](platform::Engine&, const platform::BuildEntry&) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(managerTree());
        return roots;
    });
    engine().loadSceneNow(0);
    step();
    SoundManager* first = SoundManager::instance.get();
    ASSERT_NE(first, nullptr);

    engine().loadScene(0);
    step(); // the reload happens at the end of this frame
    ASSERT_EQ(engine().roots().size(), 2u) << "the survivor and the reloaded copy";
    platform::Ref<SceneObject> twin = engine().roots().back().get();
    ASSERT_NE(twin.get(), &first->object());

    step(); // the twin's first frame: it removes itself by the frame's end
    EXPECT_FALSE(twin);
    ASSERT_EQ(engine().roots().size(), 1u);
    EXPECT_EQ(SoundManager::instance.get(), first);

    SoundManager::Instance()->Play_ButtonClick();
    EXPECT_TRUE(first->buttonClick->isPlaying()) << "clicks still come from the first manager";
}

TEST_F(ManagerStart, AManagerLookedUpBeforeItsFirstFrameStillSurvivesLoads) {
    // Another behaviour of the first scene may ask for the manager first.
    auto& manager = addManager();
    ASSERT_EQ(SoundManager::Instance(), &manager);
    step();
    EXPECT_TRUE(manager.object().survivesLoads);
    EXPECT_FALSE(manager.object().destroyed());
}

TEST_F(ManagerStart, InstanceFindsTheFirstLiveManagerOrNone) {
    EXPECT_EQ(SoundManager::Instance(), nullptr);

    auto& hidden = addManager();
    hidden.object().setActive(false);
    auto& live = addManager();
    EXPECT_EQ(SoundManager::Instance(), &live);
    EXPECT_EQ(SoundManager::instance.get(), &live) << "remembered";
    hidden.object().setActive(true);
    EXPECT_EQ(SoundManager::Instance(), &live);
}

struct StoredSettings {
    const char* label;
    std::optional<int> soundOn, musicOn; // in the store before the start
    int expectSound, expectMusic;        // the switches after it
    std::optional<int> storedSoundAfter, storedMusicAfter;
    bool muted;
};

class ManagerRestore : public SoundTest, public ::testing::WithParamInterface<StoredSettings> {};

TEST_P(ManagerRestore, ReadsOrWritesTheStoreThenMutesOrUnmutesItsSources) {
    const auto& p = GetParam();
    if (p.soundOn) store().setInt("SoundOn", *p.soundOn);
    if (p.musicOn) store().setInt("MusicOn", *p.musicOn);
    restart();

    auto& manager = addManager();
    for (auto* s : childSources(manager))
        s->mute = !p.muted; // the start must set every flag, whatever it was
    step();

    EXPECT_EQ(SoundManager::soundOn, p.expectSound);
    EXPECT_EQ(SoundManager::musicOn, p.expectMusic);
    auto stored = [this](const char* key) {
        return store().hasKey(key) ? std::optional<int>(store().getInt(key)) : std::nullopt;
    };
    EXPECT_EQ(stored("SoundOn"), p.storedSoundAfter);
    EXPECT_EQ(stored("MusicOn"), p.storedMusicAfter);
    for (auto* s : childSources(manager))
        EXPECT_EQ(s->mute, p.muted) << s->object().name();
}

INSTANTIATE_TEST_SUITE_P(
    Sound, ManagerRestore,
    ::testing::Values(StoredSettings{"FreshInstall", std::nullopt, std::nullopt, 1, 1, 1, 1, false},
                      StoredSettings{"SavedOff", 0, 1, 0, 1, 0, 1, true},
                      StoredSettings{"SavedOn", 1, 1, 1, 1, 1, 1, false},
                      StoredSettings{"MusicSavedOffSoundOn", 1, 0, 1, 0, 1, 0, false},
                      // A key missing on its own is a first start for that key alone:
                      // written as 1, while the other keeps what it holds.
                      StoredSettings{"MusicKeyMissing", 1, std::nullopt, 1, 1, 1, 1, false},
                      StoredSettings{"MusicKeyMissingSoundOff", 0, std::nullopt, 0, 1, 0, 1, true},
                      StoredSettings{"OnlyMusicSaved", std::nullopt, 0, 1, 0, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ManagerStart, SavedOffSilencesClicksAndTheScenesOwnMusicPlays) {
    store().setInt("SoundOn", 0);
    store().setInt("MusicOn", 1);
    restart();
    auto& manager = addManager();
    step();

    manager.Play_ButtonClick();
    manager.Play_ButtonClick2();
    EXPECT_FALSE(manager.buttonClick->isPlaying());
    EXPECT_FALSE(manager.buttonClick2->isPlaying());

    // A scene plays the music itself; the mute flag keeps it silent.
    manager.menuMusic->play();
    step();
    EXPECT_TRUE(manager.menuMusic->isPlaying());
    EXPECT_TRUE(manager.menuMusic->mute);
}

} // namespace
} // namespace sound_test
