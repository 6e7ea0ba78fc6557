// Builds the game: an Engine with every engine module installed in frame
// order (view, host messages, input, contacts, animation, audio, drawing,
// data), the key-value store saved at the end of each frame, the host
// bridge (the simulated host in the window, with its self-ads' pictures on a
// local server; the scripted host headless),
// picture downloads polled each frame, and the game's own classes. The
// window program and the headless runner differ only in the GameConfig.
#pragma once

#include "app/app_options.hpp"
#include "platform/core/engine.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace platform {
class HostBridge;
class Input;
class KeyValueStore;
class PictureDownloader;
class Renderer;
class ScriptedHost;
class SimulatedHost;
class Device;
} // namespace platform

namespace platform::app {

class DownloadPoller;
class LocalPictureServer;
class StateProviders;

enum class RunMode { Window, Headless };

struct GameConfig {
    RunMode mode = RunMode::Headless;
    ScreenSize screen = headlessDefaultSize;
    std::string dataDir = "data";
    std::string prefsPath; // empty: a store that is never written
    HostRegion region = HostRegion::CN;
    std::optional<int> adLevel = 3;
    std::optional<bool> youngPlayers; // nullopt: as build.json's settings say
    bool testClasses = false;
    // The window program's SDL renderer; headless draws in software.
    SDL_Renderer* windowRenderer = nullptr;
    // The game's classes, registered after the engine's.
    std::function<void(Engine&)> registerGameClasses;
};

class Game {
public:
    // Installs everything; throws LoadError (the data), FontError (the
    // font) or std::runtime_error with a message for the player.
    explicit Game(const GameConfig& config);
    ~Game(); // saves the store
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads build index 0; throws LoadError.
    void start();

    Engine& engine() { return *engine_; }
    Input& input() { return *input_; }
    KeyValueStore& store() { return *store_; }
    HostBridge& host() { return *host_; }
    ScriptedHost* scriptedHost() { return scripted_.get(); }
    SimulatedHost* simulatedHost() { return simulated_.get(); }
    Device& device() { return *device_; }
    Renderer* renderer() { return renderer_.get(); }
    StateProviders& stateProviders() { return *state_; }
    const GameConfig& config() const { return config_; }

    // The window closed, the game asked to quit, or the device was told to.
    bool quitRequested() const;

private:
    GameConfig config_;
    std::unique_ptr<LocalPictureServer> adServer_; // the window's self-ad pictures
    std::shared_ptr<KeyValueStore> store_;
    std::shared_ptr<HostBridge> host_;
    std::shared_ptr<ScriptedHost> scripted_;
    std::shared_ptr<SimulatedHost> simulated_;
    std::shared_ptr<Device> device_;
    std::shared_ptr<PictureDownloader> downloader_;
    std::shared_ptr<StateProviders> state_;
    std::shared_ptr<Renderer> renderer_;
    std::unique_ptr<Engine> engine_; // last: goes first, while the services above still live
    Input* input_ = nullptr;
};

// The config the command line asks for (paths defaulted).
GameConfig gameConfigFor(const AppOptions& options, RunMode mode);

// Starts decoding the start-up scene's pictures on threads of their own;
// called first thing, so they decode while the window and device open.
void prefetchStartupPictures(const AppOptions& options);
// The picture files of a scene of the build list (`--scene-pictures`).
std::vector<std::filesystem::path> scenePictureFiles(const AppOptions& options, int buildIndex);

} // namespace platform::app
