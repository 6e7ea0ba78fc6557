/*
 * Reads the switch through the engine's service lookup, and each set installs a new object instead
 * of changing the stored one.
 */
#include "core/young/young_players.hpp"

#include "platform/core/engine.hpp"

#include <memory>

namespace game {

bool youngPlayers(const platform::Engine& engine) {
    const YoungPlayers* s = engine.service<YoungPlayers>();
    return s && s->on;
}

void setYoungPlayers(platform::Engine& engine, bool on) {
    engine.setService<YoungPlayers>(std::make_shared<YoungPlayers>(YoungPlayers{on}));
}

} // namespace game
