#include "app/game_setup.hpp"

#include "app/app_paths.hpp"
#include "app/download_poller.hpp"
#include "app/game_modules.hpp"
#include "app/host_delivery.hpp"
#include "app/local_picture_server.hpp"
#include "app/scene_controller.hpp"
#include "app/startup_pictures.hpp"
#include "app/state_providers.hpp"
#include "app/test_classes.hpp"
#include "app/young_players_setup.hpp"
#include "platform/anim/animation_classes.hpp"
#include "platform/audio/audio_classes.hpp"
#include "platform/base/log.hpp"
#include "platform/data/scene_loader.hpp"
#include "platform/host/device.hpp"
#include "platform/host/picture_downloader.hpp"
#include "platform/host/scripted_host.hpp"
#include "platform/host/simulated_host.hpp"
#include "platform/input/input_classes.hpp"
#include "platform/physics/physics_classes.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/picture_prefetch.hpp"
#include "platform/render/render_classes.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/store/store_saver.hpp"
#include "platform/view/view_classes.hpp"

#include <filesystem>

namespace platform::app {
namespace {

std::shared_ptr<ScriptedHost> makeScriptedHost(const GameConfig& c) {
    auto host = std::make_shared<ScriptedHost>();
    host->logCalls(true);
    // What the phone's host answers before the game asks for anything; the
    // script sends the rest (host OP ARG).
    if (c.adLevel) host->setAnswer("getGGtype", *c.adLevel);
    host->setAnswer("getLanguageType", c.region == HostRegion::CN ? 1 : 0);
    // The host's void methods succeed; their outcomes come as messages the
    // script sends.
    for (const char* m :
         {"showBanner", "showInsert", "showInsertSzie", "FullScreenVideo", "showVideo", "showNative",
          "hideNative", "showNativeImage_self", "nativeImageBtnClicked_self", "enterKemraGameCenter",
          "onEvent", "yszc", "more", "slts", "exitGame", "androidToast", "setNoInterstitials"})
        host->setAnswer(m);
    return host;
}

std::shared_ptr<SimulatedHost> makeSimulatedHost(const GameConfig& c, const LocalPictureServer* ads) {
    SimulatedHostOptions o;
    o.adLevel = c.adLevel;
    o.region = c.region;
    if (ads) o.nativeAdDescription = simulatedSelfAdDescription(*ads, c.region == HostRegion::CN);
    return std::make_shared<SimulatedHost>(o);
}

// Pictures: the data folder's own art, then the art the build made next to
// the program (so `--data` on the source folder still finds them).
std::vector<std::filesystem::path> artFolders(const std::string& dataDir) {
    std::vector<std::filesystem::path> out{std::filesystem::path(dataDir) / "art"};
    std::filesystem::path built = std::filesystem::path(defaultDataDir()) / "art";
    std::error_code ec;
    if (std::filesystem::is_directory(built, ec) && !std::filesystem::equivalent(built, out[0], ec))
        out.push_back(built);
    return out;
}

// The self-ads' pictures, served from the first art folder that has them;
// none when no folder has them or no local port can be had.
std::unique_ptr<LocalPictureServer> startAdServer(const std::vector<std::filesystem::path>& folders) {
    std::error_code ec;
    for (const auto& folder : folders)
        if (std::filesystem::is_regular_file(folder / "selfad" / "poster.png", ec)) try {
                return std::make_unique<LocalPictureServer>(folder);
            } catch (const std::exception& e) {
                Log::warning(std::string("self-ads without pictures: ") + e.what());
                return nullptr;
            }
    return nullptr;
}

} // namespace

void prefetchStartupPictures(const AppOptions& options) {
    picture_prefetch::start(scenePictureFiles(options, 0));
}

std::vector<std::filesystem::path> scenePictureFiles(const AppOptions& options, int buildIndex) {
    std::string data = options.dataDir.value_or(defaultDataDir());
    return pictureFiles(scenePictureNames(data, buildIndex), artFolders(data));
}

GameConfig gameConfigFor(const AppOptions& options, RunMode mode) {
    GameConfig c;
    c.mode = mode;
    c.screen = options.screenSize();
    c.dataDir = options.dataDir.value_or(defaultDataDir());
    c.prefsPath = options.prefsPath.value_or(mode == RunMode::Window ? defaultPrefsPath() : std::string());
    c.region = options.region;
    c.adLevel = options.adLevel;
    c.youngPlayers = options.youngPlayers;
    c.testClasses = options.testClasses;
    std::optional<HostRegion> build;
    if (options.regionGiven) build = options.region;
    c.registerGameClasses = [build](Engine& e) {
        registerGameClasses(e);
        setBuildRegion(build);
    };
    return c;
}

Game::Game(const GameConfig& config) : config_(config) {
    const bool window = config.mode == RunMode::Window;
    const std::string& data = config.dataDir;
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;

    // Frame step 1 runs the systems' deliver hooks in this order: canvases
    // follow the screen, then the host's answers, then pointer input.
    installView(e, config.screen.width, config.screen.height);

    if (window) {
        adServer_ = startAdServer(artFolders(data));
        simulated_ = makeSimulatedHost(config, adServer_.get());
        host_ = simulated_;
        e.setService<SimulatedHost>(simulated_);
    } else {
        scripted_ = makeScriptedHost(config);
        host_ = scripted_;
        e.setService<ScriptedHost>(scripted_);
    }
    e.setService<HostBridge>(host_);
    e.addSystem(std::make_shared<HostDeliverySystem>(*host_));

    input_ = &installInput(e);
    installPhysics(e);
    installAnimation(e, data + "/animations");
    // Headless runs open no sound device; sources follow the game clock
    // either way, so they behave the same.
    installAudio(e, data + "/sound", window);

    RenderSetup render;
    render.artFolders = artFolders(data);
    if (config.windowRenderer) render.renderer = createRenderer(config.windowRenderer);
    RenderServices drawn = installRender(e, std::move(render));
    renderer_ = drawn.renderer;
    // A coming scene's pictures are found in its data file.
    drawn.pictures->setSceneLister([data](int index) { return scenePictureNames(data, index); });

    SceneLoader(DataFolder(data)).install(e);

    device_ = std::make_shared<Device>();
    // A scripted run behaves the same on any day.
    if (!window) device_->pinDate(LocalDate{2024, 6, 1});
    e.setService<Device>(device_);

    downloader_ = std::make_shared<PictureDownloader>();
    e.setService<PictureDownloader>(downloader_);
    auto poller = std::make_shared<DownloadPoller>(*downloader_);
    // The window's self-ads download their pictures as the main scene opens:
    // the library loads during the intro, and not in that scene's frames.
    if (adServer_) poller->prepareAfterFirstFrame();
    addDownloadHandlers(*poller);
    e.addSystem(poller);

    state_ = std::make_shared<StateProviders>();
    e.setService<StateProviders>(state_);
    addGameStateProviders(*state_);

    // Everything described so far is the engine's; the scene controller is
    // the first component on the main camera whose class is not.
    e.setService<EngineClasses>(std::make_shared<EngineClasses>(EngineClasses::snapshot()));
    if (config.testClasses) registerTestClasses();
    if (config.registerGameClasses) config.registerGameClasses(e);

    store_ = std::make_shared<KeyValueStore>();
    if (!config.prefsPath.empty()) {
        store_->open(config.prefsPath);
        installStore(e, store_);
    } else {
        e.setService<KeyValueStore>(store_);
    }
    installYoungPlayers(e, *host_, *store_, config.youngPlayers.value_or(youngPlayersInData(data)));
}

Game::~Game() {
    // The scene goes first, while the services its behaviours may still
    // call live; what they saved on the way out is written after.
    engine_.reset();
    if (!config_.prefsPath.empty()) store_->saveIfChanged();
}

void Game::start() {
    engine_->loadSceneNow(0);
}

bool Game::quitRequested() const {
    return engine_->quitRequested() || device_->quitRequested();
}

} // namespace platform::app
