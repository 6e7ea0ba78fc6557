// Clips: their length from the file, where they are looked for, and how a
// clip field is read from data.
#include "platform/audio/audio_classes.hpp"
#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_length.hpp"
#include "platform/core/engine.hpp"

#include "support/sound_files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using sound_files::ScratchFolder;

namespace {

// A global object's constructor runs before main, so the variable is set before any test can start
// SDL audio. The last argument replaces a value already in the environment.
struct DummyDriver {
    DummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
} dummyDriver;

// Gives back the FieldError's text so that tests can compare it, or a fixed marker when nothing
// was thrown. Other exception types pass through and fail the test.
std::string fieldError(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const FieldError& e) {
        return e.what();
    }
    return "(no error)";
}

// Gives each test a scratch folder with a "sound" folder inside it holding a half-second beep.wav.
// The library is pointed at the inner folder, which leaves room beside it for files that must stay
// out of reach.
class ClipFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(sounds());
        sound_files::write(sounds() / "beep.wav", sound_files::silentWav(0.5));
    }
    std::filesystem::path sounds() const { return scratch.path() / "sound"; }
    ScratchFolder scratch;
};

} // namespace

TEST_F(ClipFiles, WavLengthFollowsItsFormat) {
    struct Case {
        sound_files::WavFormat format;
        double seconds;
    };
    // Length is the data size divided by rate * channels * bits / 8. For 44100 Hz, stereo and 16
    // bits that is 176400 bytes a second, so 1.25 s takes 220500 bytes.
    const Case cases[] = {
        {{22050, 1, 16}, 0.5}, {{44100, 2, 16}, 1.25}, {{8000, 1, 8}, 0.25}, {{48000, 2, 32}, 2}};
    for (const auto& c : cases) {
        auto bytes = sound_files::silentWav(c.seconds, c.format);
        EXPECT_NEAR(soundFileSeconds(bytes), c.seconds, 1e-9)
            << c.format.rate << " Hz, " << c.format.channels << " channels, " << c.format.bits << " bits";
    }
}

TEST(ClipLength, OggLengthIsTheLastPageOfItsOwnStream) {
    // The second argument is the final sample position: 33075 / 22050 = 1.5 s.
    EXPECT_NEAR(soundFileSeconds(sound_files::oggHeaders(22050, 33075)), 1.5, 1e-9);
    // A later page of another stream, and a last page that ends no packet.
    EXPECT_NEAR(soundFileSeconds(sound_files::oggHeaders(44100, 22050, true)), 0.5, 1e-9);
}

TEST(ClipLength, RefusesWhatIsNotASoundWeRead) {
    std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    auto truncated = sound_files::silentWav(0.5);
    truncated.resize(30); // the header stops inside the format chunk
    auto noVorbis = sound_files::oggHeaders(22050, 100);
    // An Ogg page header takes 27 bytes plus one for a single-entry segment table, and the
    // packet's type byte follows, so index 29 is the first letter of the codec's name.
    noVorbis[29] = 'X'; // "vorbis" spoilt
    // A rate of zero leaves nothing to divide the sample count by, so it has to be refused like a
    // damaged header.
    auto noRate = sound_files::oggHeaders(0, 100);
    for (const auto* bytes : {&text, &truncated, &noVorbis, &noRate})
        EXPECT_THROW(soundFileSeconds(*bytes), std::runtime_error);
    EXPECT_THROW(soundFileSeconds({}), std::runtime_error);
}

TEST_F(ClipFiles, LibraryLoadsWavOrOggByNameAndCaches) {
    sound_files::write(sounds() / "music.ogg", sound_files::oggHeaders(22050, 44100));
    // The two files differ in length, 1 s for the WAV and 2 s for the Ogg, so the duration alone
    // tells which one was loaded.
    sound_files::write(sounds() / "both.wav", sound_files::silentWav(1.0));
    sound_files::write(sounds() / "both.ogg", sound_files::oggHeaders(22050, 44100));
    AudioLibrary lib(sounds().string());

    auto beep = lib.get("beep");
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_NEAR(beep->duration(), 0.5, 1e-9);
    EXPECT_FALSE(beep->audible()); // no device here
    // Equal pointers show that the second request returned the cached clip and did not load
    // another.
    EXPECT_EQ(lib.get("beep"), beep);
    EXPECT_NEAR(lib.get("music")->duration(), 2.0, 1e-9);
    EXPECT_NEAR(lib.get("both")->duration(), 1.0, 1e-9); // WAV first
}

TEST_F(ClipFiles, LibraryRefusesUnknownNamesNamesOutsideItsFolderAndBrokenFiles) {
    sound_files::write(scratch.path() / "outside.wav", sound_files::silentWav(0.5));
    sound_files::write(sounds() / ".hidden.wav", sound_files::silentWav(0.5));
    // Only the 12-byte RIFF header, with no format or data chunk after it.
    sound_files::write(sounds() / "broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    AudioLibrary lib(sounds().string());

    // Files do exist behind "../outside", "./beep" and ".hidden", so these are refused for their
    // names. They get the same message as a sound that is simply absent.
    for (std::string name : {"nope", "../outside", "./beep", ".hidden", "", "a\\b"})
        EXPECT_EQ(fieldError([&] { lib.get(name); }), "unknown sound '" + name + "'");
    // A file that is found but cannot be parsed gets its own message, so it is not mistaken for a
    // wrong name.
    EXPECT_NE(fieldError([&] { lib.get("broken"); }).find("sound 'broken' cannot be read"),
              std::string::npos);
}

TEST_F(ClipFiles, ClipFieldNamesTheClipThroughTheEnginesLibrary) {
    Engine engine;
    installAudio(engine, sounds().string(), false);
    const FieldInfo* field = ClassRegistry::global().find("AudioSource")->field("clip");
    ASSERT_NE(field, nullptr);
    AudioSource src;
    LoadContext ctx(&engine, "scenes/Test.json");

    field->read(src, Value("beep"), ctx);
    ASSERT_TRUE(src.clip);
    EXPECT_NEAR(src.clip->duration(), 0.5, 1e-9);
    EXPECT_EQ(field->write(src), Value("beep"));

    field->read(src, Value(nullptr), ctx);
    EXPECT_FALSE(src.clip);
    EXPECT_EQ(field->write(src), Value(nullptr));

    EXPECT_EQ(fieldError([&] { field->read(src, Value("nope"), ctx); }), "unknown sound 'nope'");
    // Only the fact that a number raises a FieldError is fixed here, not its wording.
    EXPECT_NE(fieldError([&] { field->read(src, Value(3), ctx); }), "(no error)");

    Engine bare; // no sounds installed
    LoadContext elsewhere(&bare, "scenes/Test.json");
    // Without an audio library in the engine the field cannot look up even a good name, and the
    // error says so instead of calling the sound unknown.
    EXPECT_EQ(fieldError([&] { field->read(src, Value("beep"), elsewhere); }),
              "no sounds are available here");
}

TEST_F(ClipFiles, CopiesShareTheClipAndSettingsButNotThePlayback) {
    Engine engine;
    installAudio(engine, sounds().string(), false);
    auto root = std::make_unique<SceneObject>("Speaker");
    // This reference stays valid after the root is moved into the engine, since moving a
    // unique_ptr hands over ownership and leaves the object where it is.
    auto& src = root->add<AudioSource>();
    src.clip = engine.service<AudioLibrary>()->get("beep");
    src.loop = true;
    src.volume = 0.25f;
    src.mute = true;
    // With this off, a copy that reports playing could only have taken that from the original.
    src.playOnAwake = false;
    SceneObject* original = engine.addRoot(std::move(root));
    src.play();
    // Puts the original 0.1 s into its clip, so a copied position would show up as a time other
    // than 0.
    engine.step(0.1f);

    auto* copy = engine.instantiate(*original)->get<AudioSource>();
    EXPECT_EQ(copy->clip, src.clip);
    EXPECT_TRUE(copy->loop);
    EXPECT_FLOAT_EQ(copy->volume, 0.25f);
    EXPECT_TRUE(copy->mute);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->time(), 0);
}
