// A rewarded video's outcome goes back to whoever asked for it, and the
// player is told the outcome in the build's language.
#include "ad_test_scene.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

// A requester implementing the interface, living in the scene.
struct Offer : platform::Behaviour, ADCallback {
    // One entry per callback, the outcome word followed by the index, so a test can check order,
    // repeats and index in one comparison.
    Strings heard;
    void onVideoComplete(std::int32_t i) override { heard.push_back("complete " + std::to_string(i)); }
    void onVideoFailed(std::int32_t i) override { heard.push_back("failed " + std::to_string(i)); }
    void onVideoClose(std::int32_t i) override { heard.push_back("close " + std::to_string(i)); }
    void onVideoShow(std::int32_t i) override { heard.push_back("show " + std::to_string(i)); }
};

// One host answer and everything expected to follow from it, for both kinds of requester and both
// languages.
struct Outcome {
    const char* answer;
    const char* ran;   // which of the two actions ran, or ""
    const char* heard; // what the interface receiver heard besides "show"
    const char* toastCn;
    const char* toastEn;
};

// Closing early and having no ad run the same failure action; only the toast and the interface
// callback tell them apart.
const Outcome kOutcomes[] = {
    {"onVideoComplete", "action", "complete", "成功获得奖励", "Reward for success"},
    {"onVideoClose", "falsecb", "close", "未观看完整视频无法获得奖励",
     "No reward for not watching full video"},
    {"onVideoFailed", "falsecb", "failed", "暂时无广告", "No advertising for the time being"},
};

const char* const kShowCn = "观看完整视频可获得奖励";
const char* const kShowEn = "Watch the full video for a reward";

struct VideoCase {
    Outcome outcome;
    gnhw region;
};

void PrintTo(const VideoCase& c, std::ostream* os) {
    *os << c.outcome.answer << (c.region == gnhw::EN ? " export" : " domestic");
}

// Pairs each outcome with both regions, giving 3 x 2 = 6 cases.
std::vector<VideoCase> videoCases() {
    std::vector<VideoCase> out;
    for (const Outcome& o : kOutcomes)
        for (gnhw r : {gnhw::CN, gnhw::EN})
            out.push_back({o, r});
    return out;
}

// GoogleTest accepts only letters, digits and underscores in a case name, so this can't reuse the
// printed form with its space. A closed video in the EN region becomes "onVideoCloseExport".
std::string caseName(const ::testing::TestParamInfo<VideoCase>& info) {
    return std::string(info.param.outcome.answer) + (info.param.region == gnhw::EN ? "Export" : "Domestic");
}

class VideoOutcome : public ::testing::TestWithParam<VideoCase> {
protected:
    // Picks the text by the region of the running case, so it can be called only from within a
    // parameterized test.
    const char* toastFor(const Outcome& o) const {
        return GetParam().region == gnhw::EN ? o.toastEn : o.toastCn;
    }
    const char* showToast() const { return GetParam().region == gnhw::EN ? kShowEn : kShowCn; }
};

TEST_P(VideoOutcome, ActionsGetTheOutcome) {
    const VideoCase c = GetParam();
    AdScene s({.region = c.region});
    s.frames(1);
    Strings ran;
    s.ads->showVideo([&] { ran.push_back("action"); }, [&] { ran.push_back("falsecb"); });
    EXPECT_EQ(s.calls("showVideo"), 1u);
    // Both answers are queued before a single frame and delivered in sending order, which is why
    // the toast for the start of the video comes before the one for the outcome.
    s.host->send("onVideoShow");
    s.host->send(c.outcome.answer);
    s.frames(1);
    // Comparing the whole list also proves that the other action did not run and that this one ran
    // once.
    EXPECT_EQ(ran, Strings{c.outcome.ran});
    EXPECT_EQ(s.toasts(), (Strings{showToast(), toastFor(c.outcome)}));
}

TEST_P(VideoOutcome, AnInterfaceReceiverHearsItsIndex) {
    const VideoCase c = GetParam();
    AdScene s({.region = c.region});
    Offer& offer = s.engine.addRoot(std::make_unique<platform::SceneObject>("Offer"))->add<Offer>();
    s.frames(1);
    // The manager keeps the index in ADIndex and hands it back with each callback, so one receiver
    // can tell its offers apart. The value 7 is arbitrary, but differs from a zero default.
    s.ads->showVideo(&offer, 7);
    EXPECT_TRUE(s.hasLine("==showVideo=="));
    EXPECT_EQ(s.ads->ADIndex, 7);
    s.host->send("onVideoShow");
    s.host->send(c.outcome.answer);
    s.frames(1);
    EXPECT_EQ(offer.heard, (Strings{"show 7", std::string(c.outcome.heard) + " 7"}));
    EXPECT_EQ(s.toasts(), (Strings{showToast(), toastFor(c.outcome)}));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, VideoOutcome, ::testing::ValuesIn(videoCases()), caseName);

class AdsOffVideo : public ::testing::TestWithParam<gnhw> {};

TEST_P(AdsOffVideo, CountsAsWatchedAtOnce) {
    // The host fails to answer getGGtype, which turns ads off.
    AdScene s({.hostLevel = std::nullopt, .region = GetParam()});
    s.frames(1);
    int granted = 0;
    s.ads->showVideo([&] { ++granted; }, [] { FAIL() << "no failure with ads off"; });
    // No frame is run after the request: the reward is granted inside showVideo itself. The host
    // gets no video request, and the single toast is the reward one, without the invitation to
    // watch.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(s.calls("showVideo"), 0u);
    EXPECT_EQ(s.toasts(), Strings{GetParam() == gnhw::EN ? "Reward for success" : "成功获得奖励"});
}

INSTANTIATE_TEST_SUITE_P(Regions, AdsOffVideo, ::testing::Values(gnhw::CN, gnhw::EN));

// The receivers stay until replaced: the interface request clears the
// earlier action but keeps its failure action.
TEST(VideoReceivers, InterfaceRequestClearsActionButKeepsFalsecb) {
    AdScene s;
    Offer& offer = s.engine.addRoot(std::make_unique<platform::SceneObject>("Offer"))->add<Offer>();
    s.frames(1);
    Strings ran;
    s.ads->showVideo([&] { ran.push_back("action"); }, [&] { ran.push_back("falsecb"); });
    // Replaces the receiver and drops the first request's action, so the completion below reaches
    // only the offer.
    s.ads->showVideo(&offer, 3);

    s.host->send("onVideoComplete");
    s.frames(1);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(offer.heard, Strings{"complete 3"});

    // No new request was made in between. A close is still passed on after a completion, and it
    // reaches both the kept falsecb and the offer.
    s.host->send("onVideoClose");
    s.frames(1);
    EXPECT_EQ(ran, Strings{"falsecb"});
    EXPECT_EQ(offer.heard, (Strings{"complete 3", "close 3"}));
}

TEST(VideoReceivers, ActionWinsOverTheInterfaceOnCompletion) {
    AdScene s;
    Offer& offer = s.engine.addRoot(std::make_unique<platform::SceneObject>("Offer"))->add<Offer>();
    s.frames(1);
    s.ads->showVideo(&offer, 1);
    int granted = 0;
    // With no failure action given, a later failure has only the interface to go to. The offer
    // hears index 1, the one from its own request.
    s.ads->showVideo([&] { ++granted; }, nullptr);
    // Called directly instead of through the host, so the effect is there without running a frame.
    s.ads->onVideoComplete();
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(offer.heard.empty());
    s.ads->onVideoFailed(); // the interface was kept for the other outcomes
    EXPECT_EQ(offer.heard, Strings{"failed 1"});
}

TEST(VideoReceivers, AGoneReceiverIsSkippedButTheToastShows) {
    AdScene s;
    platform::SceneObject* holder = s.engine.addRoot(std::make_unique<platform::SceneObject>("Offer"));
    Offer& offer = holder->add<Offer>();
    s.frames(1);
    s.ads->showVideo(&offer, 2);
    s.engine.destroy(holder);
    // Lets the engine finish the removal before the answer arrives. The manager must notice that
    // its receiver is gone and not call into it.
    s.frames(1);
    s.host->send("onVideoComplete");
    s.frames(1);
    // A single toast, because this test never sends onVideoShow.
    EXPECT_EQ(s.toasts(), Strings{"成功获得奖励"});
}

TEST(VideoReceivers, CompletionWithoutAnAdManagerObjectDoesNothing) {
    AdScene s;
    s.frames(1);
    int granted = 0;
    s.ads->showVideo([&] { ++granted; }, nullptr);
    // Completion depends on finding an object named "ADManager"; once renamed there is none, and
    // the reward and toast are both withheld. The call is made directly because delivery also
    // looks its target up by name.
    s.manager->setName("Renamed");
    s.ads->onVideoComplete();
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(s.hasLine("ADManager"));
    EXPECT_TRUE(s.toasts().empty());
}

} // namespace
} // namespace game::testing
