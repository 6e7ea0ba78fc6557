// The sound switch of the real main scene through the built `pizza`:
// tests/scripts/sound/switch.txt from a fresh store, saved_off.txt from a
// store where the player had switched sound off.
#include "support/pizza_run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs whole scripts through the built game and checks the JSON it prints, its log and the
// preferences file it leaves. Each test works in a directory of its own: play() runs one script
// there and splits the outcome into exit code, log and printed objects. The tests read those
// objects by position, so the indices follow the order of the prints in the script. A test that
// needs an earlier saved choice writes prefs.json before play(), and saved() reads the file back
// afterwards.
struct Played {
    int code = -1;
    std::string err;
    std::vector<json> printed;
};

class SwitchScript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
        // The process id and the test's name keep parallel runs, and the tests of one run, out of
        // each other's directories.
        dir = fs::temp_directory_path() / ("pizza-sound-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Played play(const std::string& name) {
        pizza_test::Outcome ran = pizza_test::runGameScript(dir, "sound/" + name);
        return Played{ran.code, ran.err, pizza_test::printedJson(ran.out)};
    }
    fs::path prefs() const { return dir / "prefs.json"; }
    json saved() const { return json::parse(pizza_test::slurp(prefs())); }

    fs::path dir;
};

const json& component(const json& printed, const std::string& type) {
    // The result refers into the printed object, so the caller must keep that object alive while
    // using it.
    for (const json& c : printed["components"])
        if (c["type"] == type) return c;
    // Static, so the reference handed back after a recorded failure still points at something once
    // the call is over.
    static const json none;
    ADD_FAILURE() << "no " << type << " in " << printed.dump();
    return none;
}

TEST_F(SwitchScript, TwoPressesMuteThenUnmuteAndSaveEachChoice) {
    Played r = play("switch.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.printed.size(), 7u);

    // A fresh start writes both keys as 1 and leaves the sources unmuted.
    const json& fresh = component(r.printed[0], "SoundManager");
    EXPECT_EQ(fresh["soundOn"], 1);
    EXPECT_EQ(fresh["musicOn"], 1);
    EXPECT_EQ(fresh["instance"], true);
    EXPECT_EQ(r.printed[0]["children"],
              json::array({"buttonClick", "buttonClick2", "menuMusic", "gameplayMusic"}));

    // First press: the overlay, the mute flags, soundOn 0; music untouched.
    EXPECT_EQ(r.printed[1]["activeSelf"], true);
    EXPECT_EQ(component(r.printed[1], "Image")["sprite"], "icon_sound_off_overlay");
    EXPECT_EQ(component(r.printed[2], "AudioSource")["mute"], true);
    EXPECT_EQ(component(r.printed[3], "SoundManager")["soundOn"], 0);
    EXPECT_EQ(component(r.printed[3], "SoundManager")["musicOn"], 1);

    // Second press: all back.
    EXPECT_EQ(r.printed[4]["activeSelf"], false);
    EXPECT_EQ(component(r.printed[5], "AudioSource")["mute"], false);
    EXPECT_EQ(component(r.printed[6], "SoundManager")["soundOn"], 1);

    // MUTE is also the tail of UNMUTE. If UNMUTE came first, at position p, the search for MUTE
    // would stop at p + 2 and the check would fail.
    EXPECT_LT(r.err.find("MUTE\n"), r.err.find("UNMUTE\n")) << r.err;
    EXPECT_EQ(saved()["ints"]["SoundOn"], 1);
    EXPECT_EQ(saved()["ints"]["MusicOn"], 1);
}

TEST_F(SwitchScript, SoundSavedOffMutesFromTheStartAndOnePressBringsItBack) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program starts.
    std::ofstream(prefs()) << R"({"ints": {"SoundOn": 0, "MusicOn": 1}})";
    Played r = play("saved_off.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.printed.size(), 4u);

    EXPECT_EQ(component(r.printed[0], "SoundManager")["soundOn"], 0);
    // The main scene plays its music directly; muted, it plays on unheard.
    const json& music = component(r.printed[1], "AudioSource");
    EXPECT_EQ(music["mute"], true);
    EXPECT_EQ(music["isPlaying"], true);
    EXPECT_EQ(r.printed[2]["activeSelf"], true) << "the main scene shows the overlay";

    const json& after = component(r.printed[3], "AudioSource");
    EXPECT_EQ(after["mute"], false);
    EXPECT_EQ(after["isPlaying"], true);
    EXPECT_EQ(saved()["ints"]["SoundOn"], 1);
}

} // namespace
