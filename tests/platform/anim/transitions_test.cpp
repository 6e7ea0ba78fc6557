#include "anim_fixture.hpp"

using namespace animtest;

TEST_F(AnimTest, BoolFlagOpensAndClosesLikeAMenu) {
    Animator& a = animated("panel");
    SceneObject* panel = a.object().find("Panel");
    frames(20);
    EXPECT_TRUE(a.isPlaying("Closed"));
    EXPECT_FLOAT_EQ(panel->localScale.x, 0);

    a.setBool("IsOpen", true);
    EXPECT_TRUE(a.getBool("IsOpen"));
    engine.step(kFrame); // taken in the same frame; the new state starts at its first frame
    EXPECT_TRUE(a.isPlaying("Open"));
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
    EXPECT_FLOAT_EQ(panel->localScale.x, 0);
    frames(30);
    EXPECT_FLOAT_EQ(panel->localScale.x, 1);
    EXPECT_TRUE(a.isPlaying("Open")); // stays while the flag holds

    a.setBool("IsOpen", false);
    engine.step(kFrame);
    EXPECT_TRUE(a.isPlaying("Closed"));
    frames(15);
    EXPECT_FLOAT_EQ(panel->localScale.x, 0);

    a.setBool("IsOpen", true);
    engine.step(kFrame);
    EXPECT_TRUE(a.isPlaying("Open"));
}

TEST_F(AnimTest, IntegerFlagConditionsPickTheirStates) {
    struct Case {
        std::vector<int> values; // one per frame
        const char* state;
    };
    const Case cases[] = {
        {{1}, "One"},        // Idle -> One on equals
        {{1, 0}, "Idle"},    // One -> Idle on less
        {{5}, "Many"},       // from any state on greater
        {{1, 4}, "Many"},    // from any state, also from One
        {{4, 3}, "Many"},    // 3 is neither below 3 nor other than 3
        {{4, 2}, "Idle"},    // every condition of a transition must hold
        {{2}, "Idle"},       // no transition matches 2 from Idle
        {{3, 3, 3}, "Many"}, // already there: the any-state transition does not restart it
    };
    for (const Case& c : cases) {
        Animator& a = animated("counter");
        for (int v : c.values) {
            a.setInteger("Counter", v);
            engine.step(kFrame);
        }
        EXPECT_EQ(a.currentState(), c.state) << "after " << ::testing::PrintToString(c.values);
        EXPECT_EQ(a.getInteger("Counter"), c.values.back());
        engine.destroy(&a.object());
        engine.step(kFrame);
    }
    // {3, 3, 3}: one entry only, so Many has been playing for two frames.
    Animator& a = animated("counter");
    for (int i = 0; i < 3; ++i) {
        a.setInteger("Counter", 3);
        engine.step(kFrame);
    }
    EXPECT_NEAR(a.normalizedTime(), 2 * kFrame, 1e-5f);
}

TEST_F(AnimTest, TriggerIsUsedUpAndExitTimeWaitsForTheClip) {
    Animator& a = animated("counter");
    a.setInteger("Counter", 1);
    engine.step(kFrame);
    ASSERT_TRUE(a.isPlaying("One"));
    a.setTrigger("Poke"); // no transition from One tests it: it waits
    frames(3);
    EXPECT_TRUE(a.getBool("Poke"));
    a.setInteger("Counter", 0);
    engine.step(kFrame); // One -> Idle
    engine.step(kFrame); // Idle -> Poked, the trigger is used up
    EXPECT_TRUE(a.isPlaying("Poked"));
    EXPECT_FALSE(a.getBool("Poke"));

    frames(11); // 0.183 s of a 0.2 s clip
    EXPECT_TRUE(a.isPlaying("Poked"));
    engine.step(kFrame); // 0.2 s: played whole
    EXPECT_TRUE(a.isPlaying("Idle"));
    engine.step(kFrame);
    EXPECT_TRUE(a.isPlaying("Idle")); // no trigger left to go round again
}

TEST_F(AnimTest, FlagMistakesAreWarnedAndChangeNothing) {
    Animator& a = animated("counter");
    a.setBool("Counter", true);
    EXPECT_TRUE(warned("'Counter': it is an integer flag"));
    a.setInteger("Count", 2);
    EXPECT_TRUE(warned("'Count': no such flag"));
    EXPECT_EQ(a.getInteger("Count"), 0);
    a.setTrigger("Counter");
    EXPECT_EQ(a.getInteger("Counter"), 0);
    EXPECT_TRUE(a.hasFlag("Poke"));
    EXPECT_FALSE(a.hasFlag("poke"));
    engine.step(kFrame);
    EXPECT_TRUE(a.isPlaying("Idle"));
}
