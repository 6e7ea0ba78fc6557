/*
 * Plays a host in memory, turning the game's calls into screens, toasts, an icon and counters that
 * a window can draw. Calls are dispatched by method name, and each branch checks the argument
 * types before it changes anything. Screens wait in a queue whose front is the visible one;
 * resolveScreen takes the player's choice, queues the matching answer and brings up the next
 * screen. What the player did reaches the game through the message queue, not through the call's
 * return value.
 */
#include "platform/host/simulated_host.hpp"

#include <algorithm>

#include "platform/base/log.hpp"

namespace platform {
namespace {

// Argument lists are checked against the host method's Java signature: a
// real host rejects a call whose types do not match.
template <class... T>
bool argsAre(const std::vector<HostArg>& args) {
    // Must come first: it keeps the indexing below in range.
    if (args.size() != sizeof...(T)) return false;
    std::size_t i = 0;
    // The fold goes left to right and stops at the first mismatch, so i stays in step with T. For
    // <int, std::string>, {12, "a"} passes and {12.0f, "a"} fails, as types are matched exactly
    // with no conversion. An empty list of types gives true.
    return (std::holds_alternative<T>(args[i++]) && ...);
}

HostResult wrongArgs(const std::string& method) {
    return HostResult::failure("host method " + method + " called with the wrong arguments");
}

// Choices must keep the order of sim_choice in both languages, because resolveScreen receives only
// an index.
struct ScreenText {
    const char* titleCn;
    const char* titleEn;
    std::vector<const char*> choicesCn;
    std::vector<const char*> choicesEn;
};

const ScreenText& textFor(SimScreenKind kind) {
    // Built once on first use and kept for the program's life, so returning a reference is sound.
    static const ScreenText interstitial{"插屏广告", "Advertisement", {"关闭"}, {"Close"}};
    static const ScreenText fullScreen{"全屏视频广告", "Full-screen video ad", {"关闭"}, {"Close"}};
    static const ScreenText rewarded{
        "激励视频", "Rewarded video", {"看完视频", "提前关闭"}, {"Watch to the end", "Close early"}};
    static const ScreenText gameCentre{"游戏中心", "Game centre", {"进入", "取消"}, {"Enter", "Cancel"}};
    static const ScreenText privacy{"隐私政策", "Privacy policy", {"关闭"}, {"Close"}};
    static const ScreenText moreGames{"更多游戏", "More games", {"关闭"}, {"Close"}};
    static const ScreenText ageNotice{"适龄提示", "Age rating", {"确定"}, {"OK"}};
    static const ScreenText exitConfirm{"退出游戏？", "Leave the game?", {"退出", "取消"}, {"Leave", "Stay"}};
    switch (kind) {
    case SimScreenKind::Interstitial:
        return interstitial;
    case SimScreenKind::FullScreenVideo:
        return fullScreen;
    case SimScreenKind::RewardedVideo:
        return rewarded;
    case SimScreenKind::GameCentre:
        return gameCentre;
    case SimScreenKind::PrivacyPolicy:
        return privacy;
    case SimScreenKind::MoreGames:
        return moreGames;
    case SimScreenKind::AgeNotice:
        return ageNotice;
    case SimScreenKind::ExitConfirm:
        return exitConfirm;
    }
    return interstitial;
}

} // namespace

SimulatedHost::SimulatedHost(SimulatedHostOptions options) : options_(std::move(options)) {}

HostResult SimulatedHost::staticCall(const std::string& className, const std::string& method,
                                     const std::vector<HostArg>& args) {
    // An empty activityClass accepts a call on any class name.
    if (!options_.activityClass.empty() && className != options_.activityClass)
        return HostResult::failure("no host class " + className);
    return callHostMethod(method, args);
}

HostResult SimulatedHost::callActivity(const std::string& method, const std::vector<HostArg>& args) {
    if (method == "getGGtype") {
        if (!args.empty()) return wrongArgs(method);
        // Leaving adLevel unset imitates a host that lacks this method, so the game's failure path
        // can be run.
        if (!options_.adLevel) return HostResult::failure("host has no getGGtype");
        return HostResult::success(*options_.adLevel);
    }
    if (method == "getLanguageType") {
        if (!args.empty()) return wrongArgs(method);
        return HostResult::success(options_.region == HostRegion::CN ? 1 : 0);
    }
    return HostResult::failure("no activity method " + method);
}

HostResult SimulatedHost::getStaticField(const std::string& className, const std::string& field) {
    // The activity is reached through callActivity; no field is worth simulating.
    return HostResult::failure("no static field " + className + "." + field);
}

// Success means that the method exists and its arguments fit, not that anything was shown: a
// suppressed interstitial or a dropped screen still succeeds. Names are matched letter for letter,
// odd spellings included, since they are what the game sends.
HostResult SimulatedHost::callHostMethod(const std::string& method, const std::vector<HostArg>& args) {
    if (method == "showBanner") {
        if (!argsAre<>(args)) return wrongArgs(method);
        ++bannerRequests_;
    } else if (method == "showInsert") {
        if (!argsAre<>(args)) return wrongArgs(method);
        if (!noInterstitials_) openInterstitial(makeScreen(SimScreenKind::Interstitial));
    } else if (method == "showInsertSzie") {
        if (!argsAre<int>(args)) return wrongArgs(method);
        // Still a success: the game is not told that the interstitial was held back.
        if (noInterstitials_) return HostResult::success();
        SimScreen s = makeScreen(SimScreenKind::Interstitial);
        s.closeButtonSize = std::get<int>(args[0]);
        openInterstitial(std::move(s));
    } else if (method == "FullScreenVideo") {
        if (!argsAre<>(args)) return wrongArgs(method);
        openScreen(makeScreen(SimScreenKind::FullScreenVideo));
    } else if (method == "showVideo") {
        if (!argsAre<>(args)) return wrongArgs(method);
        // Room is checked here because openScreen drops a screen without telling the game. With
        // maxScreens 2 and two waiting, the game gets onVideoFailed instead of no answer at all.
        if (options_.videosAvailable && screens_.size() < options_.maxScreens)
            openScreen(makeScreen(SimScreenKind::RewardedVideo));
        else
            answer("onVideoFailed");
    } else if (method == "showNative") {
        if (!argsAre<int, int, int>(args)) return wrongArgs(method);
        nativeIcon_ = {true, std::get<int>(args[0]), std::get<int>(args[1]), std::get<int>(args[2])};
    } else if (method == "hideNative") {
        if (!argsAre<>(args)) return wrongArgs(method);
        nativeIcon_.visible = false;
    } else if (method == "showNativeImage_self") {
        if (!argsAre<>(args)) return wrongArgs(method);
        // The description goes out as a message, so the game receives it on a later drain and not
        // as this call's result.
        answer("onRetrurnBtnStr", options_.nativeAdDescription);
    } else if (method == "nativeImageBtnClicked_self") {
        if (!argsAre<>(args)) return wrongArgs(method);
        ++nativeImageClicks_;
    } else if (method == "enterKemraGameCenter") {
        if (!argsAre<>(args)) return wrongArgs(method);
        openScreen(makeScreen(SimScreenKind::GameCentre));
    } else if (method == "onEvent") {
        if (!argsAre<std::string>(args)) return wrongArgs(method);
        events_.push_back(std::get<std::string>(args[0]));
    } else if (method == "yszc") {
        if (!argsAre<>(args)) return wrongArgs(method);
        openScreen(makeScreen(SimScreenKind::PrivacyPolicy));
    } else if (method == "more") {
        if (!argsAre<>(args)) return wrongArgs(method);
        openScreen(makeScreen(SimScreenKind::MoreGames));
    } else if (method == "slts") {
        if (!argsAre<int, std::string>(args)) return wrongArgs(method);
        SimScreen s = makeScreen(SimScreenKind::AgeNotice);
        // Arguments 12 and "text" give "12+ text".
        s.text = std::to_string(std::get<int>(args[0])) + "+ " + std::get<std::string>(args[1]);
        openScreen(std::move(s));
    } else if (method == "exitGame") {
        if (!argsAre<>(args)) return wrongArgs(method);
        openScreen(makeScreen(SimScreenKind::ExitConfirm));
    } else if (method == "setNoInterstitials") {
        if (!argsAre<int>(args)) return wrongArgs(method);
        // Affects later requests only; an interstitial already up or waiting stays.
        noInterstitials_ = std::get<int>(args[0]) != 0;
    } else if (method == "androidToast") {
        if (!argsAre<std::string>(args)) return wrongArgs(method);
        toast(std::get<std::string>(args[0]));
    } else {
        return HostResult::failure("no host method " + method);
    }
    return HostResult::success();
}

std::optional<SimScreen> SimulatedHost::screen() const {
    if (screens_.empty()) return std::nullopt;
    // A copy, so the caller can keep it after the screen is resolved.
    return screens_.front();
}

bool SimulatedHost::resolveScreen(int choice) {
    if (screens_.empty()) return false;
    const SimScreen& front = screens_.front();
    // A refused choice leaves the screen up and sends nothing. With two choices, 0 and 1 are
    // accepted and 2 is not.
    if (choice < 0 || static_cast<std::size_t>(choice) >= front.choices.size()) return false;
    switch (front.kind) {
    case SimScreenKind::RewardedVideo:
        // Answered before the pop for two reasons: front refers into the queue, and this screen's
        // answer must precede the onVideoShow that the next one may send.
        answer(choice == sim_choice::watchToEnd ? "onVideoComplete" : "onVideoClose");
        break;
    case SimScreenKind::GameCentre:
        if (choice == sim_choice::enter) answer("enterKemraGameCenterSucccess");
        break;
    case SimScreenKind::ExitConfirm:
        if (choice == sim_choice::leave) answer("vexelExitGame");
        break;
    default:
        break; // the other screens only close
    }
    screens_.pop_front();
    screenCameToFront();
    return true;
}

void SimulatedHost::update(float dt) {
    for (SimToast& t : toasts_)
        t.remaining -= dt;
    // A toast with 0.5 seconds left goes at update(0.5), since reaching zero counts as over.
    std::erase_if(toasts_, [](const SimToast& t) { return t.remaining <= 0; });
}

void SimulatedHost::openScreen(SimScreen screen) {
    if (screens_.size() >= options_.maxScreens) {
        Log::warning("simulated host: too many screens waiting, one dropped");
        return;
    }
    screens_.push_back(std::move(screen));
    // Only a screen that opens onto an empty queue is visible at once; one behind others is
    // announced by resolveScreen when its turn comes.
    if (screens_.size() == 1) screenCameToFront();
}

void SimulatedHost::openInterstitial(SimScreen screen) {
    // A host with an interstitial up has none to show: it shows nothing and,
    // as for any interstitial it cannot fill, tells the game nothing.
    const bool up = std::any_of(screens_.begin(), screens_.end(),
                                [](const SimScreen& s) { return s.kind == SimScreenKind::Interstitial; });
    if (up) {
        Log::line("simulated host: an interstitial is already up; none shown");
        return;
    }
    openScreen(std::move(screen));
}

void SimulatedHost::screenCameToFront() {
    // A rewarded video reports that it is playing once the player can see it.
    if (!screens_.empty() && screens_.front().kind == SimScreenKind::RewardedVideo) answer("onVideoShow");
}

void SimulatedHost::answer(std::string operation, std::optional<std::string> argument) {
    messages().push({std::string(hostAnswerTarget), std::move(operation), std::move(argument)});
}

void SimulatedHost::toast(std::string text) {
    // Needed for the loop below: with a limit of 0 its condition would hold for an empty list, and
    // erase would have nothing to remove.
    if (options_.maxToasts == 0) return;
    // Makes room by dropping the oldest. With a limit of 3 and three showing, the first goes and
    // the new one becomes the third.
    while (toasts_.size() >= options_.maxToasts)
        toasts_.erase(toasts_.begin());
    toasts_.push_back({std::move(text), options_.toastSeconds});
}

// Fills in the title and buttons for the region; body text and close-button size keep their
// defaults until the caller sets them.
SimScreen SimulatedHost::makeScreen(SimScreenKind kind) const {
    const ScreenText& t = textFor(kind);
    const bool cn = options_.region == HostRegion::CN;
    SimScreen s;
    s.kind = kind;
    s.title = cn ? t.titleCn : t.titleEn;
    for (const char* c : cn ? t.choicesCn : t.choicesEn)
        s.choices.emplace_back(c);
    return s;
}

} // namespace platform
