// The one way the game asks for ads and reaches the phone's host
// application. The host tells the manager an ad level at creation; level 0
// turns every ad off, levels 1 to 3 set the shortest time between two
// interstitials. Scenes ask for interstitials at their breaks (showInsert,
// or one of the delay fields); a banner is asked for every bannertimejg
// seconds; export builds also get a timed interstitial. A rewarded video's
// outcome goes back to whoever asked, with a toast in the build's language.
// The host's answers arrive as messages to this object ("ADManager"), each
// naming one of the described operations below.
#pragma once

#include "ads/ad_action.hpp"
#include "ads/ad_callback.hpp"
#include "ads/ad_region.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/host/host_call.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class ADManager : public platform::Behaviour {
  public:
    // The live manager; a later copy arriving with a reloaded scene removes itself.
    static inline platform::Ref<ADManager> instance;
    // A grown-up asked for no interstitials: none is asked for while it is on.
    static inline bool noInterstitials = false;

    std::string calssl = "com.game.common.VexelMainActivity";
    gnhw Locale_area = gnhw::EN;
    bool isGuoNei = false;
    std::int32_t ggtype = 0;
    std::int32_t insertTimeLimit = 0;
    float insertTimeCount = 0; // real seconds until an interstitial may show again
    float insertdelay = 0;     // real time, then showInsert
    float insertdelay1 = 0;    // game time, then showInsert
    float insertdelay3 = 0;    // real time, log line only
    float insertdelay4 = 0;    // game time, log line only
    float bannertimejg = 15;
    float bjgcount = 0;
    bool hasInsert_Seconds = true;
    float inserttime = 60;
    float insertcount = 0;
    std::int32_t startAdtime = 0;
    bool hasMore = false;
    bool isApplication = false;
    bool isgamestart = false;
    platform::Ref<platform::SceneObject> logoimg;

    // The current rewarded video's receivers; they stay until the next request.
    AdAction action;
    AdAction falsecb;
    ADCallbackRef adcallback;
    std::int32_t ADIndex = 0;
    // A request's reward is granted once: a second completion the host sends
    // for the same video (or one nobody asked for) grants nothing.
    bool rewardDue = false;

    TextAction snircb;
    AdAction evgcsuccb;
    AdAction exitcb;
    // setTimeOut's pending actions with their real seconds left, oldest first.
    std::vector<std::pair<AdAction, float>> times;

    void awake() override;
    void start() override;
    void update() override;

    // --- requests ---
    void showInsert();
    void showInsertCloseSize(std::int32_t size);
    // Sets noInterstitials and tells the host (setNoInterstitials 1 or 0).
    void setNoInterstitials(bool off);
    void showBanner();
    void showFullScreenVideo();
    void showVideo(ADCallback* adc, std::int32_t index);
    void showVideo(AdAction action1, AdAction failcb);
    void showNative(std::int32_t x, std::int32_t y, std::int32_t size);
    void hideNative();
    void showNativeImage(TextAction rcb);
    void nativeImageBtnClicked();
    void enterKemraGameCenter(AdAction succcb);
    void onEvent(std::string str);
    void yizc();
    void more();
    void showslts(std::int32_t age, std::string content);
    void exitGame();
    void reigstExitCb(AdAction ecb);
    void androidToast(std::string str);
    void setTimeOut(AdAction acb, float time);
    std::int32_t getGGType();

    // --- the host's answers ---
    void onVideoShow();
    void onVideoComplete();
    void onVideoClose();
    void onVideoFailed();
    void onRetrurnBtnStr(std::string str);
    void enterKemraGameCenterSucccess();
    void vexelExitGame();

    // The domestic logo splash: shown, then hidden 2.5 s later.
    platform::Routine logo();

    static void describe(platform::ClassBuilder<ADManager>& c);

  private:
    platform::HostResult callHost(const std::string& method, std::vector<platform::HostArg> args = {});
    void toast(std::string_view domestic, std::string_view exported);
    void requestInsert(const std::string& method, std::vector<platform::HostArg> args);
    void requestVideo();
    void countDown(float& delay, float dt, bool showsInsert);
    void runTimedActions(float dt);
    void placeBannerPlaceholder(platform::SceneObject& canvas, platform::SceneObject* banner);
};

} // namespace game
