/*
 * Lists the frames the benchmarks can measure and brings a running game to a chosen one. A frame
 * with a build index is reached by loading that scene and letting it run; one with index -1 is
 * reached by playing a script up to its mark line. The constructor leaves the start-up scene open
 * and reach() builds on that state, so it expects a freshly made game.
 */
#include "shipped_frames.hpp"

#include "app/game_modules.hpp"
#include "app/scene_controller.hpp"
#include "app/script_parser.hpp"
#include "app/script_runner.hpp"
#include "platform/base/log.hpp"
#include "platform/data/scene_loader.hpp"

#include <algorithm>
#include <fstream>

namespace bench {

using namespace platform;

const std::vector<ShippedFrame>& shippedFrames() {
    static const std::vector<ShippedFrame> frames = [] {
        std::vector<ShippedFrame> out;
        try {
            const auto scenes = SceneLoader(DataFolder(PIZZA_BINARY_DIR "/data")).loadBuildList();
            // Scenes go in first, so a scene's place in the list equals its build index. When the
            // build list cannot be loaded, only the two played frames remain and shippedScenes()
            // returns 0.
            for (std::size_t i = 0; i < scenes.size(); ++i)
                out.push_back({scenes[i].name, static_cast<int>(i), {}});
        } catch (const std::exception& e) {
            Log::warning(std::string("no shipped scenes to measure: ") + e.what());
        }
        out.push_back({"MakeDough rolling", -1, "rolling"});
        out.push_back({"MakeDough shape", -1, "shape"});
        return out;
    }();
    return frames;
}

int shippedScenes() {
    const auto& all = shippedFrames();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const ShippedFrame& f) { return f.scene >= 0; }));
}

ShippedGame::ShippedGame(SDL_Renderer* gl) {
    Log::setStderr(StderrLines::Warnings);
    app::GameConfig config;
    config.dataDir = PIZZA_BINARY_DIR "/data";
    config.windowRenderer = gl;
    config.registerGameClasses = app::registerGameClasses;
    game_ = std::make_unique<app::Game>(config);
    // The class registry outlives a game: a later game of this process
    // would count the first one's game classes as the engine's, and find
    // no scene controller for the script's targets.
    static const app::EngineClasses engineClasses = *engine().service<app::EngineClasses>();
    // Each game gets its own copy of the set taken from the first one, put in place before start()
    // runs.
    engine().setService<app::EngineClasses>(std::make_shared<app::EngineClasses>(engineClasses));
    // The managers come with the start-up scene, as in play.
    game_->start();
    step(false);
}

ShippedGame::~ShippedGame() = default;

void ShippedGame::loadNow(int buildIndex, int frames) {
    engine().loadSceneNow(buildIndex);
    for (int i = 0; i < frames; ++i)
        step(false);
}

bool ShippedGame::reach(const ShippedFrame& frame) {
    if (frame.scene >= 0) {
        // Scene 0 is already open from the constructor, so it only needs its 30 frames, half a
        // second at 1/60 s each.
        if (frame.scene != 0)
            loadNow(frame.scene);
        else
            for (int i = 0; i < 30; ++i)
                step(false);
        return true;
    }
    // The script up to the mark, run as the headless runner runs it.
    const std::string file = PIZZA_SOURCE_DIR "/bench/scripts/dough_station.txt";
    std::ifstream in(file);
    std::string text, line;
    bool found = false;
    // The mark must be the whole line. Lines before it are kept and the rest of the script is
    // dropped. A file that cannot be opened yields no lines and ends in the same error as a
    // missing mark.
    while (std::getline(in, line)) {
        if (line == "#frame " + frame.mark) {
            found = true;
            break;
        }
        text += line + "\n";
    }
    if (!found) {
        error = file + ": no line \"#frame " + frame.mark + "\"";
        return false;
    }
    app::ParsedScript parsed = app::parseScript(text, file);
    if (parsed.error) {
        error = app::formatScriptError(file, *parsed.error);
        return false;
    }
    app::ScriptRunner runner(*game_, log_, printed_, 60);
    // An empty result means the script ran through to the mark.
    if (auto failed = runner.run(*parsed.script)) {
        error = app::formatScriptError(file, *failed);
        return false;
    }
    return true;
}

} // namespace bench
