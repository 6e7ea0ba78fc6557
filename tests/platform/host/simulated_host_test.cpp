/*
 * Drives a simulated host the way the game does, by calling its methods by name, and plays the
 * user by resolving the screens that open. Calls return at once with whether they were accepted;
 * what the user did arrives later as messages, which the tests drain and compare. Screens wait in
 * a queue, and screen() shows the front one until resolveScreen() takes a valid choice. Time moves
 * only through update(), so toast lifetimes are tested without sleeping.
 */
#include "platform/host/departure.hpp"
#include "platform/host/simulated_host.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

const std::string activity = "com.game.common.VexelMainActivity";

// Draining empties the queue, so each call returns only what was sent since the one before. A test
// that wants to see one step's messages must therefore drain before it takes the next step.
std::vector<std::string> operations(SimulatedHost& host) {
    std::vector<std::string> out;
    for (const HostMessage& m : host.messages().drain()) {
        EXPECT_EQ(m.target, "ADManager");
        out.push_back(m.operation);
    }
    return out;
}

using Ops = std::vector<std::string>;

class SimulatedHostTest : public ::testing::Test {
  protected:
    HostResult call(const std::string& method, std::vector<HostArg> args = {}) {
        return host_.callStatic(activity, method, args);
    }
    // Needs a screen to be up: value() throws on an empty optional, which fails the test.
    SimScreenKind front() const { return host_.screen().value().kind; }

    SimulatedHost host_;
};

TEST_F(SimulatedHostTest, RewardedVideoWatchedToTheEnd) {
    ASSERT_TRUE(call("showVideo").ok);
    // The video starts inside the call, so its first message is ready before the user has chosen
    // anything.
    EXPECT_EQ(operations(host_), Ops{"onVideoShow"});
    ASSERT_TRUE(host_.screen());
    EXPECT_EQ(front(), SimScreenKind::RewardedVideo);
    EXPECT_EQ(host_.screen()->choices.size(), 2u);
    EXPECT_TRUE(host_.resolveScreen(sim_choice::watchToEnd));
    EXPECT_EQ(operations(host_), Ops{"onVideoComplete"});
    EXPECT_FALSE(host_.screen());
}

TEST_F(SimulatedHostTest, RewardedVideoClosedEarly) {
    call("showVideo");
    EXPECT_TRUE(host_.resolveScreen(sim_choice::closeEarly));
    // Nothing was drained after the start, so one list shows both messages and their order.
    EXPECT_EQ(operations(host_), (Ops{"onVideoShow", "onVideoClose"}));
}

TEST(SimulatedHost, RewardedVideoWithoutAdsFailsAtOnce) {
    SimulatedHost host({.videosAvailable = false});
    // The call is still accepted when there is no video; the failure is reported only through the
    // message.
    EXPECT_TRUE(host.callStatic(activity, "showVideo", {}).ok);
    EXPECT_EQ(operations(host), Ops{"onVideoFailed"});
    EXPECT_FALSE(host.screen());
}

TEST_F(SimulatedHostTest, AVideoBehindAnInterstitialStartsWhenItCloses) {
    call("showInsert");
    call("showVideo");
    EXPECT_TRUE(operations(host_).empty()); // not playing yet
    EXPECT_EQ(front(), SimScreenKind::Interstitial);
    // A refused choice leaves the screen where it is, which is why the next line can still close
    // it.
    EXPECT_FALSE(host_.resolveScreen(1)); // an interstitial only closes
    EXPECT_TRUE(host_.resolveScreen(sim_choice::close));
    EXPECT_EQ(operations(host_), Ops{"onVideoShow"});
    EXPECT_EQ(front(), SimScreenKind::RewardedVideo);
}

TEST_F(SimulatedHostTest, ScreensAnswerOnlyForTheChoicesThatMeanIt) {
    struct Case {
        const char* method;
        std::vector<HostArg> args;
        SimScreenKind kind;
        int choice;
        Ops answers;
    };
    const Case cases[] = {
        {"enterKemraGameCenter",
         {},
         SimScreenKind::GameCentre,
         sim_choice::enter,
         {"enterKemraGameCenterSucccess"}},
        {"enterKemraGameCenter", {}, SimScreenKind::GameCentre, sim_choice::cancel, {}},
        {"exitGame", {}, SimScreenKind::ExitConfirm, sim_choice::leave, {"vexelExitGame"}},
        {"exitGame", {}, SimScreenKind::ExitConfirm, sim_choice::stay, {}},
        {"yszc", {}, SimScreenKind::PrivacyPolicy, sim_choice::close, {}},
        {"more", {}, SimScreenKind::MoreGames, sim_choice::close, {}},
        {"FullScreenVideo", {}, SimScreenKind::FullScreenVideo, sim_choice::close, {}},
        {"showInsertSzie", {48}, SimScreenKind::Interstitial, sim_choice::close, {}},
        {"slts", {8, std::string("for ages 8 and up")}, SimScreenKind::AgeNotice, sim_choice::close, {}},
    };
    // All cases share one host, so each must end with no screen and no message left over for the
    // next. Opening a screen sends nothing here; only the choice may, and an empty answers list
    // means that choice stays silent.
    for (const Case& c : cases) {
        ASSERT_TRUE(call(c.method, c.args).ok) << c.method;
        ASSERT_TRUE(host_.screen()) << c.method;
        EXPECT_EQ(front(), c.kind) << c.method;
        EXPECT_TRUE(operations(host_).empty()) << c.method;
        EXPECT_TRUE(host_.resolveScreen(c.choice)) << c.method;
        EXPECT_EQ(operations(host_), c.answers) << c.method << " choice " << c.choice;
        EXPECT_FALSE(host_.screen()) << c.method;
    }
    // With no screen up there is nothing to resolve, whatever the choice.
    EXPECT_FALSE(host_.resolveScreen(0));
}

// The order book asks for an interstitial when it starts and again a second
// later: the player must close one, not two.
TEST_F(SimulatedHostTest, OneInterstitialAtATimeTheSecondIsNotShownAndNotAnswered) {
    struct Case {
        std::vector<std::string> before; // screens already up, in order
        const char* second;
        std::vector<HostArg> args;
    };
    const Case cases[] = {
        {{"showInsert"}, "showInsert", {}},
        {{"showInsert"}, "showInsertSzie", {48}},
        {{"showInsertSzie"}, "showInsert", {}},
        {{"yszc", "showInsert"}, "showInsert", {}}, // one waiting counts too
    };
    for (const Case& c : cases) {
        SimulatedHost host;
        for (const std::string& m : c.before) {
            std::vector<HostArg> args;
            if (m == "showInsertSzie") args = {48};
            ASSERT_TRUE(host.callStatic(activity, m, args).ok) << m;
        }
        // A second passes between the requests, so the refusal can't depend on both arriving in
        // the same update.
        host.update(1.0f);
        // The dropped request still reports success and sends nothing, so the caller can't tell it
        // from one that was shown.
        EXPECT_TRUE(host.callStatic(activity, c.second, c.args).ok) << c.second;
        EXPECT_TRUE(operations(host).empty()) << c.second;
        int interstitials = 0;
        // Closing screens until none is left also finds those waiting behind the front. In the
        // last case the privacy policy closes first, then one interstitial, so the count is 1. The
        // assertion ends the test if a close is refused, since the loop would otherwise never
        // finish.
        while (host.screen()) {
            if (host.screen()->kind == SimScreenKind::Interstitial) ++interstitials;
            ASSERT_TRUE(host.resolveScreen(sim_choice::close));
        }
        EXPECT_EQ(interstitials, 1) << c.before.back() << " then " << c.second;
    }

    // Once it is closed, the next one shows.
    call("showInsert");
    host_.resolveScreen(sim_choice::close);
    call("showInsert");
    ASSERT_TRUE(host_.screen());
    EXPECT_EQ(front(), SimScreenKind::Interstitial);
}

TEST_F(SimulatedHostTest, ScreensCarryWhatTheCallAskedFor) {
    call("showInsertSzie", {48});
    EXPECT_EQ(host_.screen()->closeButtonSize, 48);
    // The interstitial must go first, or the age notice would wait behind it and the checks below
    // would read the wrong screen.
    host_.resolveScreen(0);
    call("slts", {12, std::string("notice text")});
    EXPECT_NE(host_.screen()->text.find("notice text"), std::string::npos);
    // The notice text has no digits, so 12 can only come from the first argument.
    EXPECT_NE(host_.screen()->text.find("12"), std::string::npos);
}

TEST_F(SimulatedHostTest, ExitFlowShowsTheInterstitialFirst) {
    // The game asks for an interstitial and then hands over the exit.
    call("showInsert");
    call("exitGame");
    EXPECT_EQ(front(), SimScreenKind::Interstitial);
    host_.resolveScreen(sim_choice::close);
    EXPECT_EQ(front(), SimScreenKind::ExitConfirm);
    host_.resolveScreen(sim_choice::leave);
    // Closing the interstitial sends nothing, so a single drain at the end holds only the exit
    // message.
    EXPECT_EQ(operations(host_), Ops{"vexelExitGame"});
}

TEST(SimulatedHost, AdLevelAndLanguageFollowTheConfiguration) {
    // Level 0 is a real answer and must come back as a value, not be mistaken for a missing one.
    for (int level : {0, 1, 2, 3}) {
        SimulatedHost host({.adLevel = level});
        EXPECT_EQ(host.callActivity("getGGtype", {}).asInt(), level);
    }
    // Without a configured level the call fails and gives a reason, so the game can tell this from
    // level 0.
    SimulatedHost none({.adLevel = std::nullopt});
    const HostResult r = none.callActivity("getGGtype", {});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());

    SimulatedHost cn({.region = HostRegion::CN});
    SimulatedHost en({.region = HostRegion::EN});
    EXPECT_EQ(cn.callActivity("getLanguageType", {}).asInt(), 1);
    EXPECT_EQ(en.callActivity("getLanguageType", {}).asInt(), 0);
    en.callStatic(activity, "showVideo", {});
    EXPECT_EQ(en.screen()->choices, (std::vector<std::string>{"Watch to the end", "Close early"}));
}

// Goes through an unknown name, the wrong entry point, a foreign class, too few or too many
// arguments and a wrong argument type. Each must fail, and the checks at the end show that no
// refused call left a screen, toast or icon behind.
TEST_F(SimulatedHostTest, RefusesWhatARealHostWouldNot) {
    EXPECT_FALSE(call("noSuchMethod").ok);
    EXPECT_FALSE(host_.callActivity("showBanner", {}).ok); // static, not on the activity
    EXPECT_FALSE(host_.callStatic("com.other.Activity", "showBanner", {}).ok);
    EXPECT_FALSE(call("showNative", {1, 2}).ok);
    // An argument of text is not converted, although asInt() on a result would read the same text
    // as 3.
    EXPECT_FALSE(call("showNative", {1, 2, std::string("3")}).ok);
    EXPECT_FALSE(call("androidToast").ok);
    EXPECT_FALSE(call("showBanner", {1}).ok);
    EXPECT_FALSE(host_.callActivity("getGGtype", {1}).ok);
    EXPECT_FALSE(host_.getStaticField(activity, "anything").ok);
    EXPECT_FALSE(host_.screen());
    EXPECT_TRUE(host_.toasts().empty());
    EXPECT_FALSE(host_.nativeIcon().visible);
}

TEST_F(SimulatedHostTest, ToastsAgeOutAndTheOldestMakesRoom) {
    call("androidToast", {std::string("first")});
    // A toast lives 2 seconds. The first has aged 1.5 + 0.6 = 2.1 by the next check and is gone;
    // the second has aged 0.6 and has 1.4 left, so the last 1.5 removes it too.
    host_.update(1.5f);
    call("androidToast", {std::string("second")});
    ASSERT_EQ(host_.toasts().size(), 2u);
    host_.update(0.6f);
    ASSERT_EQ(host_.toasts().size(), 1u);
    EXPECT_EQ(host_.toasts()[0].text, "second");
    EXPECT_NEAR(host_.toasts()[0].remaining, 1.4f, 1e-4f);
    host_.update(1.5f);
    EXPECT_TRUE(host_.toasts().empty());

    // There is room for four, so six in a row push out 0 and 1 and keep 2 to 5, oldest first.
    for (int i = 0; i < 6; ++i)
        call("androidToast", {std::to_string(i)});
    ASSERT_EQ(host_.toasts().size(), 4u);
    EXPECT_EQ(host_.toasts().front().text, "2");
    EXPECT_EQ(host_.toasts().back().text, "5");
}

TEST_F(SimulatedHostTest, BannerIconNativeImageAndEvents) {
    EXPECT_FALSE(host_.bannerVisible());
    call("showBanner");
    call("showBanner");
    EXPECT_TRUE(host_.bannerVisible());
    // Every request is counted, even when the banner is already showing.
    EXPECT_EQ(host_.bannerRequests(), 2);

    call("showNative", {100, 200, 96});
    EXPECT_TRUE(host_.nativeIcon().visible);
    EXPECT_EQ(host_.nativeIcon().x, 100);
    EXPECT_EQ(host_.nativeIcon().size, 96);
    call("hideNative");
    EXPECT_FALSE(host_.nativeIcon().visible);

    call("showNativeImage_self");
    // Kept in a variable because a second drain would come back empty.
    const std::vector<HostMessage> answer = host_.messages().drain();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].operation, "onRetrurnBtnStr");
    EXPECT_TRUE(answer[0].argument.has_value());
    call("nativeImageBtnClicked_self");
    EXPECT_EQ(host_.nativeImageClicks(), 1);

    call("onEvent", {std::string("level_start")});
    EXPECT_EQ(host_.events(), std::vector<std::string>{"level_start"});
}

TEST(SimulatedHost, WaitingScreensAreBounded) {
    // The limit includes the screen that is showing: of the five requests below, one is up, one
    // waits and three are dropped, so only two can be closed.
    SimulatedHost host({.maxScreens = 2});
    for (const char* screen : {"yszc", "more", "yszc", "more", "yszc"})
        host.callStatic(activity, screen, {});
    // A video that cannot be queued fails instead of never answering.
    host.callStatic(activity, "showVideo", {});
    EXPECT_EQ(operations(host), Ops{"onVideoFailed"});
    int closed = 0;
    // The cap of 10 keeps the loop finite if closing never stopped succeeding; the count would
    // then differ from 2 and fail.
    while (closed < 10 && host.resolveScreen(0))
        ++closed;
    EXPECT_EQ(closed, 2);
}

TEST_F(SimulatedHostTest, AskedForNoInterstitialsItShowsNoneUntilAskedAgain) {
    ASSERT_TRUE(call("setNoInterstitials", {1}).ok);
    EXPECT_TRUE(host_.interstitialsRefused());
    EXPECT_TRUE(call("showInsert").ok);
    EXPECT_TRUE(call("showInsertSzie", {40}).ok);
    // Refused interstitials are not saved for later either: nothing is up, and nothing is waiting.
    EXPECT_FALSE(host_.screen());
    call("more"); // its other screens still open
    EXPECT_EQ(front(), SimScreenKind::MoreGames);
    host_.resolveScreen(0);
    ASSERT_TRUE(call("setNoInterstitials", {0}).ok);
    call("showInsert");
    EXPECT_EQ(front(), SimScreenKind::Interstitial);
    // The switch needs its argument; a call without one is refused, not read as on or off.
    EXPECT_FALSE(call("setNoInterstitials", {}).ok);
}

// A leaving host method goes through the departure guard; others never do.
TEST_F(SimulatedHostTest, ALeavingMethodWaitsForTheDepartureGuard) {
    host_.setLeavingMethods({"more"});
    std::vector<Departure> held;
    // Returning true tells the host that the guard has taken the departure over. Moving it into
    // held keeps it alive after the guard returns, so that the test can let it go later.
    DepartureGuard previous = setDepartureGuard([&](Departure& d) {
        held.push_back(std::move(d));
        return true;
    });
    // The caller gets success straight away, even though the screen has not opened yet.
    EXPECT_TRUE(call("more").ok);
    EXPECT_TRUE(call("yszc").ok);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].what, "host more");
    EXPECT_EQ(front(), SimScreenKind::PrivacyPolicy); // not held
    host_.resolveScreen(0);
    EXPECT_FALSE(host_.screen());
    // Only now does the held method run and open its screen.
    held[0].go();
    EXPECT_EQ(front(), SimScreenKind::MoreGames);
    // The guard is set outside the fixture and captures the local held by reference, so the
    // earlier one goes back before held is destroyed.
    setDepartureGuard(std::move(previous));
}

} // namespace
} // namespace platform
