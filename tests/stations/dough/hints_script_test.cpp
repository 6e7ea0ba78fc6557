// The dough station's three hints over time: when each comes, how a drag
// holds it, and that none comes on a second visit in the same run.
#include "tools_station_run.hpp"

namespace {

using namespace dough_run;

using DoughHints = StationRun;

json hint(const json& printed, const char* type) {
    return component(printed, type);
}

TEST_F(DoughHints, TheMakingPanelHintsComeAfterSevenIdleSecondsAndADragHoldsThem) {
    Outcome r = play("hints_making.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 19u);
    const auto& p = r.prints;

    // The ingredient hint: at once on the first slot, then 7 s after it hid.
    EXPECT_TRUE(handShown(p[0]));
    EXPECT_FALSE(handShown(p[1]));
    EXPECT_FALSE(handShown(p[2]));
    EXPECT_EQ(hint(p[2], "IngridientTutorial").at("counter"), 6);
    EXPECT_TRUE(handShown(p[3]));
    EXPECT_TRUE(samePlace(p[3], p[0]));
    // Dragging an ingredient: hidden at its start point, count held at 0.
    EXPECT_FALSE(handShown(p[4]));
    EXPECT_FALSE(hint(p[4], "IngridientTutorial").at("tutorialEnabled").get<bool>());
    EXPECT_EQ(hint(p[4], "IngridientTutorial").at("counter"), 0);
    EXPECT_TRUE(samePlace(p[4], p[0]));

    // The ladle hint: at once with its swirl, in the bowl within a second,
    // stirring; at rest and hidden when the stir ends; back 7 s later.
    const json &rest = p[12], &inBowl = p[13];
    EXPECT_TRUE(handShown(p[5]));
    EXPECT_TRUE(active(p[6]));
    EXPECT_TRUE(samePlace(p[7], inBowl));
    EXPECT_EQ(hint(p[7], "Animator").at("state"), "ladleMixing");
    EXPECT_FALSE(handShown(p[8]));
    EXPECT_FALSE(active(p[9]));
    EXPECT_TRUE(samePlace(p[8], rest));
    EXPECT_EQ(hint(p[8], "LadleTutorial").at("counter"), 0);
    EXPECT_EQ(hint(p[8], "Animator").at("state"), "entry");
    EXPECT_FALSE(handShown(p[10]));
    EXPECT_EQ(hint(p[10], "LadleTutorial").at("counter"), 6);
    EXPECT_TRUE(handShown(p[11]));

    // Grabbing the ladle puts the hint panel away; the release restarts the
    // count and the ladle is home on the next frame.
    EXPECT_FALSE(hint(p[15], "LadleTutorial").at("tutorialEnabled").get<bool>());
    EXPECT_FALSE(active(p[16]));
    EXPECT_TRUE(hint(p[17], "LadleTutorial").at("tutorialEnabled").get<bool>());
    EXPECT_EQ(hint(p[17], "LadleTutorial").at("counter"), 0);
    EXPECT_TRUE(samePlace(p[18], p[14]));
}

TEST_F(DoughHints, TheRollingHintComesTwoSecondsAfterThePanelOpensThenEverySevenIdleSeconds) {
    Outcome r = play("hints_stretch.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 16u);
    const auto& p = r.prints;
    auto stretch = [&](int i) { return hint(p[static_cast<std::size_t>(i)], "DoughStretchTutorial"); };
    const json& rest = p[12];

    EXPECT_EQ(stretch(0).at("counter"), 5);
    EXPECT_FALSE(handShown(p[0]));
    EXPECT_FALSE(handShown(p[1]));
    // The walk: one segment of the path every 2 s.
    for (int i : {2, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(handShown(p[static_cast<std::size_t>(i)]));
        EXPECT_EQ(stretch(i).at("index"), i - 2);
    }
    // Then back at rest, hidden, for 7 s.
    EXPECT_FALSE(handShown(p[5]));
    EXPECT_TRUE(samePlace(p[5], rest));
    EXPECT_EQ(stretch(5).at("index"), 0);
    EXPECT_EQ(stretch(6).at("counter"), 6);
    EXPECT_TRUE(handShown(p[7]));
    // A drag holds it at rest with the count at 0, however long.
    for (int i : {8, 9}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(handShown(p[static_cast<std::size_t>(i)]));
        EXPECT_EQ(stretch(i).at("counter"), 0);
        EXPECT_TRUE(samePlace(p[static_cast<std::size_t>(i)], rest));
    }
    // After the release the count starts from 0 again.
    EXPECT_FALSE(handShown(p[10]));
    EXPECT_TRUE(handShown(p[11]));
}

TEST_F(DoughHints, NoHintShowsOnASecondVisitInTheSameRun) {
    Outcome r = play("hints_off.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 8u);
    const auto& p = r.prints;
    EXPECT_EQ(p[0].at("scene"), "MakeDough");
    EXPECT_FALSE(p[0].at("controller").at("tutorialsEnabled").get<bool>());
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(handShown(p[static_cast<std::size_t>(i)]));
        EXPECT_FALSE(hint(p[static_cast<std::size_t>(i)], "IngridientTutorial")
                         .at("tuorialInThisSceneEnabled")
                         .get<bool>());
    }
    EXPECT_FALSE(active(p[4]));
    EXPECT_FALSE(hint(p[5], "LadleTutorial").at("tuorialInThisSceneEnabled").get<bool>());
    for (int i : {6, 7}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(handShown(p[static_cast<std::size_t>(i)]));
        EXPECT_FALSE(hint(p[static_cast<std::size_t>(i)], "DoughStretchTutorial")
                         .at("tuorialInThisSceneEnabled")
                         .get<bool>());
    }
}

} // namespace
