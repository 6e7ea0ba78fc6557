#include "app/young_players_setup.hpp"

#include "ads/ad_manager.hpp"
#include "core/young/parent_area.hpp"
#include "core/young/parent_gate.hpp"
#include "core/young/young_players.hpp"
#include "platform/base/log.hpp"
#include "platform/base/value.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/host_bridge.hpp"
#include "platform/store/key_value_store.hpp"

#include <filesystem>
#include <fstream>
#include <memory>

namespace platform::app {

bool youngPlayersInData(const std::string& dataDir) {
    std::ifstream in(std::filesystem::path(dataDir) / "build.json");
    if (!in) return true;
    Value build = Value::parse(in, nullptr, false);
    if (!build.is_object()) return true;
    auto settings = build.find("settings");
    if (settings == build.end() || !settings->is_object()) return true;
    auto young = settings->find("youngPlayers");
    return young == settings->end() || !young->is_boolean() || young->get<bool>();
}

void installYoungPlayers(Engine& engine, HostBridge& host, KeyValueStore& store, bool on) {
    game::setYoungPlayers(engine, on);
    game::ADManager::noInterstitials = on && store.getInt(game::kNoInterstitialsKey, 0) == 1;
    if (!on) return;
    // The host's screens that take the player out of the game.
    host.setLeavingMethods({"more", "yszc", "enterKemraGameCenter"});
    engine.setService<game::ParentGate>(std::make_shared<game::ParentGate>(engine));
    Log::line("young players: the parent gate is on");
}

} // namespace platform::app
