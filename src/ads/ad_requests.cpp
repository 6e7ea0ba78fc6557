// What the manager asks of the host: ads, host screens, toasts, events.
// Every host method is a static method of the class named by calssl,
// except the ad level, which the current activity answers.
#include "ads/ad_manager.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/host_bridge.hpp"

#include <algorithm>
#include <charconv>

namespace game {

using platform::HostArg;
using platform::HostBridge;
using platform::HostResult;
using platform::Log;

namespace {

// Shortest text that reads back as the same float ("49.75", "0.5").
std::string secondsText(float s) {
    // to_chars writes no terminating zero, hence the string is built from the range up to end.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, s);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(s);
}

} // namespace

// Turns a missing bridge into a failed result like any other, so a failure costs a warning in the
// log and callers that ignore the result simply carry on.
HostResult ADManager::callHost(const std::string& method, std::vector<HostArg> args) {
    HostBridge* host = engine().service<HostBridge>();
    HostResult r = host ? host->callStatic(calssl, method, args) : HostResult::failure("no host bridge");
    if (!r) Log::warning("host method " + method + " failed: " + r.error);
    return r;
}

std::int32_t ADManager::getGGType() {
    HostBridge* host = engine().service<HostBridge>();
    HostResult r = host ? host->callActivity("getGGtype", {}) : HostResult::failure("no host bridge");
    std::optional<int> level = r.asInt();
    // Empty both when the call failed and when the answer is no number; the warning tells the two
    // apart through r.
    if (!level) {
        // No answer keeps the level as it was: at creation, 0, so no ads.
        Log::warning("getGGtype failed: " + (r ? std::string("the answer is not a number") : r.error));
        return ggtype;
    }
    ggtype = *level;
    // Export builds run at level 3 whatever number the host gave, but only once it gave one: a
    // failed call has already returned above with the level unchanged.
    if (!isGuoNei) ggtype = 3;
    Log::line("==ggtype==" + std::to_string(ggtype));
    return ggtype;
}

void ADManager::showInsert() {
    requestInsert("showInsert", {});
}

void ADManager::showInsertCloseSize(std::int32_t size) {
    requestInsert("showInsertSzie", {size});
}

void ADManager::setNoInterstitials(bool off) {
    // Set before the host is told, so the manager's own requests stop even if that call fails.
    noInterstitials = off;
    callHost("setNoInterstitials", {off ? 1 : 0});
}

// Both interstitial requests pass through here, so a new kind should too, or it would escape the
// opt-out, the ad level and the interval.
void ADManager::requestInsert(const std::string& method, std::vector<HostArg> args) {
    if (noInterstitials) {
        Log::line("==no interstitials==");
        return;
    }
    if (ggtype == 0) {
        Log::line("==ggtype == 0==");
        return;
    }
    if (insertTimeCount > 0) {
        Log::line("==插屏间隔未到==" + secondsText(insertTimeCount));
        return;
    }
    // The wait begins with the request, not with the ad appearing, so a host call that fails uses
    // it up as well. At level 2 this sets 30, and update counts it down in real time.
    insertTimeCount = static_cast<float>(insertTimeLimit);
    Log::line("==showInsert==");
    callHost(method, std::move(args));
}

void ADManager::showBanner() {
    if (ggtype == 0) {
        Log::line("==ggtype=0=");
        return;
    }
    Log::line("==showBanner==");
    callHost("showBanner");
}

void ADManager::showFullScreenVideo() {
    if (ggtype == 0) return;
    callHost("FullScreenVideo");
}

void ADManager::showVideo(ADCallback* adc, std::int32_t index) {
    // onVideoComplete prefers action over adcallback, so an action left from an earlier request
    // would take this receiver's reward.
    action = nullptr;
    Log::line("==showVideo==");
    // The index and receiver must be in place before requestVideo, which can complete the video
    // within the call.
    ADIndex = index;
    adcallback = adc;
    requestVideo();
}

// The second action serves both bad outcomes: onVideoClose and onVideoFailed each run it.
void ADManager::showVideo(AdAction action1, AdAction failcb) {
    action = std::move(action1);
    falsecb = std::move(failcb);
    requestVideo();
}

void ADManager::requestVideo() {
    // Must come before the branch, because onVideoComplete grants nothing while this is false. At
    // level 0 the caller's action has already run when showVideo returns.
    rewardDue = true;
    if (ggtype != 0)
        callHost("showVideo");
    else
        onVideoComplete(); // with ads off the reward is granted at once
}

void ADManager::showNative(std::int32_t x, std::int32_t y, std::int32_t size) {
    if (ggtype == 0) {
        Log::line("==ggtype == 0==");
        return;
    }
    callHost("showNative", {x, y, size});
}

void ADManager::hideNative() {
    callHost("hideNative");
}

// The receiver stays in snircb until the next request and is called by onRetrurnBtnStr with the
// host's text. At level 0 it is called before this returns, with no text at all.
void ADManager::showNativeImage(TextAction rcb) {
    snircb = std::move(rcb);
    if (ggtype == 0) {
        if (snircb) {
            // A copy, as the receiver may call showNativeImage again and replace snircb.
            TextAction receiver = snircb;
            receiver(std::nullopt);
        }
        Log::line("==ggtype == 0==");
        return;
    }
    callHost("showNativeImage_self");
}

void ADManager::nativeImageBtnClicked() {
    callHost("nativeImageBtnClicked_self");
}

void ADManager::enterKemraGameCenter(AdAction succcb) {
    // Stored before the host is called, so a success reported right away already finds it.
    evgcsuccb = std::move(succcb);
    callHost("enterKemraGameCenter");
}

void ADManager::onEvent(std::string str) {
    callHost("onEvent", {str});
    Log::line(str);
}

void ADManager::yizc() {
    callHost("yszc");
}

void ADManager::more() {
    callHost("more");
}

void ADManager::showslts(std::int32_t age, std::string content) {
    callHost("slts", {age, std::move(content)});
}

void ADManager::exitGame() {
    // The interstitial may be refused by the usual checks; the exit request goes out regardless.
    showInsert();
    callHost("exitGame");
}

void ADManager::reigstExitCb(AdAction ecb) {
    exitcb = std::move(ecb);
}

void ADManager::androidToast(std::string str) {
    callHost("androidToast", {std::move(str)});
}

// An action already waiting is not added again and keeps its old time: asking for 5 seconds when 2
// are left leaves 2. A time of zero or less does not run the action here but at its first turn in
// runTimedActions.
void ADManager::setTimeOut(AdAction acb, float time) {
    if (!acb) return;
    const bool waiting = std::any_of(times.begin(), times.end(), [&](auto& e) { return e.first == acb; });
    if (waiting) return;
    times.emplace_back(std::move(acb), time);
}

} // namespace game
