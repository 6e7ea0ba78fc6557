// The host's answers, each arriving as a message to "ADManager" between
// frames. A receiver that is not set is skipped; the toast shows anyway.
#include "ads/ad_manager.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace game {

using platform::Log;

// Goes through androidToast, so without a host bridge the toast ends as a warning in the log and
// the caller carries on.
void ADManager::toast(std::string_view domestic, std::string_view exported) {
    androidToast(std::string(isGuoNei ? domestic : exported));
}

void ADManager::onVideoShow() {
    if (ADCallback* cb = adcallback.get()) cb->onVideoShow(ADIndex);
    toast("观看完整视频可获得奖励", "Watch the full video for a reward");
}

void ADManager::onVideoComplete() {
    // With no live object named "ADManager" this returns before rewardDue is touched, so the
    // reward stays due.
    if (!engine().find("ADManager")) {
        Log::line("ADManager");
        return;
    }
    if (!rewardDue) {
        Log::line("a video completion with no video waiting for one: no reward");
    } else if (action) {
        // Cleared before the action runs: the action may call showVideo, whose requestVideo sets
        // rewardDue again, and clearing it afterwards would wipe the new request's reward.
        rewardDue = false;
        AdAction run = action; // the action may ask for the next video
        run();
    } else {
        // Reached when the request came with an ADCallback, because that showVideo empties action.
        // The order matters here for the same reason.
        rewardDue = false;
        if (ADCallback* cb = adcallback.get()) cb->onVideoComplete(ADIndex);
    }
    toast("成功获得奖励", "Reward for success");
}

void ADManager::onVideoClose() {
    if (ADCallback* cb = adcallback.get()) cb->onVideoClose(ADIndex);
    if (falsecb) {
        // Runs a copy, since the action may call showVideo and so replace falsecb while it is
        // still executing.
        AdAction run = falsecb;
        run();
    }
    toast("未观看完整视频无法获得奖励", "No reward for not watching full video");
}

void ADManager::onVideoFailed() {
    if (ADCallback* cb = adcallback.get()) cb->onVideoFailed(ADIndex);
    if (falsecb) {
        AdAction run = falsecb;
        run();
    }
    toast("暂时无广告", "No advertising for the time being");
}

void ADManager::onRetrurnBtnStr(std::string str) {
    if (snircb) {
        // The receiver may ask for another picture, which overwrites snircb, so a copy is run.
        TextAction receiver = snircb;
        receiver(std::move(str));
    }
}

void ADManager::enterKemraGameCenterSucccess() {
    if (evgcsuccb) {
        AdAction run = evgcsuccb;
        run();
    }
}

void ADManager::vexelExitGame() {
    Log::line("==vexelExitGame==");
    if (exitcb) {
        AdAction run = exitcb;
        run();
    }
}

} // namespace game
