// The build's switch for the youngest players (build.json settings,
// "youngPlayers"): on, everything that leaves the game waits behind the
// parent gate and the title screen offers the parent area; off, the game
// is as it always was. Read once at start; every feature that depends on it
// asks here.
#pragma once

namespace platform {
class Engine;
}

namespace game {

// The engine service holding the switch; an engine without it is off.
struct YoungPlayers {
    bool on = false;
};

bool youngPlayers(const platform::Engine& engine);
void setYoungPlayers(platform::Engine& engine, bool on);

} // namespace game
