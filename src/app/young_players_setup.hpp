// The build's switch for the youngest players, set up once at start: the
// core's switch, and with it on, the parent gate over every way out of the
// game (addresses and the host screens that leave it) and the saved wish
// for no interstitials.
#pragma once

#include <string>

namespace platform {
class Engine;
class HostBridge;
class KeyValueStore;
} // namespace platform

namespace platform::app {

// build.json's settings "youngPlayers"; on when the data does not say.
bool youngPlayersInData(const std::string& dataDir);

void installYoungPlayers(Engine& engine, HostBridge& host, KeyValueStore& store, bool on);

} // namespace platform::app
