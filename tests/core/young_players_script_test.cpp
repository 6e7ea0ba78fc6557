// The youngest players' gate and parent area through the built `pizza`,
// driven line by line as a grown-up would: read the sum in words, tap the
// answer. With the switch off the title has no grown-up button.
#include "support/pizza_run.hpp"
#include "support/pizza_session.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Plays the title screen through a live session: a test sends one script line at a time, checks
// the status that ends the answer, and reads objects back as printed JSON. To pass or fail the
// gate it works out the sum from the question's words and compares it with the numbers on the
// buttons. The fixture gives each test an empty directory, so the game starts from a fresh store.
// The saved file is read after the session has finished.
const std::string kGate = "Canvas/PopUps/PopUpParentGate";
const std::string kGateBody = kGate + "/AnimationHolder/Body/";
const std::string kArea = "Canvas/PopUps/PopUpParentArea";
const std::string kAreaBody = kArea + "/AnimationHolder/Body/";
const std::string kStarsHolder = "Canvas/PopUps/PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/";

// The sum of "What is seven plus five?" or "七加五等于几？"; -1 if unread.
int sumInWords(const std::string& text) {
    static const std::vector<std::pair<std::string, int>> words{
        {"one", 1},   {"two", 2},   {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6},
        {"seven", 7}, {"eight", 8}, {"nine", 9},  {"一", 1},   {"二", 2},   {"三", 3},
        {"四", 4},    {"五", 5},    {"六", 6},    {"七", 7},   {"八", 8},   {"九", 9}};
    std::map<std::size_t, int> found; // by place in the text; no word holds another
    for (const auto& [w, n] : words)
        for (auto at = text.find(w); at != std::string::npos; at = text.find(w, at + 1))
            found[at] = n;
    // "What is seven plus five?" has seven at 8 and five at 19, giving 12. Keys are places, so
    // "four plus four" still counts as two words and gives 8. Any other count of number words
    // means the question was not understood.
    if (found.size() != 2) return -1;
    return found.begin()->second + std::next(found.begin())->second;
}

class YoungPlayersRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no session is started
        // without the program.
        ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
        dir = fs::temp_directory_path() / ("pizza-young-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Used by both session tests, which differ in the --young-players value alone. The "-" stands
    // where a script file's path would go, as the lines come from send.
    std::vector<std::string> args(const std::string& young) const {
        return {"--young-players", young,
                "--script",        "-",
                "--data",          std::string(PIZZA_SOURCE_DIR) + "/data",
                "--prefs",         (dir / "prefs.json").string(),
                "--no-log"};
    }

    // The status is the last line of the answer. rfind with position 0 is a test for a prefix, so
    // "ok" followed by more text passes, while an empty answer counts as a failure.
    static bool ok(const std::vector<std::string>& answer) {
        return !answer.empty() && answer.back().rfind("ok", 0) == 0;
    }
    static json printed(pizza_test::PizzaSession& game, const std::string& path) {
        auto answer = game.send("print " + path);
        // A good answer is two lines, the JSON and the status; with any other count there is no
        // object to parse and a null json is returned.
        if (answer.size() != 2) return json();
        return json::parse(answer[0]);
    }
    static std::string text(pizza_test::PizzaSession& game, const std::string& path) {
        const json object = printed(game, path);
        for (const json& c : object["components"])
            if (c["type"] == "Text") return c["text"];
        return {};
    }
    // The answer buttons' numbers, in order.
    static std::vector<int> answers(pizza_test::PizzaSession& game) {
        // Entry i belongs to the button Answer(i + 1), which is why the taps below add one. A
        // label that is not a number makes stoi throw and so fails the test.
        std::vector<int> out;
        for (int i = 1; i <= 3; ++i)
            out.push_back(std::stoi(text(game, kGateBody + "Answer" + std::to_string(i) + "/Label")));
        return out;
    }
    // Returns void because gtest's ASSERT macros need it. A failure in here ends this helper and
    // is recorded, but does not itself return from the calling test.
    static void openTheGate(pizza_test::PizzaSession& game) {
        ASSERT_TRUE(ok(game.send("tap Canvas/Menu/ParentBtn")));
        ASSERT_TRUE(ok(game.send("wait 0.2")));
        ASSERT_TRUE(ok(game.send("expect-log \"parent gate shown: parent area\"")));
    }

    fs::path dir;
};

TEST_F(YoungPlayersRun, TheGateAsksASumInWordsAndOnlyTheRightAnswerOpensTheParentArea) {
    pizza_test::PizzaSession game(dir, args("on"));
    // The intro (2.5 s) and the splash (9 s) run before the title, so its log line is awaited
    // before any button is touched.
    ASSERT_TRUE(ok(game.send("wait-log \"appStartedNumber\" 14")));
    ASSERT_TRUE(ok(game.send("wait 2")));
    json button = printed(game, "Canvas/Menu/ParentBtn");
    EXPECT_TRUE(button["activeSelf"]);
    // The size meant is 250; the 0.1 below it allows for rounding in the printed rectangle.
    EXPECT_GE(button["screenRect"]["width"].get<double>(), 249.9); // a small finger's tap
    EXPECT_GE(button["screenRect"]["height"].get<double>(), 249.9);

    // A wrong answer: the gate closes, the area stays shut.
    openTheGate(game);
    int sum = sumInWords(text(game, kGateBody + "Question"));
    ASSERT_GT(sum, 0) << text(game, kGateBody + "Question");
    std::vector<int> shown = answers(game);
    int wrong = 0;
    // Finds the first button that does not show the sum: with 12 asked and 12, 10, 13 shown it
    // stops at 1, so Answer2 is tapped. At least one label must differ from the sum.
    while (shown[static_cast<std::size_t>(wrong)] == sum)
        ++wrong;
    EXPECT_TRUE(ok(game.send("tap " + kGateBody + "Answer" + std::to_string(wrong + 1))));
    EXPECT_TRUE(ok(game.send("expect-log \"parent gate refused: parent area (wrong answer)\"")));
    // Gone: the next question comes in a fresh one.
    const json popUps = printed(game, "Canvas/PopUps");
    EXPECT_EQ(std::count(popUps["children"].begin(), popUps["children"].end(), "PopUpParentGate"), 0);
    EXPECT_FALSE(printed(game, kArea)["activeSelf"]);

    // The close button: the same.
    openTheGate(game);
    EXPECT_TRUE(ok(game.send("tap " + kGateBody + "CloseBtn")));
    // The reason in brackets tells the two refusals apart: here the gate was closed, above the
    // answer was wrong.
    EXPECT_TRUE(ok(game.send("expect-log \"parent gate refused: parent area (closed)\"")));
    EXPECT_FALSE(printed(game, kArea)["activeSelf"]);

    // The right answer opens the area.
    openTheGate(game);
    // The question and the labels are read afresh, since the sum from the first gate need not hold
    // for this one.
    sum = sumInWords(text(game, kGateBody + "Question"));
    shown = answers(game);
    int right = 0;
    // The bound ends the search when no label shows the sum, and the assertion after it then stops
    // the test before a tap on a button that does not exist. With 12 asked and 10, 12, 13 shown,
    // right is 1 and Answer2 is tapped.
    while (right < 3 && shown[static_cast<std::size_t>(right)] != sum)
        ++right;
    ASSERT_LT(right, 3);
    EXPECT_TRUE(ok(game.send("tap " + kGateBody + "Answer" + std::to_string(right + 1))));
    EXPECT_TRUE(ok(game.send("expect-log \"parent gate passed: parent area\"")));
    EXPECT_TRUE(ok(game.send("wait 1")));
    EXPECT_TRUE(printed(game, kArea)["activeSelf"]);

    // The no-interstitials switch asks the host and is saved.
    EXPECT_TRUE(ok(game.send("tap " + kAreaBody + "NoAdsBtn")));
    // The 1 passed to the host is the same value that must be found under noInterstitials in the
    // saved file at the end.
    EXPECT_TRUE(
        ok(game.send("expect-log \"host call: com.game.common.VexelMainActivity.setNoInterstitials(1)\"")));
    EXPECT_TRUE(printed(game, kAreaBody + "NoAdsBtn/On")["activeSelf"]);

    // The sound switch.
    EXPECT_TRUE(ok(game.send("tap " + kAreaBody + "SoundBtn")));
    EXPECT_TRUE(ok(game.send("expect-log \"MUTE\"")));

    // The rating from inside the area goes to the store without asking again.
    EXPECT_TRUE(ok(game.send("tap " + kAreaBody + "RateBtn")));
    EXPECT_TRUE(ok(game.send("wait 1")));
    EXPECT_TRUE(ok(game.send("tap " + kStarsHolder + "StarBG5")));
    EXPECT_TRUE(ok(game.send("expect-log \"open url: market://details?id=com.game.pizzachef\"")));
    // Checked after the store link was logged: by then the rating has gone all the way through, so
    // a gate for it would already have shown up in the log.
    EXPECT_TRUE(ok(game.send("expect-no-log \"parent gate shown: rating\"")));
    EXPECT_TRUE(ok(game.send("wait 2")));
    EXPECT_TRUE(ok(game.send("tap " + kAreaBody + "CloseBtn")));
    // The area does not count as closed straight after the tap; activeSelf is read once this wait
    // is over.
    EXPECT_TRUE(ok(game.send("wait 1.5")));
    EXPECT_FALSE(printed(game, kArea)["activeSelf"]);
    EXPECT_TRUE(printed(game, "Canvas/Menu/SoundBtn/Off")["activeSelf"]); // the title's overlay follows
    // Ends the session before prefs.json is read, so the file is looked at when the program is
    // done with it.
    EXPECT_EQ(game.finish(), 0);

    json saved = json::parse(pizza_test::slurp(dir / "prefs.json"));
    EXPECT_EQ(saved["ints"]["noInterstitials"], 1);
    // A fresh store starts with SoundOn at 1, so the single tap on the area's sound button leaves
    // 0.
    EXPECT_EQ(saved["ints"]["SoundOn"], 0);
}

TEST_F(YoungPlayersRun, TheScriptOfTheGateOnTheTitle) {
    // This run takes its steps from a script file and reports through its exit code, so it builds
    // its own arguments instead of using args().
    std::vector<std::string> a{"--young-players",
                               "on",
                               "--headless",
                               "--script",
                               std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/young/title_gate.txt",
                               "--data",
                               std::string(PIZZA_SOURCE_DIR) + "/data",
                               "--prefs",
                               (dir / "prefs.json").string()};
    pizza_test::Outcome r = pizza_test::runPizza(dir, a);
    // Shows at most the last 3000 characters of the error output: 5000 characters are cut from
    // 2000 on, and a shorter text is shown whole.
    EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
}

TEST_F(YoungPlayersRun, WithTheSwitchOffTheTitleHasNoGrownUpButtonAndTheStoreOpensAtOnce) {
    pizza_test::PizzaSession game(dir, args("off"));
    ASSERT_TRUE(ok(game.send("wait-log \"appStartedNumber\" 14")));
    ASSERT_TRUE(ok(game.send("wait 2")));
    // The button is still in the scene with the switch off; it is inactive, so its object can be
    // printed and checked.
    EXPECT_FALSE(printed(game, "Canvas/Menu/ParentBtn")["activeSelf"]);
    EXPECT_TRUE(ok(game.send("tap @rateBtn")));
    EXPECT_TRUE(ok(game.send("wait 1")));
    EXPECT_TRUE(ok(game.send("tap " + kStarsHolder + "StarBG3")));
    EXPECT_TRUE(ok(game.send("expect-log \"open url: market://details?id=com.game.pizzachef\"")));
    // The same rating steps as in the parent area, but started from the title with no gate passed
    // before, so this shows that the switch alone decides whether the gate appears.
    EXPECT_TRUE(ok(game.send("expect-no-log \"parent gate shown: rating\"")));
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
