// The window's self-ad server: it hands out the PNGs of its folder on
// 127.0.0.1 and nothing else, and what it serves downloads through the
// engine's picture downloads.
#include "app/game_modules.hpp"
#include "app/game_setup.hpp"
#include "app/local_picture_server.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/picture_downloader.hpp"
#include "platform/host/scripted_host.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace platform::app {
namespace {

namespace fs = std::filesystem;

class LocalPictures : public ::testing::Test {
protected:
    // Keeps a proxy from the environment away from the requests to 127.0.0.1.
    static void SetUpTestSuite() {
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }
    // Lays out a served folder, "pictures", with one real picture and one text file, and puts
    // secret.png beside that folder, where the server must not reach.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pizza-adserver-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left; copy_file fails if
        // the target already exists.
        fs::remove_all(dir);
        fs::create_directories(dir / "pictures" / "selfad");
        fs::copy_file(fs::path(PIZZA_BINARY_DIR) / "data/art/selfad/poster.png",
                      dir / "pictures/selfad/poster.png");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the server starts.
        std::ofstream(dir / "pictures/selfad/notes.txt") << "not a picture";
        std::ofstream(dir / "secret.png") << "outside the folder";
        server = std::make_unique<LocalPictureServer>(dir / "pictures");
    }
    void TearDown() override {
        // The server stops before its folder is deleted.
        server.reset();
        fs::remove_all(dir);
    }

    // Fetches one address and waits for it. If no result comes back, the caller gets a default
    // DownloadResult instead of a read from an empty list.
    DownloadResult download(const std::string& url) {
        downloader.start(url);
        EXPECT_TRUE(downloader.waitUntilIdle(std::chrono::seconds(30)));
        auto results = downloader.poll();
        return results.empty() ? DownloadResult{} : results.front();
    }

    fs::path dir;
    std::unique_ptr<LocalPictureServer> server;
    // Wide enough for the poster, so a failure here comes from the server's answer and not from
    // the limits.
    PictureDownloader downloader{DownloadLimits{1024 * 1024, std::chrono::milliseconds(3000), 2048}};
};

TEST_F(LocalPictures, ServesThePicturesOfItsFolder) {
    const DownloadResult r = download(server->url("/selfad/poster.png"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.image.width, 400);
    EXPECT_EQ(r.image.height, 400);
    EXPECT_TRUE(r.url.starts_with("http://127.0.0.1:"));
}

TEST_F(LocalPictures, ServesNothingElse) {
    // Both dotted paths lead to secret.png, a file that exists, and notes.txt exists too, so a
    // missing file cannot explain those refusals. The last two name the real poster, but with a
    // doubled slash or a query added.
    for (const char* path : {"/selfad/missing.png", "/selfad/notes.txt", "/../secret.png",
                             "/selfad/../../secret.png", "/selfad//poster.png", "/selfad/poster.png?x"}) {
        const DownloadResult r = download(server->url(path));
        EXPECT_FALSE(r.ok) << path;
    }
}

TEST_F(LocalPictures, TheSimulatedAdNamesItsPicturesOnTheServerInTheBuildsLanguage) {
    // Builds text only: the logo it names is not in this folder, and nothing is downloaded. True
    // selects the Chinese wording.
    const std::string cn = simulatedSelfAdDescription(*server, true);
    const std::string en = simulatedSelfAdDescription(*server, false);
    EXPECT_NE(cn.find("clickBnText,立即试玩;"), std::string::npos) << cn;
    EXPECT_NE(en.find("clickBnText,Play now;"), std::string::npos) << en;
    EXPECT_NE(en.find(";img," + server->url("/selfad/poster.png")), std::string::npos) << en;
    EXPECT_NE(en.find(";logo," + server->url("/selfad/logo.png")), std::string::npos) << en;
}

// The game as shipped: the main scene's self-ad shows the poster the
// local server hands out, with the host's call to action.
TEST_F(LocalPictures, TheMainScenesSelfAdShowsAPictureFromTheServer) {
    // Serves the built art folder, not the fixture's small one, because the logo is needed as
    // well. Declared before the game, it is still up when the game is destroyed.
    LocalPictureServer art(fs::path(PIZZA_BINARY_DIR) / "data/art");
    GameConfig config;
    config.dataDir = (fs::path(PIZZA_SOURCE_DIR) / "data").string();
    config.registerGameClasses = registerGameClasses;
    Game game(config);
    Engine& engine = game.engine();
    Log::setEnabled(false);
    // The managers must exist before the main scene loads, so the first scene gets its frame
    // before the jump.
    game.start(); // the managers come with the first scene
    engine.step(1.0f / 60);
    engine.loadSceneNow(engine.buildIndexOf("MainScene"));
    for (int i = 0; i < 3; ++i)
        engine.step(1.0f / 60);
    SceneObject* bg = engine.find("Canvas/Menu/SelfAdHolder/SelfAd/bg");
    ASSERT_TRUE(bg);
    EXPECT_FALSE(bg->activeSelf()) << "hidden until the ad arrives";
    // The panel must have asked the host before the answer below is sent.
    ASSERT_FALSE(game.scriptedHost()->callsTo("showNativeImage_self").empty());

    // The answer is queued here and handled in the next step, which starts the downloads.
    game.scriptedHost()->send("onRetrurnBtnStr", simulatedSelfAdDescription(art, true));
    engine.step(1.0f / 60);
    auto* downloads = engine.service<PictureDownloader>();
    auto* image = bg->get<Image>();
    // Pictures come back between frames once downloaded.
    for (int i = 0; i < 100 && !(image->sprite && image->sprite->name().empty()); ++i) {
        // A downloaded sprite has an empty name, which is how the loop sees that the poster has
        // arrived. Each round waits up to 50 ms and then steps a frame, so the waiting ends after
        // about five seconds even if nothing comes.
        downloads->waitUntilIdle(std::chrono::milliseconds(50));
        engine.step(1.0f / 60);
    }
    Log::setEnabled(true);
    EXPECT_TRUE(bg->activeSelf());
    const auto& picture = bg->get<Image>()->sprite;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixelSize(), (Vec2{400, 400}));
    // The call to action comes from the description sent above with the Chinese wording.
    EXPECT_EQ(engine.find("Canvas/Menu/SelfAdHolder/SelfAd/bg/Plate/Text")->get<Text>()->text, "立即试玩");
    EXPECT_EQ(engine.find("Canvas/Menu/SelfAdHolder/SelfAd/bg/Logo")->get<Image>()->sprite->pixelSize(),
              (Vec2{96, 96}));
}

} // namespace
} // namespace platform::app
