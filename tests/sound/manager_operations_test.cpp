// The manager's operations as scenes and bindings call them: each one asks
// its own switch and needs a clip, and muting walks the object's children.
#include "sound_rig.hpp"

#include "platform/core/class_info.hpp"

namespace sound_test {
namespace {

using game::SoundManager;
using platform::AudioSource;
using platform::Ref;

enum class Source { click, click2, menu, gameplay };

// A parameter table is built before any manager exists, so a row names a field by enumerator and
// this looks it up later. The switch covers all four enumerators; the empty Ref is for a value
// outside them.
Ref<AudioSource> sourceOf(const SoundManager& m, Source s) {
    switch (s) {
    case Source::click:
        return m.buttonClick;
    case Source::click2:
        return m.buttonClick2;
    case Source::menu:
        return m.menuMusic;
    case Source::gameplay:
        return m.gameplayMusic;
    }
    return {};
}

// The switches are ints so that a row can hold more than on and off: MenuMusicNotOne sets musicOn
// to 2 and expects the menu music to stay stopped.
struct Gate {
    const char* label;
    const char* operation;
    Source source;
    int soundOn, musicOn;
    bool playingBefore;
    bool withClip;
    bool playingAfter; // a few frames after the call
};

class ManagerGate : public SoundTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(ManagerGate, PlaysOrStopsOnlyWhenItsSwitchIsOnAndThereIsAClip) {
    const auto& p = GetParam();
    auto& manager = addManager();
    step();
    auto source = sourceOf(manager, p.source);
    if (!p.withClip) source->clip.reset();
    if (p.playingBefore) source->play();
    // Set after the step, because the manager's first frame loads both switches from the store and
    // would overwrite the row's values.
    SoundManager::soundOn = p.soundOn;
    SoundManager::musicOn = p.musicOn;

    // Called by name, as a button or an animation event would.
    const auto* info = platform::ClassRegistry::global().find("SoundManager");
    ASSERT_NE(info, nullptr);
    const auto* op = info->operation(p.operation);
    ASSERT_NE(op, nullptr) << p.operation;
    op->call(manager, nullptr);
    // Three frames are 0.05 s, well inside the 0.2 s click clips, so a click that started is still
    // playing when checked.
    step(3);

    EXPECT_EQ(source->isPlaying(), p.playingAfter);
    // Shows a fade that FadeMusicOff should not start: one step of 0.005 at the call and one in
    // each of three frames would leave 0.98.
    EXPECT_FLOAT_EQ(source->volume, 1.0f) << "no fade left half-way";
}

// Stops ask musicOn too: in StopMenuMusicOff it is 0 and the menu music plays on.
// Stop_GameplayMusic with music on has no row, since a fade from full volume takes 200 frames, not
// three.
INSTANTIATE_TEST_SUITE_P(
    Sound, ManagerGate,
    ::testing::Values(Gate{"ClickSoundOn", "Play_ButtonClick", Source::click, 1, 0, false, true, true},
                      Gate{"ClickNoClip", "Play_ButtonClick", Source::click, 1, 1, false, false, false},
                      Gate{"Click2SoundOn", "Play_ButtonClick2", Source::click2, 1, 1, false, true, true},
                      Gate{"Click2SoundOff", "Play_ButtonClick2", Source::click2, 0, 1, false, true, false},
                      Gate{"MenuMusicOn", "Play_MenuMusic", Source::menu, 1, 1, false, true, true},
                      Gate{"MenuMusicIgnoresSound", "Play_MenuMusic", Source::menu, 0, 1, false, true, true},
                      Gate{"MenuMusicOff", "Play_MenuMusic", Source::menu, 1, 0, false, true, false},
                      Gate{"MenuMusicNotOne", "Play_MenuMusic", Source::menu, 1, 2, false, true, false},
                      Gate{"MenuMusicNoClip", "Play_MenuMusic", Source::menu, 1, 1, false, false, false},
                      Gate{"StartMusic", "StartMusic", Source::menu, 1, 1, false, true, true},
                      Gate{"StopMenu", "Stop_MenuMusic", Source::menu, 1, 1, true, true, false},
                      Gate{"StopMenuMusicOff", "Stop_MenuMusic", Source::menu, 1, 0, true, true, true},
                      Gate{"GameplayOn", "Play_GameplayMusic", Source::gameplay, 0, 1, false, true, true},
                      Gate{"GameplayOff", "Play_GameplayMusic", Source::gameplay, 1, 0, false, true, false},
                      Gate{"FadeMusicOff", "Stop_GameplayMusic", Source::gameplay, 1, 0, true, true, true},
                      Gate{"StopMusicMenu", "stopMusic", Source::menu, 1, 1, true, true, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundTest, ClickPlaysFromTheStartEachTime) {
    auto& manager = addManager();
    step();
    manager.Play_ButtonClick();
    step(6);
    // Six frames are 0.1 s, half the clip, so the second call meets a source still playing and
    // past its start. No step follows that call, as a frame would move the time off 0.
    ASSERT_GT(manager.buttonClick->time(), 0.05f);
    manager.Play_ButtonClick();
    EXPECT_TRUE(manager.buttonClick->isPlaying());
    EXPECT_FLOAT_EQ(manager.buttonClick->time(), 0.0f);
}

TEST_F(SoundTest, MuteWalksEveryChildAndKeepsMusicGoing) {
    auto& manager = addManager();
    // A fifth child with a source is muted too: the walk does not stop at the four fields.
    auto& extra = manager.object().createChild("extra")->add<AudioSource>();
    extra.playOnAwake = false;
    // Gives childSources a null entry, hence the pointer checks in the loops below; the manager's
    // walk has to get past this child too.
    manager.object().createChild("noSource");
    step();
    manager.menuMusic->play();
    step(30);
    const float before = manager.menuMusic->time();

    manager.MuteAllSounds();
    for (auto* s : childSources(manager))
        if (s) {
            EXPECT_TRUE(s->mute) << s->object().name();
        }
    // With the 30 frames before muting this makes 1 s of a 5 s clip, so the time cannot have
    // wrapped and a larger value means it advanced.
    step(30);
    EXPECT_TRUE(manager.menuMusic->isPlaying());
    EXPECT_GT(manager.menuMusic->time(), before) << "muted music goes on playing";

    manager.UnmuteAllSounds();
    for (auto* s : childSources(manager))
        if (s) {
            EXPECT_FALSE(s->mute) << s->object().name();
        }
    EXPECT_TRUE(manager.menuMusic->isPlaying());
}

} // namespace
} // namespace sound_test
