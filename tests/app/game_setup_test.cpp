// The game as both programs build it, headless here, on the fixture data.
#include "app/game_setup.hpp"
#include "app/game_state.hpp"
#include "app/state_providers.hpp"
#include "platform/base/log.hpp"
#include "platform/core/load_context.hpp"
#include "platform/host/device.hpp"
#include "platform/host/picture_downloader.hpp"
#include "platform/host/scripted_host.hpp"
#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/key_value_store.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform;
using namespace platform::app;

namespace {

class GameSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEnabled(false);
        // The process id keeps test processes running side by side out of each other's
        // preferences.
        dir = fs::temp_directory_path() / ("pizza-setup-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        config.mode = RunMode::Headless;
        config.screen = {270, 480};
        config.dataDir = std::string(PIZZA_SOURCE_DIR) + "/tests/scripts/fixture_data";
        config.prefsPath = (dir / "prefs.json").string();
        config.testClasses = true;
        // These two values come back later as the scripted host's answers: 2 for the ad level and
        // 0 for the EN region.
        config.adLevel = 2;
        config.region = HostRegion::EN;
    }
    void TearDown() override {
        // Each test's Game is a local and is gone before this runs, so nothing is still writing
        // into the folder.
        fs::remove_all(dir);
        Log::setEnabled(true);
    }

    fs::path dir;
    GameConfig config;
};

TEST_F(GameSetupTest, EveryServiceIsThereAndTheFirstSceneLoads) {
    int hookCalls = 0;
    // Counts the calls to the hook. It must run once, inside Game's constructor and before
    // start().
    config.registerGameClasses = [&](Engine&) { ++hookCalls; };
    Game game(config);
    EXPECT_EQ(hookCalls, 1);
    Engine& e = game.engine();
    EXPECT_EQ(e.service<Input>(), &game.input());
    EXPECT_EQ(e.service<KeyValueStore>(), &game.store());
    EXPECT_EQ(e.service<HostBridge>(), &game.host());
    EXPECT_EQ(e.service<ScriptedHost>(), game.scriptedHost());
    // A headless run has the scripted host only; the simulated one stays null.
    EXPECT_EQ(game.simulatedHost(), nullptr);
    EXPECT_NE(e.service<PictureDownloader>(), nullptr);
    EXPECT_NE(e.service<Device>(), nullptr);
    ASSERT_NE(game.renderer(), nullptr);
    EXPECT_EQ(game.renderer()->width(), 270);

    // The scripted host answers what the command line said.
    auto level = game.host().callActivity("getGGtype", {});
    EXPECT_EQ(level.asInt(), 2);
    EXPECT_EQ(game.host().callActivity("getLanguageType", {}).asInt(), 0);

    // The constructor sets up the services, while the first scene comes only with start().
    game.start();
    EXPECT_EQ(e.activeSceneName(), "First");
    // A scripted run sees the same day every time.
    EXPECT_EQ(game.device().today(), (LocalDate{2024, 6, 1}));
}

TEST_F(GameSetupTest, TheStoreIsOnDiskAtTheEndOfTheFrameItChangedIn) {
    Game game(config);
    game.start();
    // Changes the value in memory. The end of the frame hands it to the writer, and flush() waits
    // for the writer, so only step and then flush puts it on disk.
    game.store().setInt("coins", 7);
    game.store().flush(); // the store's writer has nothing until the frame ends
    EXPECT_FALSE(fs::exists(config.prefsPath));
    game.engine().step(1.0f / 60);
    game.store().flush(); // it writes beside the frame: wait for it
    std::ifstream in(config.prefsPath);
    ASSERT_TRUE(in);
    EXPECT_EQ(nlohmann::json::parse(in)["ints"]["coins"], 7);
}

TEST_F(GameSetupTest, StateProvidersJoinPrintState) {
    Game game(config);
    game.start();
    game.stateProviders().add("pizza", [](Engine&) { return Value{{"dough", "Thin"}}; });
    // A provider that throws must not spoil the whole state: its message goes under its own name
    // as "error", and the scene and the other providers are still reported.
    game.stateProviders().add("broken", [](Engine&) -> Value { throw std::runtime_error("no manager"); });
    Value s = gameState(game.engine());
    EXPECT_EQ(s["scene"], "First");
    EXPECT_EQ(s["index"], 0);
    EXPECT_EQ(s["pizza"]["dough"], "Thin");
    EXPECT_EQ(s["broken"]["error"], "no manager");
}

TEST_F(GameSetupTest, BadDataStopsTheStartWithTheFile) {
    // The folder exists but holds no data, so the load fails on a missing file. The error comes
    // from the constructor, before start() could be called.
    config.dataDir = (dir / "empty").string();
    fs::create_directories(config.dataDir);
    EXPECT_THROW(Game game(config), LoadError);
}

} // namespace
