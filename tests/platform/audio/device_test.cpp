// With a device open (the dummy driver), each sounding source has its own
// mixer channel that follows it; without one, audio stays silent and says
// so once.
#include "platform/audio/audio_classes.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

#include "support/sound_files.hpp"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace platform;

namespace {

struct DummyDriver {
    DummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
} dummyDriver;

constexpr float kFrame = 1.0f / 60;

class Channels : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(scratch.path() / "sound");
        sound_files::write(scratch.path() / "sound" / "half.wav", sound_files::silentWav(0.5));
        installAudio(engine, (scratch.path() / "sound").string(), true);
        ASSERT_TRUE(audioDeviceOpen(engine));
        mixer = engine.service<AudioMixer>();
    }

    AudioSource& source(bool loop = true) {
        auto& s = engine.addRoot(std::make_unique<SceneObject>("Speaker"))->add<AudioSource>();
        s.clip = engine.service<AudioLibrary>()->get("half");
        s.loop = loop;
        return s;
    }
    int channel(const AudioSource& s) const { return mixer->channelOf(s); }

    sound_files::ScratchFolder scratch;
    Engine engine;
    AudioMixer* mixer = nullptr;
};

} // namespace

TEST_F(Channels, EachPlayingSourceSoundsOnItsOwnChannelUntilItStops) {
    std::vector<AudioSource*> sources;
    std::set<int> used;
    for (int i = 0; i < 40; ++i) { // more than the mixer starts with
        AudioSource& s = source();
        ASSERT_TRUE(s.clip->audible());
        s.play();
        ASSERT_GE(channel(s), 0);
        EXPECT_EQ(Mix_Playing(channel(s)), 1);
        used.insert(channel(s));
        sources.push_back(&s);
    }
    EXPECT_EQ(used.size(), sources.size());

    int ch = channel(*sources[0]);
    sources[0]->stop();
    EXPECT_EQ(channel(*sources[0]), -1);
    EXPECT_EQ(Mix_Playing(ch), 0);
    AudioSource& next = source();
    next.play();
    EXPECT_EQ(channel(next), ch); // a freed channel is reused
}

TEST_F(Channels, VolumeAndMuteSetTheChannelVolume) {
    AudioSource& s = source();
    s.volume = 0.5f;
    s.play();
    EXPECT_EQ(Mix_Volume(channel(s), -1), MIX_MAX_VOLUME / 2);
    struct Case {
        float volume;
        bool mute;
        int level;
    };
    const Case cases[] = {{1, false, MIX_MAX_VOLUME}, {0.25f, false, 32}, {1, true, 0}, {0, false, 0},
                          {3, false, MIX_MAX_VOLUME}, {-1, false, 0}};
    for (const auto& c : cases) {
        s.volume = c.volume;
        s.mute = c.mute;
        engine.step(kFrame); // a fade sets the volume each frame; it is applied the same frame
        EXPECT_EQ(Mix_Volume(channel(s), -1), c.level) << "volume " << c.volume << " mute " << c.mute;
        EXPECT_EQ(Mix_Playing(channel(s)), 1); // muted is still playing
    }
}

TEST_F(Channels, ChannelFollowsPauseTheEndOfTheClipAndTheApplicationPause) {
    AudioSource& s = source(true); // looping, so the device cannot finish it first on a slow run
    s.play();
    int ch = channel(s);
    s.pause();
    EXPECT_EQ(Mix_Paused(ch), 1);
    s.unPause();
    EXPECT_EQ(Mix_Paused(ch), 0);

    engine.applicationPause(true);
    engine.step(kFrame);
    EXPECT_EQ(Mix_Paused(ch), 1);
    engine.applicationPause(false);
    engine.step(kFrame);
    EXPECT_EQ(Mix_Paused(ch), 0);

    s.loop = false; // ends with this round on the game clock
    for (int i = 0; i < 30 && s.isPlaying(); ++i)
        engine.step(kFrame);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(channel(s), -1);
    EXPECT_EQ(Mix_Playing(ch), 0); // halted on the game clock's end, whatever the device did
}

TEST_F(Channels, AClipMadeWithoutSamplesPlaysSilently) {
    AudioSource& s = source(false);
    s.clip = std::make_shared<AudioClip>("made", 0.1);
    s.play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(channel(s), -1);
    for (int i = 0; i < 6; ++i)
        engine.step(kFrame);
    EXPECT_FALSE(s.isPlaying());
}

TEST(NoDevice, FailedAudioStartWarnsOnceAndPlaysSilently) {
    sound_files::ScratchFolder scratch;
    sound_files::write(scratch.path() / "half.wav", sound_files::silentWav(0.5));
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> warnings;
    int id = Log::addListener([&](LogKind k, std::string_view t) {
        if (k == LogKind::Warning) warnings.emplace_back(t);
    });
    {
        Engine engine;
        installAudio(engine, scratch.path().string(), true);
        EXPECT_FALSE(audioDeviceOpen(engine));
        auto& s = engine.addRoot(std::make_unique<SceneObject>("Speaker"))->add<AudioSource>();
        s.clip = engine.service<AudioLibrary>()->get("half");
        EXPECT_FALSE(s.clip->audible());
        s.play();
        for (int i = 0; i < 29; ++i)
            engine.step(kFrame);
        EXPECT_TRUE(s.isPlaying());
        engine.step(kFrame);
        EXPECT_FALSE(s.isPlaying());
    }
    Log::removeListener(id);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound device"), std::string::npos);
}

// Music is decoded on a thread of its own: the clip is there at once with
// its length, and sounds when played, the decode waited for if need be;
// many loaded together each get their own samples.
TEST_F(Channels, MusicDecodedAsideSoundsWhenPlayed) {
    const auto shipped = std::filesystem::path(PIZZA_SOURCE_DIR) / "data/sound/menu_music.ogg";
    for (int i = 0; i < 3; ++i)
        std::filesystem::copy_file(shipped, scratch.path() / "sound" / ("music" + std::to_string(i) + ".ogg"));
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 3; ++i)
        clips.push_back(engine.service<AudioLibrary>()->get("music" + std::to_string(i)));
    EXPECT_GT(clips[0]->duration(), 10.0) << "the length is known before the samples";
    auto& s = engine.addRoot(std::make_unique<SceneObject>("Speaker"))->add<AudioSource>();
    s.clip = clips[1];
    s.play();
    ASSERT_GE(channel(s), 0);
    EXPECT_EQ(Mix_Playing(channel(s)), 1);
    for (auto& c : clips) {
        ASSERT_TRUE(c->audible());
    }
    EXPECT_NE(clips[0]->samples(), clips[2]->samples());
}
