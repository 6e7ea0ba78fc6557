// A source's state follows the engine clock, the same with a device open
// (the dummy driver) as without one: every case runs both ways.
#include "platform/audio/audio_classes.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

#include "support/sound_files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;

namespace {

struct DummyDriver {
    DummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
} dummyDriver;

constexpr float kFrame = 1.0f / 60;

class Playback : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(scratch.path() / "sound");
        sound_files::write(scratch.path() / "sound" / "half.wav", sound_files::silentWav(0.5));
        sound_files::write(scratch.path() / "sound" / "second.wav", sound_files::silentWav(1.0));
        engine = std::make_unique<Engine>();
        installAudio(*engine, (scratch.path() / "sound").string(), GetParam());
        ASSERT_EQ(audioDeviceOpen(*engine), GetParam());
    }

    std::shared_ptr<AudioClip> clip(const std::string& name) {
        return engine->service<AudioLibrary>()->get(name);
    }

    // A source on its own root object, not yet playing.
    AudioSource& source(const std::string& clipName = "half", bool playOnAwake = false) {
        auto root = std::make_unique<SceneObject>("Speaker");
        auto& s = root->add<AudioSource>();
        s.clip = clip(clipName);
        s.playOnAwake = playOnAwake;
        engine->addRoot(std::move(root));
        return s;
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine->step(dt);
    }

    sound_files::ScratchFolder scratch;
    std::unique_ptr<Engine> engine;
};

INSTANTIATE_TEST_SUITE_P(Device, Playback, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Open" : "None"; });

} // namespace

TEST_P(Playback, OneShotPlaysForItsLengthAndStopsOnTheFrameThatReachesTheEnd) {
    struct Case {
        const char* clip;
        float dt;
        int framesToEnd;
    };
    const Case cases[] = {
        {"half", 1.0f / 60, 30}, {"half", 0.1f, 5}, {"half", 0.07f, 8}, {"second", 1.0f / 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at dt " + std::to_string(c.dt));
        AudioSource& s = source(c.clip);
        s.play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(s.time(), 0);
        for (int i = 1; i < c.framesToEnd; ++i) {
            engine->step(c.dt);
            ASSERT_TRUE(s.isPlaying()) << "frame " << i;
            EXPECT_NEAR(s.time(), i * c.dt, 1e-4);
        }
        engine->step(c.dt);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0);
    }
}

TEST_P(Playback, PlayingAgainRestartsFromTheBeginning) {
    AudioSource& s = source();
    s.play();
    frames(20);
    s.play();
    EXPECT_EQ(s.time(), 0);
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(Playback, LoopWrapsAndKeepsPlaying) {
    AudioSource& s = source();
    s.loop = true;
    s.play();
    frames(45);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25, 1e-4);
    frames(15); // exactly two rounds
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0, 1e-4);
    frames(600);
    EXPECT_TRUE(s.isPlaying());
    s.loop = false; // the round under way is the last one
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_P(Playback, MutedSourceGoesOnPlayingSilentlyAndIsHeardFromWhereItIs) {
    AudioSource& heard = source("second");
    AudioSource& muted = source("second");
    muted.mute = true;
    heard.play();
    muted.play();
    frames(20);
    EXPECT_TRUE(muted.isPlaying());
    EXPECT_FLOAT_EQ(muted.time(), heard.time());
    muted.mute = false;
    frames(10);
    EXPECT_FLOAT_EQ(muted.time(), heard.time());
    EXPECT_NEAR(muted.time(), 0.5, 1e-4);
    muted.mute = true;
    frames(30); // the end comes on time, muted or not
    EXPECT_FALSE(muted.isPlaying());
    EXPECT_FALSE(heard.isPlaying());
}

TEST_P(Playback, StopGoesBackToTheStartAndStaysStopped) {
    AudioSource& s = source();
    s.loop = true;
    s.play();
    frames(10);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    frames(10);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0);
    s.stop(); // twice is harmless
}

TEST_P(Playback, PauseKeepsThePositionAndUnPauseGoesOn) {
    AudioSource& s = source();
    s.play();
    frames(10);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    frames(100);
    EXPECT_NEAR(s.time(), 10 * kFrame, 1e-4);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    frames(19);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.isPaused());
}

TEST_P(Playback, SwitchingOffTheSourceOrItsObjectStopsIt) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&)> off, on;
    };
    const Case cases[] = {
        {"disabled", [](AudioSource& s) { s.setEnabled(false); }, [](AudioSource& s) { s.setEnabled(true); }},
        {"object inactive", [](AudioSource& s) { s.object().setActive(false); },
         [](AudioSource& s) { s.object().setActive(true); }},
        {"parent inactive", [](AudioSource& s) { s.object().parent()->setActive(false); },
         [](AudioSource& s) { s.object().parent()->setActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto parent = std::make_unique<SceneObject>("Parent");
        auto& s = parent->createChild("Speaker")->add<AudioSource>();
        s.clip = clip("half");
        s.loop = true;
        s.playOnAwake = false;
        engine->addRoot(std::move(parent));
        s.play();
        frames(10);
        c.off(s);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(s.time(), 0);
        c.on(s); // no playOnAwake: it stays quiet
        frames(1);
        EXPECT_FALSE(s.isPlaying());
    }
}

TEST_P(Playback, DestroyedSourceStopsAndIsForgotten) {
    AudioSource& s = source();
    s.loop = true;
    s.play();
    frames(2);
    engine->destroy(&s.object());
    frames(5); // the frames after must not touch the freed source
    EXPECT_EQ(engine->roots().size(), 0u);
}

TEST_P(Playback, PlayOnAwakePlaysFromTheStartEachTimeItIsEnabled) {
    AudioSource& now = source("half", true);
    EXPECT_TRUE(now.isPlaying()); // right when it enters the scene

    auto root = std::make_unique<SceneObject>("Later");
    root->setActive(false);
    auto& later = root->add<AudioSource>();
    later.clip = clip("half");
    SceneObject* obj = engine->addRoot(std::move(root));
    frames(5);
    EXPECT_FALSE(later.isPlaying());
    obj->setActive(true);
    EXPECT_TRUE(later.isPlaying());
    frames(10);
    later.setEnabled(false);
    later.setEnabled(true);
    EXPECT_TRUE(later.isPlaying());
    EXPECT_EQ(later.time(), 0);

    AudioSource& quiet = source("half", false);
    EXPECT_FALSE(quiet.isPlaying());
    auto root2 = std::make_unique<SceneObject>("NoClip");
    auto& none = root2->add<AudioSource>();
    engine->addRoot(std::move(root2));
    EXPECT_FALSE(none.isPlaying());
}

TEST_P(Playback, PlayOnADisabledSourceWarnsAndPlaysNothing) {
    AudioSource& s = source();
    s.setEnabled(false);
    std::vector<std::string> warnings;
    int id = Log::addListener([&](LogKind k, std::string_view t) {
        if (k == LogKind::Warning) warnings.emplace_back(t);
    });
    s.play();
    Log::removeListener(id);
    EXPECT_FALSE(s.isPlaying());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Speaker"), std::string::npos);
}

TEST_P(Playback, ANewClipStopsTheOldOne) {
    AudioSource& viaSet = source();
    viaSet.play();
    frames(5);
    viaSet.setClip(clip("second"));
    EXPECT_FALSE(viaSet.isPlaying());

    AudioSource& viaField = source();
    viaField.play();
    frames(5);
    viaField.clip = clip("second"); // noticed by the next frame
    frames(1);
    EXPECT_FALSE(viaField.isPlaying());
    viaField.play();
    frames(59);
    EXPECT_TRUE(viaField.isPlaying()); // the new clip's length counts
}

TEST_P(Playback, AudioRunsOnUnscaledTimeAndHoldsWhileTheApplicationIsPaused) {
    AudioSource& s = source();
    s.play();
    engine->time().setTimeScale(0);
    frames(15);
    EXPECT_NEAR(s.time(), 0.25, 1e-4);

    engine->time().setTimeScale(1);
    engine->applicationPause(true);
    frames(100);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.25, 1e-4);
    engine->applicationPause(false);
    frames(1); // delivered at the start of this frame, which counts again
    EXPECT_NEAR(s.time(), 0.25 + kFrame, 1e-4);
    frames(14);
    EXPECT_FALSE(s.isPlaying());
}
