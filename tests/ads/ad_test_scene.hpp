// A small scene around one ad manager, as the first scene holds it:
// "ADManager" with "Canvas_AD" (the logo "Image" and "ADTest" with the
// banner placeholder), a scripted host registered as the engine's host
// bridge, and the host's answers handed to "ADManager" between frames the
// way the app does it. Frames are a quarter second by default so sums of
// frame times are exact and a countdown ends on a known frame.
#pragma once

#include "ads/ad_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/scripted_host.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

inline constexpr float kFrame = 0.25f;

struct SceneOptions {
    std::optional<int> hostLevel = 3; // what getGGtype answers; nullopt: it fails
    gnhw region = gnhw::CN;
    bool withHost = true; // false: no host bridge service at all
    // Another host in place of the scripted one (the window program's stand-in).
    std::shared_ptr<platform::HostBridge> bridge;
    // Set on the manager before it is created (its editor data).
    std::function<void(ADManager&)> authored;
};

class AdScene {
  public:
    explicit AdScene(SceneOptions options = {});
    ~AdScene();
    AdScene(const AdScene&) = delete;
    AdScene& operator=(const AdScene&) = delete;

    platform::Engine engine;
    std::shared_ptr<platform::ScriptedHost> host = std::make_shared<platform::ScriptedHost>();
    ADManager* ads = nullptr;
    platform::SceneObject* manager = nullptr;
    platform::SceneObject* logo = nullptr;
    platform::SceneObject* banner = nullptr;
    std::vector<std::string> lines; // the debug log, in order

    void frames(int n, float dt = kFrame);
    // Another copy of the manager's object, as a reloaded scene brings one.
    ADManager& addTwin();

    std::size_t calls(std::string_view method) const { return host->callsTo(method).size(); }
    std::vector<std::string> toasts() const;
    std::size_t countLine(std::string_view line) const;
    bool hasLine(std::string_view line) const { return countLine(line) > 0; }
    void clearRecords();

  private:
    int listener_ = 0;
};

} // namespace game::testing
