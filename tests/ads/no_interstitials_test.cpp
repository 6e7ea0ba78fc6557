// A grown-up's wish for no interstitials: the host is told, and the game
// asks for none, by any of its ways, while the wish stands; other ads go on.
#include "ad_test_scene.hpp"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(NoInterstitials, TheHostIsToldAndTheGameAsksForNoneWhileTheWishStands) {
    AdScene s({.region = gnhw::EN}); // an export build also asks on a timer
    s.host->setAnswer("setNoInterstitials");
    s.frames(1);
    s.ads->setNoInterstitials(true);
    ASSERT_EQ(s.calls("setNoInterstitials"), 1u);
    EXPECT_EQ(s.host->callsTo("setNoInterstitials")[0].args, std::vector<platform::HostArg>{1});

    s.clearRecords();
    s.ads->showInsert();
    s.ads->showInsertCloseSize(40);
    s.ads->insertdelay = 0.5f;
    s.frames(400); // 100 s: the timed interstitial's minute has passed too
    EXPECT_EQ(s.calls("showInsert"), 0u);
    EXPECT_EQ(s.calls("showInsertSzie"), 0u);
    EXPECT_TRUE(s.hasLine("==no interstitials=="));
    EXPECT_GT(s.calls("showBanner"), 0u);

    s.ads->setNoInterstitials(false);
    EXPECT_EQ(s.host->callsTo("setNoInterstitials").back().args, std::vector<platform::HostArg>{0});
    s.ads->showInsert();
    EXPECT_EQ(s.calls("showInsert"), 1u);
    ADManager::noInterstitials = false;
}

} // namespace
} // namespace game::testing
