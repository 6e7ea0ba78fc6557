// The title's store buttons through the built `pizza`: the privacy policy,
// more games and the game centre reach the host straight away with the
// youngest players' switch off, and only past the parent gate with it on;
// the game-centre entry shows once a day. The data is the game's own but
// for a build that has more games (hasMore), so that button shows.
#include "support/pizza_run.hpp"
#include "support/pizza_session.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The name of the host method is appended to this prefix, as in kHost + "more".
const std::string kHost = "host call: com.game.common.VexelMainActivity.";
const std::string kGateBody = "Canvas/PopUps/PopUpParentGate/AnimationHolder/Body/";
const std::string kGameCentre = "Canvas/Menu/GameCentreBtn";
const std::string kDialog = "Canvas/PopUps/PopUpGameCentre";

// The sum of "What is seven plus five?" or "七加五等于几？"; -1 if unread.
int sumInWords(const std::string& text) {
    // Both languages share one table, so the gate can be read without knowing which one the game
    // shows.
    static const std::vector<std::pair<std::string, int>> words{
        {"one", 1},   {"two", 2},   {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6},
        {"seven", 7}, {"eight", 8}, {"nine", 9},  {"一", 1},   {"二", 2},   {"三", 3},
        {"四", 4},    {"五", 5},    {"六", 6},    {"七", 7},   {"八", 8},   {"九", 9}};
    // Keyed by byte position, not by word, so a repeated number counts twice: "four plus four"
    // gives two entries and 8. "What is seven plus five?" gives 7 at position 8 and 5 at 19, so
    // 12.
    std::map<std::size_t, int> found;
    for (const auto& [w, n] : words)
        for (auto at = text.find(w); at != std::string::npos; at = text.find(w, at + 1))
            found[at] = n;
    // Anything but exactly two number words, an empty text included, is unread; passTheGate
    // rejects the -1.
    if (found.size() != 2) return -1;
    return found.begin()->second + std::next(found.begin())->second;
}

// Links to every file of `from`, but `replaced` (a path below it) written anew.
void linkTree(const fs::path& from, const fs::path& to, const fs::path& replaced, const json& with) {
    // Directories on the way to the replaced file are made for real. Were one of them a link,
    // writing the new file would change the source data.
    fs::create_directories(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const fs::path rel = fs::relative(e.path(), from);
        // The replaced path as seen from this entry: for "templates" it becomes
        // "managers/ADManager.json", while for an entry off that path it begins with "..".
        const fs::path below = fs::relative(replaced, rel);
        if (rel == replaced) {
            std::ofstream(to / rel) << with.dump();
        } else if (e.is_directory() && !below.empty() && *below.begin() != "..") {
            // One level down, with the path shortened to match, until the entry is the replaced
            // file itself.
            linkTree(e.path(), to / rel, below, with);
        } else {
            // A directory off the path is linked whole, without being walked.
            fs::create_symlink(e.path(), to / rel);
        }
    }
}

class TitleStoreButtons : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so each clears the directory first.
        dir = fs::temp_directory_path() / ("pizza-store-buttons-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const fs::path source = fs::path(PIZZA_SOURCE_DIR) / "data";
        const fs::path manager = "templates/managers/ADManager.json";
        json ads = json::parse(std::ifstream(source / manager));
        // The component is picked by position: the template has to keep the one with hasMore
        // first.
        ads["components"][0]["hasMore"] = true;
        linkTree(source, dir / "data", manager, ads);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The prefs path is the same on each call, so a second session in one test starts from what
    // the first one stored.
    std::vector<std::string> args(const std::string& young) const {
        return {"--young-players", young,
                "--script",        "-",
                "--data",          (dir / "data").string(),
                "--prefs",         (dir / "prefs.json").string(),
                "--no-log"};
    }
    // The status is the last line of an answer, after any output, and only its beginning is
    // compared. No answer at all counts as a failure.
    static bool ok(const std::vector<std::string>& answer) {
        return !answer.empty() && answer.back().rfind("ok", 0) == 0;
    }
    // A successful print answers with two lines, the object's JSON and the status; any other count
    // gives a null value.
    static json printed(pizza_test::PizzaSession& game, const std::string& path) {
        auto answer = game.send("print " + path);
        return answer.size() == 2 ? json::parse(answer[0]) : json();
    }
    static std::string text(pizza_test::PizzaSession& game, const std::string& path) {
        const json object = printed(game, path);
        for (const json& c : object["components"])
            if (c["type"] == "Text") return c["text"];
        return {};
    }
    // The quotes keep a line with spaces together as one argument of the command.
    static bool logged(pizza_test::PizzaSession& game, const std::string& line) {
        return ok(game.send("expect-log \"" + line + "\""));
    }
    // Each test calls this before its first tap. It relies on a store where the game is not yet
    // rated, since the start counter is not logged after that. These helpers return void because
    // the ASSERT macros need it.
    static void titleShown(pizza_test::PizzaSession& game) {
        ASSERT_TRUE(ok(game.send("wait-log \"appStartedNumber\" 14")));
        ASSERT_TRUE(ok(game.send("wait 2")));
    }
    // The entry opens the game's own dialog first; only GoBtn there asks for the host call, or for
    // the parent gate when the switch is on.
    static void openGameCentre(pizza_test::PizzaSession& game) {
        ASSERT_TRUE(ok(game.send("tap " + kGameCentre)));
        ASSERT_TRUE(ok(game.send("wait 1")));
        ASSERT_TRUE(printed(game, kDialog)["activeSelf"]);
        ASSERT_TRUE(ok(game.send("tap " + kDialog + "/AnimationHolder/Body/GoBtn")));
        ASSERT_TRUE(ok(game.send("wait 0.2")));
    }
    // The right answer to the gate's sum.
    static void passTheGate(pizza_test::PizzaSession& game) {
        ASSERT_TRUE(ok(game.send("wait 0.2")));
        const int sum = sumInWords(text(game, kGateBody + "Question"));
        ASSERT_GT(sum, 0);
        // The labels are compared as numbers and only the matching answer is tapped. The return
        // leaves before the FAIL below, which is reached when none of the three fits.
        for (int i = 1; i <= 3; ++i)
            if (std::stoi(text(game, kGateBody + "Answer" + std::to_string(i) + "/Label")) == sum) {
                ASSERT_TRUE(ok(game.send("tap " + kGateBody + "Answer" + std::to_string(i))));
                ASSERT_TRUE(ok(game.send("wait 0.2")));
                return;
            }
        FAIL() << "no answer is the sum";
    }

    fs::path dir;
};

TEST_F(TitleStoreButtons, WithTheSwitchOffEachButtonGoesStraightToTheHost) {
    pizza_test::PizzaSession game(dir, args("off"));
    titleShown(game);
    for (const char* b : {"Canvas/Menu/PolicyBtn", "Canvas/Menu/MoreGamesBtn", "Canvas/Menu/GameCentreBtn"}) {
        const json button = printed(game, b);
        EXPECT_TRUE(button["activeInHierarchy"]) << b;
        // A hair under 250, so that rounding in the printed rectangle does not fail a button of
        // that size.
        EXPECT_GE(button["screenRect"]["width"].get<double>(), 249.9) << b;
        EXPECT_GE(button["screenRect"]["height"].get<double>(), 249.9) << b;
    }
    EXPECT_TRUE(ok(game.send("tap Canvas/Menu/PolicyBtn")));
    EXPECT_TRUE(logged(game, "==yszc=="));
    EXPECT_TRUE(logged(game, kHost + "yszc"));
    EXPECT_TRUE(ok(game.send("tap Canvas/Menu/MoreGamesBtn")));
    EXPECT_TRUE(logged(game, "==more=="));
    EXPECT_TRUE(logged(game, kHost + "more"));
    openGameCentre(game);
    EXPECT_TRUE(logged(game, kHost + "enterKemraGameCenter"));
    // Asked after all three buttons have been used, so it covers each of them.
    EXPECT_TRUE(ok(game.send("expect-no-log \"parent gate shown\"")));
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(TitleStoreButtons, WithTheSwitchOnEachButtonWaitsForTheParentGate) {
    pizza_test::PizzaSession game(dir, args("on"));
    titleShown(game);
    EXPECT_TRUE(ok(game.send("tap Canvas/Menu/PolicyBtn")));
    EXPECT_TRUE(logged(game, "==yszc=="));
    EXPECT_TRUE(logged(game, "parent gate shown: host yszc"));
    // This has to come before passTheGate, because passing the gate is what lets the call through.
    EXPECT_TRUE(ok(game.send("expect-no-log \"" + kHost + "yszc()\"")));
    passTheGate(game);
    EXPECT_TRUE(logged(game, "parent gate passed: host yszc"));
    EXPECT_TRUE(logged(game, kHost + "yszc"));

    EXPECT_TRUE(ok(game.send("wait 1")));
    EXPECT_TRUE(ok(game.send("tap Canvas/Menu/MoreGamesBtn")));
    EXPECT_TRUE(logged(game, "parent gate shown: host more"));
    // Closing the gate instead of answering drops the waiting request, so the host call must still
    // be absent afterwards.
    EXPECT_TRUE(ok(game.send("tap " + kGateBody + "CloseBtn")));
    EXPECT_TRUE(logged(game, "parent gate refused: host more (closed)"));
    EXPECT_TRUE(ok(game.send("expect-no-log \"" + kHost + "more()\"")));

    EXPECT_TRUE(ok(game.send("wait 1")));
    // With the switch on, the dialog still opens freely; the gate comes up after GoBtn.
    openGameCentre(game);
    EXPECT_TRUE(logged(game, "parent gate shown: host enterKemraGameCenter"));
    EXPECT_TRUE(ok(game.send("expect-no-log \"" + kHost + "enterKemraGameCenter()\"")));
    passTheGate(game);
    EXPECT_TRUE(logged(game, kHost + "enterKemraGameCenter"));
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(TitleStoreButtons, TheGameCentreEntryShowsOnceADay) {
    {
        // The block ends the first session before the second opens the same store.
        pizza_test::PizzaSession game(dir, args("off"));
        titleShown(game);
        EXPECT_TRUE(logged(game, "=======recourdday:0"));
        EXPECT_TRUE(printed(game, kGameCentre)["activeSelf"]);
        openGameCentre(game);
        // Plays the host's reply to the request. The entry is hidden on this reply, and the name
        // must be spelt exactly as here, with its three c's.
        EXPECT_TRUE(ok(game.send("host enterKemraGameCenterSucccess")));
        EXPECT_TRUE(ok(game.send("wait 0.2")));
        EXPECT_TRUE(logged(game, " == enter=="));
        EXPECT_TRUE(logged(game, kHost + "androidToast"));
        EXPECT_FALSE(printed(game, kGameCentre)["activeSelf"]);
        EXPECT_EQ(game.finish(), 0);
    }
    // The same day: the entry stays hidden from the start.
    pizza_test::PizzaSession game(dir, args("off"));
    titleShown(game);
    // The first session logged this line on a fresh store; its absence now shows that the stored
    // day was found.
    EXPECT_TRUE(ok(game.send("expect-no-log \"=======recourdday:0\"")));
    EXPECT_FALSE(printed(game, kGameCentre)["activeSelf"]);
    EXPECT_EQ(game.finish(), 0);
}

} // namespace
