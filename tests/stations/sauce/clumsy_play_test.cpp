// A child's clumsy play on the sauce station: for minutes of game time,
// taps and drags anywhere and on the things on the table, the knife pulled
// any way, circles round the shakers and elsewhere, the back key, pauses.
// The program never fails, and once things settle the station still offers
// a way on. The buttons that leave the station (home, back, the order book,
// forward) are kept out of reach: they have their own tests.
#include "sauce_run.hpp"

#include <fstream>
#include <random>

namespace {

using namespace sauce_run;

std::string clumsyScript(unsigned seed, float seconds) {
    std::mt19937 rng(seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // A screen point clear of the buttons along the top and the bottom corners.
    auto point = [&] {
        for (;;) {
            const int px = static_cast<int>(uniform(20, 1060)), py = static_cast<int>(uniform(280, 1900));
            const bool corner = (px < 320 || px > 760) && py > 1380;
            if (!corner) return std::to_string(px) + "," + std::to_string(py);
        }
    };
    auto slot = [&] { return "@ingridientsOnTable[" + std::to_string(pick(7)) + "]"; };
    std::ostringstream s;
    s << "wait-log \"appStartedNumber 0\" 20\nwait 1.5\ntap Canvas/ForwardBtn\nwait 1.5\n";
    for (float t = 0; t < seconds;) {
        const float d = uniform(0.2f, 2.0f);
        switch (pick(12)) {
        case 0: s << "tap " << point() << "\n"; break;
        case 1: s << "tap " << slot() << "\n"; break;
        case 2: s << "drag " << slot() << " @fillPoint " << d << "\n"; break;
        case 3: s << "drag " << point() << " " << point() << " " << d << "\n"; break;
        case 4: s << "drag @knife " << point() << " " << d << "\n"; break;
        case 5:
            s << "circle @ingridientsOnTable[" << 5 + pick(2) << "] " << static_cast<int>(uniform(60, 220)) << " "
              << uniform(-2.5f, 2.5f) << " " << d << "\n";
            break;
        case 6: s << "circle " << point() << " " << static_cast<int>(uniform(40, 200)) << " " << uniform(-2, 2)
                  << " " << d << "\n"; break;
        case 7: s << "hold @ladle\ncircle @fillPoint 60 " << uniform(0.2f, 3) << " " << d << "\nrelease\n"; break;
        case 8: s << "key back\n"; break;
        case 9: s << "pause\nwait " << d << "\nresume\n"; break;
        case 10: s << "hold " << point() << "\nmove " << point() << " " << d << "\nrelease\n"; break;
        default: s << "wait " << d * 2 << "\n"; break;
        }
        t += d;
    }
    // Let every glide, pour and cut end, then look.
    s << "wait 7\nprint state\nprint @MakeSauce\nprint @cuttingPanel\nprint @knife\nprint @ladle\n"
         "print @forwardBtnFinishedSauce\n";
    for (int i = 0; i < 7; ++i)
        s << "print @ingridientsOnTable[" << i << "]\n";
    return s.str();
}

TEST_F(SauceStation, AChildsClumsyPlayNeverFailsAndAlwaysLeavesAWayOn) {
    for (unsigned seed : {1u, 7u, 2027u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const fs::path script = dir / ("clumsy_" + std::to_string(seed) + ".txt");
        std::ofstream(script) << clumsyScript(seed, 180);
        Outcome r = play(script.string());
        ASSERT_EQ(r.code, 0) << r.log.substr(r.log.size() > 3000 ? r.log.size() - 3000 : 0);
        ASSERT_EQ(r.prints.size(), 13u);
        const json& state = r.prints[0];
        ASSERT_EQ(state["scene"], "MakeSauce");
        const bool table = r.prints[1]["activeSelf"], board = r.prints[2]["activeSelf"];
        ASSERT_NE(table, board) << "one panel at a time";
        if (board) {
            // A piece on the board and the knife at one of its lines.
            const json knife = component(r.prints[3], "Knife");
            EXPECT_FALSE(knife["forCut"].is_null());
            EXPECT_EQ(knife["moveenabled"], true);
            continue;
        }
        const int due = state["controller"]["indexOfIngridient"];
        if (due >= 7) {
            const bool armed = component(r.prints[4], "Ladle")["fillreadyforMixing"];
            EXPECT_TRUE(armed || r.prints[5]["activeSelf"].get<bool>()) << "mixed or ready to mix";
            continue;
        }
        const json& o = r.prints[6 + static_cast<std::size_t>(due)];
        const json slot = component(o, "IngridientDragController");
        const bool overBowl = component(o, "SaltAndPepperController").value("onRightPlaceForUse", false);
        EXPECT_TRUE(slot["enabledForDrag"].get<bool>() || slot["RemainingCutts"].get<int>() > 0 || overBowl)
            << "the due slot " << o["path"] << " can be neither dragged, cut nor shaken";
    }
}

} // namespace
