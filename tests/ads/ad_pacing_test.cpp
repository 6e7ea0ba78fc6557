// How often the manager lets ads through: the level from the host, the
// interval between interstitials, the delayed requests, the banner and the
// export build's timed interstitials.
#include "ad_test_scene.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The level the host answers with, the level the manager settles on, and the resulting interval in
// seconds.
struct LevelCase {
    gnhw region;
    int hostLevel;
    int ggtype;
    int interval;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "region " << static_cast<int>(c.region) << ", host level " << c.hostLevel;
}

class AdLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AdLevel, SetsTheShortestTimeBetweenInterstitials) {
    const LevelCase c = GetParam();
    AdScene s({.hostLevel = c.hostLevel, .region = c.region});
    // The level is known before any frame has run, whereas the interval is checked only after the
    // first one.
    EXPECT_EQ(s.ads->ggtype, c.ggtype);
    EXPECT_EQ(s.ads->isGuoNei, c.region != gnhw::EN);
    EXPECT_TRUE(s.hasLine("==ggtype==" + std::to_string(c.ggtype)));
    // The host is asked exactly once, on the activity object. This holds for export builds too,
    // although they do not use the number they get.
    ASSERT_EQ(s.host->callsTo("getGGtype").size(), 1u);
    EXPECT_TRUE(s.host->callsTo("getGGtype")[0].onActivity);
    s.frames(1);
    EXPECT_EQ(s.ads->insertTimeLimit, c.interval);
}

// Levels 1, 2 and 3 give 60, 30 and 1 seconds. Levels 0 and 4 both give 0, for opposite reasons:
// at 0 no ad goes out, at 4 there is no waiting time.
INSTANTIATE_TEST_SUITE_P(Levels, AdLevel,
                         ::testing::Values(LevelCase{gnhw::CN, 1, 1, 60}, LevelCase{gnhw::CN, 2, 2, 30},
                                           LevelCase{gnhw::CN, 3, 3, 1}, LevelCase{gnhw::APP, 2, 2, 30},
                                           LevelCase{gnhw::CN, 4, 4, 0}, LevelCase{gnhw::CN, 0, 0, 0},
                                           // An export build gets level 3 whatever the host says.
                                           LevelCase{gnhw::EN, 0, 3, 1}, LevelCase{gnhw::EN, 1, 3, 1}));

struct FallbackCase {
    const char* name;
    gnhw region;
    bool withHost;
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsOffFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(AdsOffFallback, NoAdOfAnyKindReachesTheHost) {
    const FallbackCase c = GetParam();
    AdScene s({.hostLevel = std::nullopt, .region = c.region, .withHost = c.withHost});
    // An export build also ends at 0 when its host fails; its fixed level 3 depends on the host
    // having answered.
    EXPECT_EQ(s.ads->ggtype, 0);
    EXPECT_EQ(s.ads->isGuoNei, c.region != gnhw::EN);
    // Searching from position 0 and comparing with 0 tests for a prefix. The level line must be
    // absent; the start's "==ggtype=0=" has a single equals sign before the number and does not
    // match.
    for (const std::string& l : s.lines)
        EXPECT_NE(l.rfind("==ggtype==", 0), 0u) << l;

    s.frames(1);
    EXPECT_EQ(s.ads->insertTimeLimit, 0);
    EXPECT_TRUE(s.hasLine("==ggtype=0=")); // the start's banner
    s.ads->showInsert();
    s.ads->showInsertCloseSize(40);
    s.ads->showNative(1, 2, 3);
    s.ads->showFullScreenVideo();
    s.ads->insertdelay = 0.5f;
    // 280 frames of 0.25 s make 70 s, which also lets the half-second delayed request run out.
    s.frames(4 * 70); // past the banner period and an export build's 60 s
    EXPECT_GE(s.countLine("==ggtype == 0=="), 3u);
    for (const char* m : {"showBanner", "showInsert", "showInsertSzie", "showNative", "FullScreenVideo"})
        EXPECT_EQ(s.calls(m), 0u) << m;
}

INSTANTIATE_TEST_SUITE_P(Fallback, AdsOffFallback,
                         ::testing::Values(FallbackCase{"DomesticHostFails", gnhw::CN, true},
                                           FallbackCase{"ExportHostFails", gnhw::EN, true},
                                           FallbackCase{"NoHostAtAll", gnhw::CN, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InsertInterval, ASecondRequestTenSecondsLaterIsRefusedWithTheTimeLeft) {
    AdScene s({.hostLevel = 1});
    s.frames(1);
    s.ads->showInsert();
    EXPECT_EQ(s.calls("showInsert"), 1u);
    EXPECT_TRUE(s.hasLine("==showInsert=="));
    // 40 frames are 10 s, which leaves 50 of level 1's 60 seconds for the refusal line to report.
    s.frames(40);
    s.ads->showInsert();
    EXPECT_EQ(s.calls("showInsert"), 1u);
    EXPECT_TRUE(s.hasLine("==插屏间隔未到==50"));
}

TEST(InsertInterval, CloseSizeRequestSharesTheInterval) {
    AdScene s({.hostLevel = 2});
    s.frames(1);
    s.ads->showInsertCloseSize(48);
    // Comes at once after the sized request, well inside level 2's 30 seconds, so it is refused
    // although it is a different method.
    s.ads->showInsert();
    ASSERT_EQ(s.calls("showInsertSzie"), 1u);
    EXPECT_EQ(s.host->callsTo("showInsertSzie")[0].args, std::vector<platform::HostArg>{48});
    EXPECT_EQ(s.calls("showInsert"), 0u);
}

class IntervalClock : public ::testing::TestWithParam<float> {};

// The interval runs on real time: slowing or stopping the game does not
// stretch it.
TEST_P(IntervalClock, EndsAfterSixtyRealSecondsWhateverTheTimeScale) {
    AdScene s({.hostLevel = 1});
    s.frames(1);
    s.engine.time().setTimeScale(GetParam());
    s.ads->showInsert();
    // 239 frames are 59.75 s, a quarter of a second short.
    s.frames(239);
    s.ads->showInsert();
    EXPECT_EQ(s.calls("showInsert"), 1u);
    EXPECT_TRUE(s.hasLine("==插屏间隔未到==0.25"));
    // The 240th frame completes the 60 s. The request refused just before must not have restarted
    // the interval, or this one would be refused as well.
    s.frames(1);
    s.ads->showInsert();
    EXPECT_EQ(s.calls("showInsert"), 2u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, IntervalClock, ::testing::Values(1.0f, 0.5f, 0.0f));

struct DelayCase {
    const char* name;
    // A pointer to member picks which of the manager's delay fields the case sets, so one test
    // body serves them all.
    float ADManager::*delay;
    float timeScale;
    int framesToRunOut; // 0: never runs out
    bool asksForAd;
};

void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.name;
}

class DelayedRequest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedRequest, RunsOutOnItsOwnClock) {
    const DelayCase c = GetParam();
    // With an interval, a delayed request could be refused and look as if it had never run out.
    AdScene s({.hostLevel = 4}); // a level without an interval
    s.frames(1);
    s.engine.time().setTimeScale(c.timeScale);
    s.clearRecords();
    (*s.ads).*c.delay = 1;
    // A delay that must never run out is watched for 40 frames, or 10 s. The others are checked
    // one frame before they are due and again on the frame itself.
    const int limit = c.framesToRunOut ? c.framesToRunOut : 40;
    s.frames(limit - 1);
    EXPECT_EQ(s.countLine("==================="), 0u);
    s.frames(1);
    if (c.framesToRunOut == 0) {
        EXPECT_EQ(s.countLine("==================="), 0u);
        EXPECT_EQ(s.calls("showInsert"), 0u);
        return;
    }
    EXPECT_EQ(s.countLine("==================="), 1u);
    EXPECT_EQ(s.calls("showInsert"), c.asksForAd ? 1u : 0u);
    EXPECT_EQ(s.hasLine("==showInsert=="), c.asksForAd);
    if (c.asksForAd) { // the request first, then the line
        // The lists must be equal, so no other line may slip in. Eight frames at most have passed,
        // far too few for a banner refresh to add one.
        EXPECT_EQ(s.lines, (std::vector<std::string>{"==showInsert==", "==================="}));
    }
    s.frames(20);
    EXPECT_EQ(s.countLine("==================="), 1u); // once per setting
}

// A real delay of 1 s takes four frames at any time scale. A scaled one loses 0.125 s per frame at
// half speed, so it takes eight, and it stands still when the game is stopped.
INSTANTIATE_TEST_SUITE_P(
    Delays, DelayedRequest,
    ::testing::Values(DelayCase{"RealHalfSpeed", &ADManager::insertdelay, 0.5f, 4, true},
                      DelayCase{"RealStopped", &ADManager::insertdelay, 0.0f, 4, true},
                      DelayCase{"ScaledHalfSpeed", &ADManager::insertdelay1, 0.5f, 8, true},
                      DelayCase{"ScaledStopped", &ADManager::insertdelay1, 0.0f, 0, true},
                      DelayCase{"LogOnlyReal", &ADManager::insertdelay3, 0.5f, 4, false},
                      DelayCase{"LogOnlyScaled", &ADManager::insertdelay4, 0.5f, 8, false},
                      DelayCase{"LogOnlyScaledStopped", &ADManager::insertdelay4, 0.0f, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Banner, AskedForAtStartThenEveryFifteenRealSeconds) {
    AdScene s({.hostLevel = 1});
    s.frames(1);
    EXPECT_EQ(s.calls("showBanner"), 1u);
    EXPECT_TRUE(s.hasLine("==showBanner=="));
    s.engine.time().setTimeScale(0); // a paused game still refreshes its banner
    s.frames(58);                    // 14.75 s since the first frame
    EXPECT_EQ(s.calls("showBanner"), 1u);
    // Counting the very first frame, this is the 60th, which makes 15 s. The next refresh follows
    // 60 frames later.
    s.frames(1);
    EXPECT_EQ(s.calls("showBanner"), 2u);
    s.frames(60);
    EXPECT_EQ(s.calls("showBanner"), 3u);
}

// The last two fields are running totals of interstitials after 60 and 120 seconds, not the number
// in each minute.
struct TimedCase {
    const char* name;
    gnhw region;
    bool hasInsertSeconds;
    std::size_t after60, after120;
};

void PrintTo(const TimedCase& c, std::ostream* os) {
    *os << c.name;
}

class TimedInterstitial : public ::testing::TestWithParam<TimedCase> {};

TEST_P(TimedInterstitial, EverySixtySecondsOnlyInExportBuilds) {
    const TimedCase c = GetParam();
    AdScene s({.hostLevel = 1, .region = c.region, .authored = [&](ADManager& m) {
                   m.hasInsert_Seconds = c.hasInsertSeconds;
               }});
    // Counted from the scene's creation, with no separate first frame, so the next frame is the
    // 240th and ends the first minute.
    s.frames(239); // 59.75 s
    EXPECT_EQ(s.calls("showInsert"), 0u);
    s.frames(1);
    EXPECT_EQ(s.calls("showInsert"), c.after60);
    s.frames(240);
    EXPECT_EQ(s.calls("showInsert"), c.after120);
}

INSTANTIATE_TEST_SUITE_P(Builds, TimedInterstitial,
                         ::testing::Values(TimedCase{"Export", gnhw::EN, true, 1, 2},
                                           TimedCase{"ExportSwitchedOff", gnhw::EN, false, 0, 0},
                                           TimedCase{"Domestic", gnhw::CN, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// In an export build (level 3) interstitials are at least a second apart,
// also when the timed one meets a scene's request.
TEST(TimedInterstitial, ExportRequestsStayASecondApart) {
    AdScene s({.region = gnhw::EN});
    s.frames(239);
    s.ads->showInsert();
    EXPECT_EQ(s.calls("showInsert"), 1u);
    // The scene's request at 59.75 s used up the interval, so the timed one is refused with 0.75 s
    // left.
    s.frames(1); // the timed one is due now, 0.25 s later
    EXPECT_EQ(s.calls("showInsert"), 1u);
    EXPECT_TRUE(s.hasLine("==插屏间隔未到==0.75"));
    // Three more frames complete the second since the accepted request. The refused timed one must
    // not have moved that point.
    s.frames(3);
    s.ads->showInsert();
    EXPECT_EQ(s.calls("showInsert"), 2u);
}

} // namespace
} // namespace game::testing
