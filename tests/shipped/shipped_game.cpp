/*
 * Builds one headless game on the source tree's data folder and shares it between callers, who
 * must check its pointer before use.
 */
#include "shipped_game.hpp"

#include "app/game_modules.hpp"

namespace shipped {

std::filesystem::path dataDir() {
    return std::filesystem::path(PIZZA_SOURCE_DIR) / "data";
}

const ShippedGame& shippedGame() {
    static const ShippedGame made = [] {
        ShippedGame s;
        platform::app::GameConfig config;
        config.mode = platform::app::RunMode::Headless;
        config.dataDir = dataDir().string();
        // Exactly what the program registers, catalogue decoders included.
        config.registerGameClasses = platform::app::registerGameClasses;
        // An exception leaving the initialiser would make each later call build again; caught, the
        // failure is kept.
        try {
            s.game = std::make_unique<platform::app::Game>(config);
        } catch (const std::exception& e) {
            s.error = e.what();
        }
        return s;
    }();
    return made;
}

} // namespace shipped
