// The sound switch button: each press flips sound off or on from what the
// store holds, saves it, mutes or unmutes the manager's sources and shows
// or hides the overlay; its first frame reads the saved switches back.
#include "sound_rig.hpp"

#include "platform/core/event.hpp"

#include <algorithm>
#include <optional>

namespace sound_test {
namespace {

using game::SoundManager;
using game::SoundSettings;

// The button's click, bound in data to the switch's operation.
void press(SoundSettings& settings) {
    platform::Event onClick;
    platform::EventBinding b;
    b.target = settings.object().path();
    b.component = "SoundSettings";
    b.operation = "SoundAndMusicOff";
    b.targetRef = &settings.object();
    onClick.bindings.push_back(b);
    onClick.invoke();
}

bool allMuted(const SoundManager& m, bool muted) {
    auto sources = childSources(m);
    return sources.size() == 4 &&
           std::all_of(sources.begin(), sources.end(), [muted](auto* s) { return s && s->mute == muted; });
}

TEST_F(SoundTest, PressingTheSwitchTwiceTurnsSoundOffThenOnAgain) {
    auto& manager = addManager();
    auto& settings = addSwitch(false);
    step();
    ASSERT_EQ(store().getInt("SoundOn"), 1);
    manager.menuMusic->play();

    press(settings);
    EXPECT_EQ(lines().back(), "MUTE");
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 1) << "music switch untouched";
    EXPECT_EQ(store().getInt("SoundOn", -1), 0);
    EXPECT_EQ(store().getInt("MusicOn", -1), 1);
    EXPECT_TRUE(settings.soundOff->activeSelf());
    EXPECT_TRUE(allMuted(manager, true));
    manager.Play_ButtonClick();
    EXPECT_FALSE(manager.buttonClick->isPlaying());
    step(10);
    EXPECT_TRUE(manager.menuMusic->isPlaying()) << "muted, not stopped";

    press(settings);
    EXPECT_EQ(lines().back(), "UNMUTE");
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_EQ(store().getInt("SoundOn", -1), 1);
    EXPECT_FALSE(settings.soundOff->activeSelf());
    EXPECT_TRUE(allMuted(manager, false));
    manager.Play_ButtonClick();
    EXPECT_TRUE(manager.buttonClick->isPlaying());

    // What a press saved is what the next run starts from.
    press(settings);
    restart();
    auto& next = addManager();
    step();
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_TRUE(allMuted(next, true));
}

struct Press {
    const char* label;
    std::optional<int> stored; // "SoundOn" before the press
    int switchBefore;          // soundOn in memory, which the press does not consult
    const char* log;
    int soundAfter;
    bool overlayAfter;
};

class SwitchPress : public SoundTest, public ::testing::WithParamInterface<Press> {};

TEST_P(SwitchPress, DecidesFromTheStoreNotFromTheSwitch) {
    const auto& p = GetParam();
    auto& manager = addManager();
    auto& settings = addSwitch(!p.overlayAfter);
    step();
    if (p.stored)
        store().setInt("SoundOn", *p.stored);
    else
        store().deleteKey("SoundOn");
    SoundManager::soundOn = p.switchBefore;

    press(settings);
    EXPECT_EQ(lines().back(), p.log);
    EXPECT_EQ(SoundManager::soundOn, p.soundAfter);
    EXPECT_EQ(store().getInt("SoundOn", -1), p.soundAfter);
    EXPECT_EQ(settings.soundOff->activeSelf(), p.overlayAfter);
    EXPECT_TRUE(allMuted(manager, p.soundAfter == 0));
}

INSTANTIATE_TEST_SUITE_P(Sound, SwitchPress,
                         ::testing::Values(Press{"StoredOn", 1, 1, "MUTE", 0, true},
                                           Press{"StoredOnSwitchOff", 1, 0, "MUTE", 0, true},
                                           Press{"StoredOff", 0, 0, "UNMUTE", 1, false},
                                           Press{"StoredOffSwitchOn", 0, 1, "UNMUTE", 1, false},
                                           Press{"NothingStored", std::nullopt, 1, "UNMUTE", 1, false},
                                           Press{"StoredOther", 5, 1, "UNMUTE", 1, false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct SwitchStartCase {
    const char* label;
    std::optional<int> soundOn, musicOn; // in the store
    bool overlayBefore;
    int expectSound, expectMusic;
    bool overlayAfter;
};

class SwitchStart : public SoundTest, public ::testing::WithParamInterface<SwitchStartCase> {};

TEST_P(SwitchStart, ReadsTheSwitchesAndShowsTheOverlayOnlyWhenBothAreOff) {
    const auto& p = GetParam();
    if (p.soundOn) store().setInt("SoundOn", *p.soundOn);
    if (p.musicOn) store().setInt("MusicOn", *p.musicOn);
    restart();
    auto& settings = addSwitch(p.overlayBefore); // no manager: only the switch reads the store
    step();
    EXPECT_EQ(SoundManager::soundOn, p.expectSound);
    EXPECT_EQ(SoundManager::musicOn, p.expectMusic);
    EXPECT_EQ(settings.soundOff->activeSelf(), p.overlayAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SwitchStart,
    ::testing::Values(SwitchStartCase{"NoKeys", std::nullopt, std::nullopt, false, 1, 1, false},
                      // A key missing on its own reads as its first-start 1.
                      SwitchStartCase{"OnlyMusicKey", std::nullopt, 0, false, 1, 0, false},
                      SwitchStartCase{"OnlySoundKey", 0, std::nullopt, false, 0, 1, false},
                      SwitchStartCase{"BothOff", 0, 0, false, 0, 0, true},
                      // Sound off alone is left to the main scene to show.
                      SwitchStartCase{"SoundOffOnly", 0, 1, false, 0, 1, false},
                      SwitchStartCase{"MusicOffOnly", 1, 0, false, 1, 0, false},
                      SwitchStartCase{"OverlayLeftShown", 1, 1, true, 1, 1, true}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace sound_test
