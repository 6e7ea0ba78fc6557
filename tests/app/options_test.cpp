/*
 * Checks how a list of command-line words turns into an AppOptions or into an error text. Lines
 * that must be accepted go through parsed(), which fails the test on a refusal; lines that must be
 * refused call parseAppOptions directly and look for a piece of the reason in its error. The last
 * tests also hold the usage text to the options and script verbs it has to mention.
 */
#include "app/app_options.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

// A refusal is recorded with its reason and default options are returned, so the caller's checks
// still run instead of reading an empty optional.
AppOptions parsed(std::vector<std::string> args) {
    auto p = parseAppOptions(args);
    EXPECT_TRUE(p.options) << p.error;
    return p.options.value_or(AppOptions{});
}

TEST(AppOptions, DefaultsDependOnTheProgram) {
    AppOptions window = parsed({});
    EXPECT_FALSE(window.headless);
    // Without --size the answer follows the mode: 540x960 here, 1080x1920 once --headless is
    // given.
    EXPECT_EQ(window.screenSize(), (ScreenSize{540, 960}));
    AppOptions headless = parsed({"--headless"});
    EXPECT_EQ(headless.screenSize(), (ScreenSize{1080, 1920}));
    EXPECT_FLOAT_EQ(headless.headlessSeconds(), 5.0f);
    EXPECT_EQ(headless.fps, 60);
    EXPECT_EQ(headless.adLevel, 3);
    EXPECT_EQ(headless.region, HostRegion::CN);
}

TEST(AppOptions, EveryOptionIsRead) {
    AppOptions o = parsed({"--script", "s.txt",  "--seconds",  "2.5",      "--fps",
                           "30",       "--size", "720x1280",   "--prefs",  "p.json",
                           "--region", "EN",     "--ad-level", "none",     "--log",
                           "l.txt",    "--data", "fx",         "--no-log", "--test-classes"});
    EXPECT_TRUE(o.headless); // a script runs headless
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.seconds, 2.5f);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.screenSize(), (ScreenSize{720, 1280}));
    EXPECT_EQ(o.prefsPath, "p.json");
    EXPECT_EQ(o.region, HostRegion::EN);
    // "none" empties the optional, which differs both from leaving the option out (level 3) and
    // from level 0 below.
    EXPECT_FALSE(o.adLevel.has_value());
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.dataDir, "fx");
    EXPECT_TRUE(o.noLog);
    EXPECT_TRUE(o.testClasses);
    EXPECT_EQ(parsed({"--ad-level", "0"}).adLevel, 0);
    EXPECT_TRUE(parsed({"--first-frame"}).headless);
    // --script and --first-frame imply headless only while --window is absent; an explicit
    // --headless beside --window is refused instead.
    AppOptions windowed = parsed({"--window", "--script", "s.txt", "--frame-times", "f.txt"});
    EXPECT_FALSE(windowed.headless) << "the script plays in the window";
    EXPECT_TRUE(windowed.window);
    EXPECT_EQ(windowed.frameTimes, "f.txt");
    EXPECT_FALSE(parsed({"--window", "--first-frame"}).headless);
    EXPECT_EQ(parsed({"--scene-pictures", "2"}).scenePictures, 2);
    EXPECT_FALSE(parsed({}).verbose);
    EXPECT_TRUE(parsed({"-v"}).verbose);
    EXPECT_TRUE(parsed({"--verbose"}).verbose);
}

TEST(AppOptions, BadLinesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Each row needs at least one word, because a failure prints args[0]. "60x" and "540x960x2"
    // start with a good value, so the whole word has to be checked, and "nan" needs its own test
    // since comparing it with a bound such as < 0 is false.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--fps"}, "--fps needs a value"},
        {{"--fps", "0"}, "bad value '0' for --fps"},
        {{"--fps", "60x"}, "bad value"},
        {{"--size", "540"}, "bad value '540' for --size"},
        {{"--size", "0x960"}, "bad value"},
        {{"--size", "540x960x2"}, "bad value"},
        {{"--seconds", "-1"}, "bad value"},
        {{"--seconds", "nan"}, "bad value"},
        {{"--region", "cn"}, "bad value 'cn' for --region"},
        {{"--ad-level", "-2"}, "bad value"},
        {{"--ad-level", "some"}, "bad value"},
        {{"--script", ""}, "bad value"},
        {{"--script", "a.txt", "--first-frame"}, "do not go together"},
        {{"-v", "--no-log"}, "-v and --no-log do not go together"},
        {{"--window", "--headless"}, "--window and --headless do not go together"},
        {{"--scene-pictures", "-1"}, "bad value"},
        {{"--frame-times", ""}, "bad value"},
    };
    for (const Case& c : cases) {
        auto p = parseAppOptions(c.args);
        EXPECT_FALSE(p.options) << c.args[0];
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
}

TEST(AppOptions, UsageNamesEveryOptionAndVerb) {
    const std::string u = usageText();
    // The list is kept by hand, so a new option or verb is checked only once its word is added
    // here.
    for (const char* word :
         {"--headless", "--script",   "--seconds", "--fps",         "--size",           "--prefs",
          "--region",   "--ad-level", "--log",     "--no-log",      "--data",           "--test-classes",
          "-v",         "pizza.log",  "--window",  "--frame-times", "--scene-pictures", "wait-log",
          "tap",        "drag",       "hold",      "move",          "release",          "circle",
          "key back",   "host",       "shot",      "print state",   "expect-log",       "expect-no-log",
          "#Type[",     "@field"})
        EXPECT_NE(u.find(word), std::string::npos) << word;
}

} // namespace

namespace {

TEST(AppOptions, TheYoungPlayersSwitchIsTheDataCallUnlessTheLineSaysOnOrOff) {
    EXPECT_FALSE(parsed({}).youngPlayers.has_value());
    EXPECT_EQ(parsed({"--young-players", "on"}).youngPlayers, true);
    // An empty optional does not equal false, so this passes only if "off" was stored as an
    // explicit choice, distinct from the switch being left out.
    EXPECT_EQ(parsed({"--young-players", "off"}).youngPlayers, false);
    auto bad = parseAppOptions({"--young-players", "yes"});
    EXPECT_FALSE(bad.options);
    EXPECT_NE(bad.error.find("bad value 'yes' for --young-players"), std::string::npos) << bad.error;
    EXPECT_NE(usageText().find("--young-players on|off"), std::string::npos);
}

} // namespace
