// The host used by the window program: it answers the host methods the way
// the phone's host application does, with stand-in banners, interstitials,
// rewarded videos, toasts and the host's own screens. Screens wait for the
// player (resolveScreen), then the host's answers go to "ADManager". One
// interstitial at a time: another asked for meanwhile is not shown. Pure
// logic: the window program draws screen(), toasts(), the banner and the icon.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host_bridge.hpp"
#include "platform/host/sim_screen.hpp"

namespace platform {

struct SimulatedHostOptions {
    std::optional<int> adLevel = 3; // what getGGtype answers; nullopt: the host has no answer
    HostRegion region = HostRegion::CN;
    // Static methods are answered only on this class; empty answers on any.
    std::string activityClass = "com.game.common.VexelMainActivity";
    bool videosAvailable = true; // false: every rewarded video fails at once
    std::string nativeAdDescription = "clickBnText,Play;logo,;img,;icon,";
    float toastSeconds = 2.0f;
    std::size_t maxToasts = 4;  // the oldest goes first
    std::size_t maxScreens = 8; // screens waiting behind the one shown
};

class SimulatedHost : public HostBridge {
  public:
    explicit SimulatedHost(SimulatedHostOptions options = {});

    HostResult callActivity(const std::string& method, const std::vector<HostArg>& args) override;
    HostResult getStaticField(const std::string& className, const std::string& field) override;

    // The screen in front, if any; later requests wait behind it.
    std::optional<SimScreen> screen() const;
    // The player's choice on the front screen; false when there is no
    // screen or no such choice.
    bool resolveScreen(int choice);

    void update(float dt); // ages toasts
    const std::vector<SimToast>& toasts() const { return toasts_; }
    bool bannerVisible() const { return bannerRequests_ > 0; }
    int bannerRequests() const { return bannerRequests_; }
    const SimNativeIcon& nativeIcon() const { return nativeIcon_; }
    int nativeImageClicks() const { return nativeImageClicks_; }
    const std::vector<std::string>& events() const { return events_; } // from onEvent
    bool interstitialsRefused() const { return noInterstitials_; }     // setNoInterstitials(1)

  protected:
    HostResult staticCall(const std::string& className, const std::string& method,
                          const std::vector<HostArg>& args) override;

  private:
    HostResult callHostMethod(const std::string& method, const std::vector<HostArg>& args);
    void openScreen(SimScreen screen);
    void openInterstitial(SimScreen screen); // one at a time
    void screenCameToFront();
    void answer(std::string operation, std::optional<std::string> argument = std::nullopt);
    void toast(std::string text);
    SimScreen makeScreen(SimScreenKind kind) const;

    SimulatedHostOptions options_;
    std::deque<SimScreen> screens_;
    std::vector<SimToast> toasts_;
    std::vector<std::string> events_;
    SimNativeIcon nativeIcon_;
    int bannerRequests_ = 0;
    int nativeImageClicks_ = 0;
    bool noInterstitials_ = false;
};

} // namespace platform
