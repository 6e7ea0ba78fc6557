// Stopping the gameplay music fades it by a fixed step per frame, so the
// fade's length is counted in frames, then stops it at its old volume.
#include "sound_rig.hpp"

#include <algorithm>

namespace sound_test {
namespace {

using game::SoundManager;

constexpr float kStep = 0.005f;

struct Fade {
    const char* label;
    float volume;
    int framesToStop; // engine frames after the call
};

class FadeOut : public SoundTest, public ::testing::WithParamInterface<Fade> {};

TEST_P(FadeOut, StepsDownEachFrameThenStopsAndRestoresTheVolume) {
    const auto& p = GetParam();
    auto& manager = addManager();
    step();
    auto& music = *manager.gameplayMusic;
    music.volume = p.volume;
    music.play();

    manager.Stop_GameplayMusic();
    // The first step is taken at the call, one more at every frame.
    for (int frame = 0; frame < p.framesToStop; ++frame) {
        ASSERT_TRUE(music.isPlaying()) << "frame " << frame;
        EXPECT_TRUE(manager.isRunning("FadeOut"));
        EXPECT_NEAR(music.volume, std::max(0.0f, p.volume - kStep * float(frame + 1)), 1e-5f)
            << "frame " << frame;
        step();
    }
    EXPECT_FALSE(music.isPlaying());
    EXPECT_FALSE(manager.isRunning("FadeOut"));
    EXPECT_FLOAT_EQ(music.volume, p.volume) << "kept for the next play";

    music.play();
    step(10);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, p.volume);
}

INSTANTIATE_TEST_SUITE_P(Sound, FadeOut,
                         ::testing::Values(Fade{"FullVolume", 1.0f, 200}, Fade{"HalfVolume", 0.5f, 100},
                                           Fade{"BelowOneStep", 0.0025f, 1},
                                           Fade{"ExactlyOneStep", 0.005f, 1}, Fade{"AlreadySilent", 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundTest, TwoFadesBothStepTheSameSource) {
    auto& manager = addManager();
    step();
    auto& music = *manager.gameplayMusic;
    music.play();
    manager.Stop_GameplayMusic();
    manager.Stop_GameplayMusic();
    EXPECT_NEAR(music.volume, 1.0f - 2 * kStep, 1e-6f);
    step();
    EXPECT_NEAR(music.volume, 1.0f - 4 * kStep, 1e-6f);
    step(99);
    EXPECT_FALSE(music.isPlaying()) << "silent after half the frames";
}

} // namespace
} // namespace sound_test
