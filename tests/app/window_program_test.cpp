// The window program as a player starts it: what it does without a display,
// and where its log goes. Runs the built program (SDL's dummy driver stands
// in for a screen where a test asks for one).
#include "support/pizza_run.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using pizza_test::Outcome;
using pizza_test::slurp;

const std::string kFixture = std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/fixture_data";

// Sets (or, with nullptr, removes) an environment variable for the child
// processes of one test.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const char* value) : name_(std::move(name)) {
        // The old value is copied into a string before anything changes, because setenv and
        // unsetenv may invalidate the pointer that getenv returned. old_ stays empty when the
        // variable was not set at all, which is not the same as being set to an empty text.
        if (const char* old = ::getenv(name_.c_str())) old_ = old;
        if (value)
            ::setenv(name_.c_str(), value, 1);
        else
            ::unsetenv(name_.c_str());
    }
    // A variable that did not exist before is removed again rather than left empty. Scopes may be
    // nested on one name: the inner one ends first and gives back what the outer one had set.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    // A copy would restore the variable a second time, possibly over a value that another scope
    // has set since.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Gives a test its own folder and the dummy drivers. The two ScopedEnv members are built with the
// fixture, so the drivers are already named when SetUp runs and stay named until after TearDown.
class WindowProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run side by side out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("pizza-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by an earlier run that was cut short is
        // emptied first. Otherwise its pizza.log could satisfy or spoil a check.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The window on the fixture data for a moment, its store (and so its
    // log) in the test's folder.
    Outcome window(std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--seconds",
                                      "0.8",
                                      "--data",
                                      kFixture,
                                      "--test-classes",
                                      "--prefs",
                                      (dir / "prefs.json").string()};
        // The test's own options follow the common ones, so a test states just what differs from a
        // plain run.
        args.insert(args.end(), more.begin(), more.end());
        return pizza_test::runPizza(dir, args);
    }

    fs::path dir;
    // A window nobody sees, and no sound device.
    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"}, audio{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(WindowProgram, WithoutADisplayItRefusesInOneLineUnlessADriverIsNamed) {
    // Both variables are removed for the whole test, so a desktop on the machine running it cannot
    // supply a screen. The last run below can then succeed through the named driver alone.
    ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
    {
        // Hides the fixture's "dummy" inside this block. The closing brace puts it back, which the
        // run after the block depends on.
        ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr);
        Outcome r = window();
        EXPECT_EQ(r.code, 3) << r.err;
        // rfind with position 0 can match at the start and nowhere else, so this is a prefix test.
        EXPECT_EQ(r.err.rfind("no display: ", 0), 0u) << r.err;
        // The first line break must be the last character: one line, properly ended. An empty text
        // would pass here as well, since both sides would then be npos, but the prefix check above
        // has already ruled that out.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line:\n" << r.err;
        EXPECT_NE(r.err.find("DISPLAY"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "pizza.log")) << "it stopped before anything else";

        // The same environment without a driver is good enough for a headless run, so the refusal
        // belongs to the window and not to the program as a whole.
        Outcome headless = pizza_test::runPizza(
            dir, {"--headless", "--seconds", "0.2", "--data", kFixture, "--test-classes", "--no-log"});
        EXPECT_EQ(headless.code, 0) << headless.err;
    }
    Outcome asked = window(); // the fixture names SDL's dummy driver
    EXPECT_EQ(asked.code, 0) << asked.err;
}

TEST_F(WindowProgram, TheDebugLogGoesToAFileBesideTheStoreAndStderrGetsWarningsOnly) {
    // The unnamed streams close at the end of their statements, so both old files are complete on
    // disk before the child process starts.
    std::ofstream(dir / "pizza.log") << "a line from the last run\n";
    std::ofstream(dir / "pizza.log.old") << "an older line\n";
    Outcome r = window();
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string log = slurp(dir / "pizza.log");
    EXPECT_NE(log.find("first: started in First"), std::string::npos) << log;
    EXPECT_EQ(log.find("a line from the last run"), std::string::npos) << "replaced at each start";
    EXPECT_FALSE(fs::exists(dir / "pizza.log.old"));
    // A run with nothing on stderr passes too; a line that is there must begin with "warning: ".
    std::istringstream err(r.err);
    for (std::string line; std::getline(err, line);)
        EXPECT_EQ(line.rfind("warning: ", 0), 0u) << "not a warning on stderr: " << line;
}

TEST_F(WindowProgram, DevelopersStillGetTheLogWhereTheyAskForIt) {
    // With -v the log goes to stderr in addition to the file, not instead of it.
    Outcome verbose = window({"-v"});
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("first: started in First"), std::string::npos) << verbose.err;
    EXPECT_NE(slurp(dir / "pizza.log").find("first: started in First"), std::string::npos);

    // The first run left this file behind. It has to go, or its absence after the --log run could
    // not be checked.
    fs::remove(dir / "pizza.log");
    const fs::path chosen = dir / "chosen.log";
    Outcome logged = window({"--log", chosen.string()});
    ASSERT_EQ(logged.code, 0) << logged.err;
    EXPECT_NE(slurp(chosen).find("first: started in First"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "pizza.log")) << "--log takes its place";

    // For a window, --no-log silences stderr while pizza.log is still written. The file found here
    // comes from this run, since the check above saw that there was none.
    Outcome quiet = window({"--no-log"});
    ASSERT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(slurp(dir / "pizza.log").find("first: started in First"), std::string::npos);
}

TEST_F(WindowProgram, AHeadlessRunKeepsItsLogOnStderrAndWritesNoFile) {
    // The store path is the one window() passes, so a missing pizza.log is owed to --headless and
    // not to a store kept somewhere else.
    Outcome r = pizza_test::runPizza(dir, {"--headless", "--seconds", "1", "--data", kFixture,
                                           "--test-classes", "--prefs", (dir / "prefs.json").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("second: started in Second"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "pizza.log"));
}

// A script played in the window runs the same frames as headless, and
// every one of them is drawn and presented; the frame times show each with
// its scene and the memory then.
TEST_F(WindowProgram, AScriptInTheWindowDrawsEveryFrameAndItsTimesAreWritten) {
    const fs::path script = dir / "tap.txt";
    std::ofstream(script) << "wait-log \"second: started in Second\" 5\nwait 0.25\ntap Canvas/Go\n"
                             "wait-log \"controller: tapped 1\"\n";
    // What one run gave: the words of each line of the frame-times file after its heading, and the
    // exit code with the output.
    struct Run {
        std::vector<std::vector<std::string>> frames;
        Outcome outcome;
    };
    // Plays the script once with the options in `how` added. Both runs share everything else, so
    // their frame counts can be compared.
    auto run = [&](std::vector<std::string> how) {
        const fs::path times = dir / "times.txt";
        std::vector<std::string> args{"--script",
                                      script.string(),
                                      "--data",
                                      kFixture,
                                      "--test-classes",
                                      "--prefs",
                                      (dir / "prefs.json").string(),
                                      "--frame-times",
                                      times.string()};
        args.insert(args.end(), how.begin(), how.end());
        Run r{{}, pizza_test::runPizza(dir, args)};
        std::istringstream in(slurp(times));
        std::string line;
        // Takes the heading off before the rows are read. Its twelve names fix the column numbers
        // used below: 2 is draw_ms, 3 is present_ms, 4 is rss_kb and 6 is scene.
        std::getline(in, line);
        EXPECT_EQ(line, "frame logic_ms draw_ms present_ms rss_kb pictures_kb scene draws filled_kpx targets "
                        "uploaded_kb waiting_kb");
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::vector<std::string> w;
            for (std::string x; words >> x;)
                w.push_back(x);
            r.frames.push_back(w);
        }
        // Without this, a second run that wrote no times would be judged by the rows of the first.
        fs::remove(times);
        return r;
    };
    // A script runs headless unless --window is given.
    Run headless = run({});
    ASSERT_EQ(headless.outcome.code, 0) << headless.outcome.err;
    Run windowed = run({"--window"});
    ASSERT_EQ(windowed.outcome.code, 0) << windowed.outcome.err;
    // Stops the test here if there are too few rows, so that back() below has a row to return.
    ASSERT_GT(windowed.frames.size(), 10u);
    EXPECT_EQ(windowed.frames.size(), headless.frames.size()) << "the same frames";
    for (const auto& f : windowed.frames) {
        ASSERT_EQ(f.size(), 12u);
        // The two times are added, so a frame counts as drawn when either of them is above zero in
        // the file.
        EXPECT_GT(std::stod(f[2]) + std::stod(f[3]), 0.0) << "frame " << f[0] << " was not drawn";
        EXPECT_GT(std::stoul(f[4]), 1000u) << "resident memory";
    }
    EXPECT_EQ(windowed.frames.back()[6], "Second");
    EXPECT_EQ(std::stod(headless.frames[5][2]), 0.0) << "headless draws only for shots";
}

} // namespace
