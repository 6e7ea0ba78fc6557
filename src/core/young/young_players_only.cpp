/*
 * Checks the switch once, in awake, and only ever turns its object off.
 */
#include "core/young/young_players_only.hpp"

#include "core/young/young_players.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace game {

void YoungPlayersOnly::awake() {
    if (!youngPlayers(engine())) object().setActive(false);
}

} // namespace game
