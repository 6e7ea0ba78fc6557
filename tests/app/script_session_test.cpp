// `--script -`: the runner answers each line of its input as it comes, so a
// program can read the game and then act on what it read.
#include "support/pizza_run.hpp"
#include "support/pizza_session.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using pizza_test::PizzaSession;

const std::string kFixture = std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/fixture_data";

class ScriptSession : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-session-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> fixtureArgs() const {
        return {"--script", "-", "--data", kFixture, "--test-classes", "--size", "270x480", "--no-log"};
    }
    fs::path dir;
};

TEST_F(ScriptSession, EachLineIsAnsweredBeforeTheNextIsSent) {
    PizzaSession game(dir, fixtureArgs());
    auto started = game.send("wait-log \"second: started in Second\" 5");
    EXPECT_EQ(started, std::vector<std::string>{"ok 1"});
    EXPECT_FALSE(game.answersUnasked(200)); // nothing more until asked

    // Read the game, then act on what was read: the controller's button.
    auto state = game.send("print state");
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[1], "ok 2");
    auto printed = nlohmann::json::parse(state[0]);
    const std::string button = printed["controller"]["button"];
    EXPECT_EQ(game.send("tap " + button).back(), "ok 3");
    EXPECT_EQ(game.send("wait-log \"second: countdown done\" 3").back(), "ok 4");

    // Blank and comment lines count and are answered too.
    EXPECT_EQ(game.send("").back(), "ok 5");
    EXPECT_EQ(game.send("# a note").back(), "ok 6");
    EXPECT_EQ(game.finish(), 0);
}

TEST_F(ScriptSession, AFailingLineIsAnsweredAndTheRunGoesOn) {
    PizzaSession game(dir, fixtureArgs());
    EXPECT_EQ(game.send("jump 1,2").back(), "fail 1: unknown command 'jump'");
    EXPECT_EQ(game.send("tap Nowhere").back().rfind("fail 2: ", 0), 0u);
    EXPECT_EQ(game.send("wait-log \"never said\" 0.2").back(),
              "fail 3: no log line containing \"never said\" within 0.2 s");
    // Still playing: the next lines run.
    EXPECT_EQ(game.send("wait-log \"first: started in First\" 1").back(), "ok 4");
    auto tree = game.send("print tree");
    ASSERT_GE(tree.size(), 2u);
    for (std::size_t i = 0; i + 1 < tree.size(); ++i)
        EXPECT_EQ(tree[i][0], '{') << tree[i];
    EXPECT_EQ(tree.back(), "ok 5");
    EXPECT_EQ(game.finish(), 1); // a line failed
    const std::string err = pizza_test::slurp(dir / "stderr.txt");
    EXPECT_NE(err.find("-:1: jump 1,2: unknown command 'jump'"), std::string::npos) << err;
}

// A wait longer than a frame count can hold used to wrap and step nothing;
// it is refused with its bound instead, in a file and in a session alike.
TEST_F(ScriptSession, AWaitBeyondTheBoundIsRefusedNotWrapped) {
    PizzaSession game(dir, fixtureArgs());
    EXPECT_EQ(game.send("wait 40000000").back(),
              "fail 1: seconds '40000000' is too long (at most 1000000 s)");
    EXPECT_EQ(game.send("wait-log x 36000000").back().rfind("fail 2: timeout '36000000' is too long", 0), 0u);
    EXPECT_EQ(game.finish(), 1);

    std::ofstream(dir / "long.txt") << "wait 40000000\n";
    auto r = pizza_test::runPizza(dir, {"--script", (dir / "long.txt").string(), "--data", kFixture,
                                        "--test-classes", "--size", "270x480"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("long.txt:1: wait 40000000: seconds '40000000' is too long"), std::string::npos)
        << r.err;
}

} // namespace
