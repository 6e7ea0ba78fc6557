// A host that misbehaves: answers that never come, come twice, come for a
// scene that is no longer there, or arrive after the asking object is gone.
// Nothing crashes (the sanitized suite checks the gone ones) and a reward is
// granted once per video asked for.
#include "ad_test_scene.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

struct Asker : platform::Behaviour, ADCallback {
    Strings heard;
    void onVideoComplete(std::int32_t i) override { heard.push_back("complete " + std::to_string(i)); }
    void onVideoFailed(std::int32_t i) override { heard.push_back("failed " + std::to_string(i)); }
    void onVideoClose(std::int32_t i) override { heard.push_back("close " + std::to_string(i)); }
    void onVideoShow(std::int32_t i) override { heard.push_back("show " + std::to_string(i)); }
};

Asker& addAsker(AdScene& s, const char* name = "Asker") {
    return s.engine.addRoot(std::make_unique<platform::SceneObject>(name))->add<Asker>();
}

} // namespace

TEST(BadHost, AnAnswerThatNeverComesLeavesTheNextRequestWhole) {
    AdScene s;
    Asker& asker = addAsker(s);
    s.frames(1);
    s.ads->showVideo(&asker, 1);
    s.frames(400); // a hundred seconds of silence
    EXPECT_TRUE(asker.heard.empty());

    s.ads->showVideo(&asker, 2);
    EXPECT_EQ(s.calls("showVideo"), 2u);
    s.host->send("onVideoComplete");
    s.frames(1);
    EXPECT_EQ(asker.heard, Strings{"complete 2"});
}

TEST(BadHost, AnAnswerThatComesTwiceGrantsOneReward) {
    AdScene s;
    Asker& asker = addAsker(s);
    s.frames(1);
    int granted = 0;
    s.ads->showVideo([&granted] { ++granted; }, nullptr);
    s.host->send("onVideoShow");
    s.host->send("onVideoComplete");
    s.host->send("onVideoComplete"); // the host repeats itself
    s.frames(1);
    s.ads->onVideoComplete(); // and once more, later
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(s.hasLine("a video completion with no video waiting for one: no reward"));

    // A receiver is rewarded once too, and each new request once again.
    s.ads->showVideo(&asker, 4);
    s.host->send("onVideoComplete");
    s.host->send("onVideoComplete");
    s.frames(1);
    s.ads->showVideo(&asker, 5);
    s.host->send("onVideoComplete");
    s.host->send("onVideoComplete");
    s.frames(1);
    EXPECT_EQ(asker.heard, (Strings{"complete 4", "complete 5"}));
    EXPECT_EQ(granted, 1);
}

TEST(BadHost, AnAnswerForASceneThatIsGoneReachesNobodyInTheNextOne) {
    AdScene s;
    Asker& first = addAsker(s, "FirstScene");
    s.frames(1);
    s.ads->showVideo(&first, 1);
    // The scene that asked is replaced by one that did not ask.
    s.engine.destroy(s.engine.find("FirstScene"));
    s.frames(1);
    Asker& next = addAsker(s, "NextScene");
    s.frames(1);
    s.host->send("onVideoShow");
    s.host->send("onVideoComplete");
    s.host->send("onVideoClose");
    s.frames(1);
    EXPECT_TRUE(next.heard.empty());
}

TEST(BadHost, AnAnswerAfterTheAdManagerIsGoneIsDropped) {
    AdScene s;
    Asker& asker = addAsker(s);
    s.frames(1);
    s.ads->showVideo(&asker, 1);
    s.engine.destroy(s.manager);
    s.frames(1);
    for (const char* answer : {"onVideoShow", "onVideoComplete", "onVideoComplete", "onVideoClose",
                               "onVideoFailed", "onRetrurnBtnStr", "vexelExitGame"})
        s.host->send(answer);
    s.frames(2);
    EXPECT_TRUE(asker.heard.empty());
}

} // namespace game::testing
