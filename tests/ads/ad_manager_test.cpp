// The manager's creation and first frame, the host methods it calls by
// name, and the host's other answers.
#include "ad_test_scene.hpp"

#include "ads/ad_classes.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/load_context.hpp"
#include "platform/host/simulated_host.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using platform::HostArg;
using platform::HostCall;
using Strings = std::vector<std::string>;
using Args = std::vector<HostArg>;

const std::string kActivity = "com.game.common.VexelMainActivity";

TEST(Creation, BecomesTheInstanceSurvivesLoadsAndStartsOnce) {
    AdScene s;
    EXPECT_EQ(ADManager::instance.get(), s.ads);
    EXPECT_TRUE(s.manager->survivesLoads);
    s.frames(1);
    // The awake line must be the very first one logged, ahead of anything the first frame adds.
    EXPECT_EQ(s.lines.front(), "===awake==");
    EXPECT_EQ(s.countLine("===Start=="), 1u);
}

TEST(Creation, ATwinRemovesItsOwnObject) {
    AdScene s;
    s.frames(1);
    ADManager& twin = s.addTwin();
    // Taken before the frame that removes the twin. The Ref can be tested after its object has
    // gone, which the plain reference to the twin could not.
    platform::Ref<platform::SceneObject> twinObject(&twin.object());
    s.frames(1);
    EXPECT_FALSE(twinObject);
    EXPECT_EQ(ADManager::instance.get(), s.ads);
    // The twin does awake, hence two lines, but it is removed before it gets to start, so the
    // start line stays at one.
    EXPECT_EQ(s.countLine("===awake=="), 2u);
    EXPECT_EQ(s.countLine("===Start=="), 1u);
    EXPECT_EQ(s.engine.find("ADManager"), s.manager);
}

TEST(Creation, StartPutsTheGameClockBackToNormalSpeed) {
    AdScene s;
    // The clock is stopped before the first frame, so the normal speed seen afterwards must come
    // from the manager's start.
    s.engine.time().setTimeScale(0);
    s.frames(1);
    EXPECT_EQ(s.engine.time().timeScale(), 1.0f);
}

TEST(Creation, RegionIsAuthoredByNameOrNumber) {
    // The lookup by name needs the classes registered first, and this test builds no AdScene.
    registerAdClasses();
    const platform::ClassInfo* info = platform::ClassRegistry::global().find("ADManager");
    ASSERT_TRUE(info);
    const platform::FieldInfo* field = info->field("Locale_area");
    ASSERT_TRUE(field);
    ADManager m;
    platform::LoadContext ctx(nullptr, "test");
    field->read(m, "CN", ctx);
    EXPECT_EQ(m.Locale_area, gnhw::CN);
    field->read(m, 2, ctx);
    EXPECT_EQ(m.Locale_area, gnhw::APP);
    // The value was read as the number 2 but is written back by name. Unknown names and numbers
    // outside the enumeration must throw rather than leave a wrong region behind.
    EXPECT_EQ(field->write(m), "APP");
    EXPECT_ANY_THROW(field->read(m, "FR", ctx));
    EXPECT_ANY_THROW(field->read(m, 5, ctx));
}

// One kind of build and whether its logo is active in the first frame and once the splash has run
// out.
struct LogoCase {
    const char* name;
    gnhw region;
    bool isApplication;
    bool shownAtFirstFrame;
    bool shownAfterSplash;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of its raw bytes.
void PrintTo(const LogoCase& c, std::ostream* os) {
    *os << c.name;
}

class Logo : public ::testing::TestWithParam<LogoCase> {};

TEST_P(Logo, SplashOnlyInDomesticBuilds) {
    const LogoCase c = GetParam();
    AdScene s({.region = c.region, .authored = [&](ADManager& m) { m.isApplication = c.isApplication; }});
    s.frames(1);
    EXPECT_EQ(s.ads->logoimg.get(), s.logo);
    EXPECT_EQ(s.logo->activeSelf(), c.shownAtFirstFrame);
    s.frames(9); // 2.25 s since the splash began
    EXPECT_EQ(s.logo->activeSelf(), c.shownAtFirstFrame);
    // A frame lasts 0.25 s, so this tenth one reaches 2.5 s. The splash must therefore end after
    // 2.25 s and no later than here; only the application build keeps its logo.
    s.frames(1);
    EXPECT_EQ(s.logo->activeSelf(), c.shownAfterSplash);
}

INSTANTIATE_TEST_SUITE_P(Builds, Logo,
                         ::testing::Values(LogoCase{"Domestic", gnhw::CN, false, true, false},
                                           LogoCase{"Export", gnhw::EN, false, false, false},
                                           LogoCase{"Application", gnhw::CN, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Creation, BannerPlaceholderSitsOnTheCanvasBottomEdge) {
    AdScene s;
    const platform::Vec3 before = s.banner->position();
    platform::SceneObject* canvas = s.manager->findChild("Canvas_AD");
    s.frames(1);
    // The height is checked in canvas space, where the placeholder's centre belongs at -880. The x
    // and z below are compared in world space, because moving the banner down must not change
    // them.
    const platform::Vec2 inCanvas = canvas->inverseTransformPoint(s.banner->position().xy());
    EXPECT_FLOAT_EQ(inCanvas.y, -960 + 80); // bottom edge plus half of its 160 height
    EXPECT_FLOAT_EQ(s.banner->position().x, before.x);
    EXPECT_FLOAT_EQ(s.banner->position().z, before.z);
    EXPECT_FLOAT_EQ(s.manager->find("Canvas_AD/ADTest/native")->position().y, 0); // the others stay put
}

// A request made on the manager, with the host method and arguments it must turn into.
struct HostMethodCase {
    const char* name;
    std::function<void(ADManager&)> request;
    const char* method;
    Args args;
};

void PrintTo(const HostMethodCase& c, std::ostream* os) {
    *os << c.name;
}

class HostMethod : public ::testing::TestWithParam<HostMethodCase> {};

// Every request reaches the host as a static method of the authored class,
// by its exact name and with its arguments.
TEST_P(HostMethod, IsCalledByNameOnTheActivityClass) {
    const HostMethodCase& c = GetParam();
    // The class name is replaced by one of the test's own, which shows that the calls follow the
    // manager's field and not a fixed name. Level 2 keeps ads on, so the ad requests are not
    // turned away.
    AdScene s({.hostLevel = 2, .authored = [](ADManager& m) { m.calssl = "org.example.Host"; }});
    s.frames(1);
    // The first frame already asks for a banner; without clearing the records that call could pass
    // for the one under test.
    s.clearRecords();
    c.request(*s.ads);
    ASSERT_FALSE(s.host->calls().empty());
    // Only the last call is compared, because a request may make others before it: exitGame asks
    // for an interstitial first.
    EXPECT_EQ(s.host->calls().back(), (HostCall{"org.example.Host", c.method, c.args, false}));
}

// The host is called by text, so the strings must match letter for letter. They differ from the
// C++ names in places: yizc calls "yszc", and showInsertCloseSize calls "showInsertSzie".
INSTANTIATE_TEST_SUITE_P(
    Requests, HostMethod,
    ::testing::Values(
        HostMethodCase{"Banner", [](ADManager& m) { m.showBanner(); }, "showBanner", {}},
        HostMethodCase{"Insert", [](ADManager& m) { m.showInsert(); }, "showInsert", {}},
        HostMethodCase{"InsertSize", [](ADManager& m) { m.showInsertCloseSize(64); }, "showInsertSzie", {64}},
        HostMethodCase{"FullScreen", [](ADManager& m) { m.showFullScreenVideo(); }, "FullScreenVideo", {}},
        HostMethodCase{"Video", [](ADManager& m) { m.showVideo(nullptr, 0); }, "showVideo", {}},
        HostMethodCase{"Native", [](ADManager& m) { m.showNative(10, 20, 30); }, "showNative", {10, 20, 30}},
        HostMethodCase{"HideNative", [](ADManager& m) { m.hideNative(); }, "hideNative", {}},
        HostMethodCase{
            "NativeImage", [](ADManager& m) { m.showNativeImage(nullptr); }, "showNativeImage_self", {}},
        HostMethodCase{"NativeImageClick",
                       [](ADManager& m) { m.nativeImageBtnClicked(); },
                       "nativeImageBtnClicked_self",
                       {}},
        HostMethodCase{
            "GameCentre", [](ADManager& m) { m.enterKemraGameCenter(nullptr); }, "enterKemraGameCenter", {}},
        HostMethodCase{
            "Event", [](ADManager& m) { m.onEvent("level_done"); }, "onEvent", {std::string("level_done")}},
        HostMethodCase{"Privacy", [](ADManager& m) { m.yizc(); }, "yszc", {}},
        HostMethodCase{"More", [](ADManager& m) { m.more(); }, "more", {}},
        HostMethodCase{
            "AgeNotice", [](ADManager& m) { m.showslts(8, "8+"); }, "slts", {8, std::string("8+")}},
        HostMethodCase{"Exit", [](ADManager& m) { m.exitGame(); }, "exitGame", {}},
        HostMethodCase{
            "Toast", [](ADManager& m) { m.androidToast("hi"); }, "androidToast", {std::string("hi")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the requests that show an ad, these two are not held back at level 0.
TEST(HostMethod, HideAndClickGoThroughWithAdsOff) {
    AdScene s({.hostLevel = std::nullopt});
    s.frames(1);
    s.ads->hideNative();
    s.ads->nativeImageBtnClicked();
    EXPECT_EQ(s.calls("hideNative"), 1u);
    EXPECT_EQ(s.calls("nativeImageBtnClicked_self"), 1u);
}

TEST(HostMethod, EventIsAlsoLogged) {
    AdScene s;
    s.ads->onEvent("pizza_baked");
    // No frame has run here, so the line must be written by onEvent itself and not by a later
    // update.
    EXPECT_TRUE(s.hasLine("pizza_baked"));
}

TEST(NativeImage, AnswerGoesToTheReceiver) {
    AdScene s;
    s.frames(1);
    std::optional<std::string> got;
    s.ads->showNativeImage([&](const std::optional<std::string>& d) { got = d; });
    // The whole text is handed on unparsed, and the receiver must have it by the end of the next
    // frame.
    s.host->send("onRetrurnBtnStr", std::string("clickBnText,Go;img,a.png"));
    s.frames(1);
    EXPECT_EQ(got, "clickBnText,Go;img,a.png");
}

TEST(NativeImage, AdsOffAnswersNoneAtOnce) {
    AdScene s({.hostLevel = std::nullopt});
    s.frames(1);
    bool called = false;
    // Starts with a text so that an answer of none can be told apart from a receiver that was
    // never run.
    std::optional<std::string> got = "unset";
    s.ads->showNativeImage([&](const std::optional<std::string>& d) {
        called = true;
        got = d;
    });
    // No frame runs between the request and this check, so the answer must come from inside the
    // call itself.
    EXPECT_TRUE(called);
    EXPECT_FALSE(got);
    EXPECT_EQ(s.calls("showNativeImage_self"), 0u);
    EXPECT_TRUE(s.hasLine("==ggtype == 0=="));
}

TEST(HostAnswers, GameCentreSuccessAndExitRunTheirActions) {
    AdScene s;
    s.frames(1);
    Strings ran;
    s.ads->enterKemraGameCenter([&] { ran.push_back("centre"); });
    s.ads->reigstExitCb([&] { ran.push_back("exit"); });
    // Asking to exit does not run the exit action; the host's "vexelExitGame" answer does. The
    // expected order below is that of the two answers.
    s.ads->exitGame();
    EXPECT_EQ(s.calls("showInsert"), 1u); // an interstitial before the exit flow
    s.host->send("enterKemraGameCenterSucccess");
    s.host->send("vexelExitGame");
    s.frames(1);
    EXPECT_EQ(ran, (Strings{"centre", "exit"}));
    EXPECT_TRUE(s.hasLine("==vexelExitGame=="));
}

TEST(HostAnswers, UnsetReceiversAreIgnored) {
    AdScene s;
    s.frames(1);
    for (const char* answer : {"onVideoShow", "onVideoComplete", "onVideoClose", "onVideoFailed",
                               "enterKemraGameCenterSucccess", "vexelExitGame"})
        s.host->send(answer);
    s.host->send("onRetrurnBtnStr", std::string("x"));
    s.frames(1);
    // Seven answers leave four toasts: a missing receiver is skipped without silencing the
    // manager's own messages.
    EXPECT_EQ(s.toasts().size(), 4u);
}

// `print ADManager` shows which receivers are set, as the runner reads them.
TEST(HostAnswers, SetReceiversShowInThePrintedState) {
    AdScene s;
    s.frames(1);
    const platform::ClassInfo* info = platform::ClassRegistry::global().of(*s.ads);
    ASSERT_TRUE(info);
    const Strings receivers{"action", "falsecb", "adcallback", "snircb", "evgcsuccb", "exitcb"};
    // Collects the names in the order of the list above, so the expected lists have to keep that
    // order too. A receiver counts as set when its field is written as true.
    auto shown = [&] {
        Strings set;
        for (const std::string& name : receivers) {
            const platform::FieldInfo* f = info->field(name);
            // ADD_FAILURE lets the loop go on to the remaining names. The ASSERT macros return
            // without a value and so cannot be used in a lambda that returns one.
            if (!f)
                ADD_FAILURE() << name << " is not shown";
            else if (f->write(*s.ads) == true)
                set.push_back(name);
        }
        return set;
    };
    EXPECT_EQ(shown(), Strings{});
    s.ads->showVideo([] {}, [] {});
    s.ads->showNativeImage([](const std::optional<std::string>&) {});
    s.ads->enterKemraGameCenter([] {});
    s.ads->reigstExitCb([] {});
    // Everything but "adcallback" is set, since none of the four requests above fills that one.
    EXPECT_EQ(shown(), (Strings{"action", "falsecb", "snircb", "evgcsuccb", "exitcb"}));
}

TEST(TimedActions, RunOnceAfterRealTimeAndAreNotAddedTwice) {
    AdScene s;
    s.frames(1);
    // With the game clock stopped, the action can only come due by real time: a wait of 1 s is
    // four frames of 0.25 s.
    s.engine.time().setTimeScale(0);
    int runs = 0;
    AdAction tick = [&] { ++runs; };
    s.ads->setTimeOut(tick, 1);
    // The repeat must not shorten the wait either. Had 0.25 replaced 1, the action would have run
    // within the three frames below.
    s.ads->setTimeOut(tick, 0.25f); // already waiting: ignored
    s.frames(3);
    EXPECT_EQ(runs, 0);
    s.frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(s.ads->times.empty());
    s.frames(8);
    EXPECT_EQ(runs, 1);
    s.ads->setTimeOut(tick, 0.25f); // gone from the table, so it may wait again
    s.frames(1);
    EXPECT_EQ(runs, 2);
}

TEST(TimedActions, OneAddedWhileTheyRunCountsFromTheNextFrame) {
    AdScene s;
    s.frames(1);
    Strings ran;
    AdAction second = [&] { ran.push_back("second"); };
    AdAction first = [&] {
        // Adding from inside a running action changes the table while due actions are being
        // handled. The new one must wait for the next frame, even though its delay is only one
        // frame long.
        ran.push_back("first");
        s.ads->setTimeOut(second, 0.25f);
    };
    s.ads->setTimeOut(first, 0.25f);
    s.frames(1);
    EXPECT_EQ(ran, Strings{"first"});
    s.frames(1);
    EXPECT_EQ(ran, (Strings{"first", "second"}));
}

// The game against the stand-in host of the window program: the method
// names must be ones it answers, and the answers it sends must be
// operations the manager describes.
TEST(SimulatedHost, WatchingToTheEndGrantsClosingEarlyDoesNot) {
    // The test keeps its own share of the host, so it can play the user's part and read the toasts
    // while the manager uses it as its bridge.
    auto sim = std::make_shared<platform::SimulatedHost>();
    AdScene s({.bridge = sim});
    s.frames(1);
    EXPECT_EQ(s.ads->ggtype, 3);
    EXPECT_TRUE(sim->bannerVisible());
    Strings ran;
    s.ads->showVideo([&] { ran.push_back("action"); }, [&] { ran.push_back("falsecb"); });
    s.frames(1); // onVideoShow
    ASSERT_TRUE(sim->resolveScreen(platform::sim_choice::watchToEnd));
    s.frames(1);
    s.ads->showVideo([&] { ran.push_back("action"); }, [&] { ran.push_back("falsecb"); });
    s.frames(1);
    ASSERT_TRUE(sim->resolveScreen(platform::sim_choice::closeEarly));
    s.frames(1);
    // Both receivers are passed each time and exactly one runs per video: the first after watching
    // to the end, the second after closing early.
    EXPECT_EQ(ran, (Strings{"action", "falsecb"}));
    // Two toasts per video, so entries 1 and 3 are the closing ones. They say that the reward was
    // earned, and that it is not given without watching the whole video.
    ASSERT_EQ(sim->toasts().size(), 4u);
    EXPECT_EQ(sim->toasts()[1].text, "成功获得奖励");
    EXPECT_EQ(sim->toasts()[3].text, "未观看完整视频无法获得奖励");
}

TEST(SimulatedHost, NoAdLevelGivesTheAdsOffFallback) {
    // Without an ad level the simulated host leads the manager to level 0, so neither the start's
    // banner nor the interstitial below may appear.
    auto sim =
        std::make_shared<platform::SimulatedHost>(platform::SimulatedHostOptions{.adLevel = std::nullopt});
    AdScene s({.bridge = sim});
    s.frames(1);
    EXPECT_EQ(s.ads->ggtype, 0);
    EXPECT_FALSE(sim->bannerVisible());
    s.ads->showInsert();
    EXPECT_FALSE(sim->screen());
}

} // namespace
} // namespace game::testing
