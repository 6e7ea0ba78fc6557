// The sauce station end to end: the built `pizza` plays the scripts of
// tests/scripts/sauce/ headless on the game's data (the main scene replaced
// by a button that opens the station).
#include "sauce_run.hpp"

#include <algorithm>

namespace {

using namespace sauce_run;

TEST_F(SauceStation, AChildPlaysItThroughToThePaintingStation) {
    Outcome r = play("play_station.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 8u);
    // The station's lines, in this order (others come between).
    const std::vector<std::string> expected = {
        "Click cut", "Cut",        "KRAJ",       "GOBACK", "Cut",    "KRAJ",  "GOBACK",
        "Cutting finished",        "Click cut",  "KRAJ",   "GOBACK", "Cutting finished",
        "Click salt", "FINISH",    "salt_pepper_finished", "Click salt", "FINISH",
        "salt_pepper_finished",    "Napravljen sos"};
    std::size_t next = 0;
    for (const std::string& line : r.lines())
        if (next < expected.size() && line == expected[next]) ++next;
    EXPECT_EQ(next, expected.size()) << "missing from: " << expected[std::min(next, expected.size() - 1)];
    EXPECT_EQ(r.count("Cut"), 2u);
    EXPECT_EQ(r.count("KRAJ"), 3u);
    EXPECT_EQ(r.count("ENTERED IN BOWL"), 5u);
    EXPECT_EQ(r.count("Napravljen sos"), 1u);
    // Nothing went wrong at the station (the fixture's main scene has no pop-ups to warn of).
    EXPECT_EQ(r.log.find("warning", r.log.find("Click cut")), std::string::npos) << r.log;

    const json& opened = r.prints[0];
    EXPECT_EQ(opened["scene"], "MakeSauce");
    EXPECT_EQ(opened["controller"]["indexOfIngridient"], 0);
    // Cut: the slot shows its cut picture and may go to the bowl.
    const json tomato = component(r.prints[1], "IngridientDragController");
    EXPECT_EQ(tomato["RemainingCutts"], 0);
    EXPECT_EQ(tomato["enabledForDrag"], true);
    EXPECT_EQ(component(r.prints[1], "Image")["sprite"], "ing_tomato_cut");
    // The oil and the oregano showed in the bowl.
    for (int i : {2, 3})
        EXPECT_FLOAT_EQ(component(r.prints[i], "Image")["color"][3].get<float>(), 1) << r.prints[i]["path"];
    EXPECT_EQ(r.prints[4]["controller"]["indexOfIngridient"], 7);
    // Mixed: the slider full and the way on shown.
    EXPECT_FLOAT_EQ(component(r.prints[5], "Slider")["value"].get<float>(), 1);
    EXPECT_EQ(r.prints[6]["activeSelf"], true);
    EXPECT_EQ(r.prints[7]["scene"], "PaintWithSauce");
    for (const char* shot : {"sauce_table.png", "sauce_board.png", "sauce_mill.png", "sauce_mixed.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;
}

TEST_F(SauceStation, TheKnifeKeepsToItsLineAndEachLineWantsItsOwnDrag) {
    Outcome r = play("knife.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 9u);
    // Pulled up and to the side, it stays at the top of its line.
    const json &top1 = r.prints[0], &knifeUp = r.prints[1];
    EXPECT_TRUE(near(x(knifeUp), x(top1)) && near(y(knifeUp), y(top1))) << knifeUp["position"];
    // Once the first line is cut the same drag, pulled down the next line,
    // leaves the knife waiting at its top; the next cut took a new drag.
    const json &top2 = r.prints[2], &knifeHeld = r.prints[3];
    EXPECT_TRUE(near(x(knifeHeld), x(top2)) && near(y(knifeHeld), y(top2))) << knifeHeld["position"];
    EXPECT_EQ(component(knifeHeld, "Knife")["cuting_possible"], false);
    EXPECT_EQ(r.count("Cut"), 2u); // both tomato pieces, one line each before their last
    // The garlic has one line: its last part falls at once, the first stays.
    EXPECT_TRUE(near(x(r.prints[6]), x(r.prints[4])) && near(y(r.prints[6]), y(r.prints[4])));
    EXPECT_GT(x(r.prints[7]), x(r.prints[5]) + 0.2f);
    EXPECT_EQ(r.count("KRAJ"), 3u);
    const json garlic = component(r.prints[8], "IngridientDragController");
    EXPECT_EQ(garlic["RemainingCutts"], 0);
    EXPECT_EQ(garlic["enabledForDrag"], true);
    EXPECT_EQ(component(r.prints[8], "Image")["sprite"], "ing_garlic_cut");
}

TEST_F(SauceStation, AShakerCountsOnlyItsStarsInTurnOverTheBowl) {
    Outcome r = play("shakers.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 9u);
    auto ring = [&](std::size_t i) { return component(r.prints[i], "SaltAndPepperController"); };
    // Swept on the table: nothing.
    EXPECT_EQ(ring(0)["indexForNext"], 0);
    EXPECT_EQ(ring(0)["onRightPlaceForUse"], false);
    // Over the bowl, round the wrong way: nothing either.
    EXPECT_EQ(ring(1)["indexForNext"], 0);
    EXPECT_EQ(ring(1)["onRightPlaceForUse"], true);
    // Half a circle, then the finger lifted: four stars, kept.
    EXPECT_EQ(ring(2)["indexForNext"], 4);
    // On from there through a pause: the first ring closes and comes back whole.
    EXPECT_EQ(ring(3)["indexForNext"], 0);
    EXPECT_EQ(ring(3)["remainingTimes"], 1);
    EXPECT_EQ(component(r.prints[4], "Image")["enabled"], true);
    // The second ring empties the shaker: the mill rests and stays at rest.
    EXPECT_EQ(r.count("FINISH"), 1u);
    EXPECT_EQ(r.count("salt_pepper_finished"), 1u);
    EXPECT_FLOAT_EQ(component(r.prints[5], "Body")["rotation"].get<float>(), 0);
    EXPECT_FLOAT_EQ(component(r.prints[6], "Body")["rotation"].get<float>(), 0);
    EXPECT_EQ(r.prints[7]["activeSelf"], false);
    // Home again and counted: the pepper is due.
    EXPECT_EQ(r.prints[8]["controller"]["indexOfIngridient"], 6);
}

TEST_F(SauceStation, TheHintsComeAfterTheirIdleTimesAndGoWhenTheChildActs) {
    Outcome r = play("hints.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 17u);
    auto shown = [&](std::size_t i) { return component(r.prints[i], "Image")["enabled"].get<bool>(); };
    auto at = [&](std::size_t a, std::size_t b) { return near(x(r.prints[a]), x(r.prints[b])) &&
                                                         near(y(r.prints[a]), y(r.prints[b])); };
    // The tomato is still to cut: a second in, the hand pulses over it.
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(at(1, 2));
    // On the board the hand waits hidden at the line, then slides down it.
    EXPECT_FALSE(shown(3));
    EXPECT_TRUE(shown(5));
    EXPECT_TRUE(near(x(r.prints[5]), x(r.prints[6])));
    EXPECT_LT(y(r.prints[5]), y(r.prints[6]));
    // The child pulls the knife: the hint goes.
    EXPECT_EQ(r.prints[7]["activeSelf"], false);
    // Cut: the hand carries the tomato towards the bowl.
    EXPECT_TRUE(shown(8) && shown(9));
    EXPECT_LT(y(r.prints[9]), y(r.prints[8]));
    EXPECT_GT(y(r.prints[9]), y(r.prints[10]));
    // The salt: a pulse over it, and over the bowl a walk round its ring.
    EXPECT_TRUE(shown(11));
    EXPECT_TRUE(at(11, 12));
    EXPECT_TRUE(shown(13));
    const float dx = x(r.prints[13]) - x(r.prints[14]), dy = y(r.prints[13]) - y(r.prints[14]);
    EXPECT_NEAR(std::hypot(dx, dy), 150.0f / 192, 0.05f);
    // All in and idle: the ladle's hand slides to the bowl.
    EXPECT_TRUE(shown(15) && shown(16));
    EXPECT_GT(x(r.prints[16]), x(r.prints[15]));
}

TEST_F(SauceStation, OnAThreeByFourScreenTheMiddleTopSlotItsLabelAndTheSliderRise) {
    Outcome phone = play("screen_shape.txt", "1080x1920");
    Outcome tablet = play("screen_shape.txt", "1536x2048");
    ASSERT_EQ(phone.code, 0) << phone.log;
    ASSERT_EQ(tablet.code, 0) << tablet.log;
    ASSERT_EQ(phone.prints.size(), 6u);
    ASSERT_EQ(tablet.prints.size(), 6u);
    const float up = 120.0f / 192;
    // slots 0, 1, 2; labels 0, 1; the slider.
    const float rise[] = {0, up, 0, 0, up, up};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(y(tablet.prints[i]) - y(phone.prints[i]), rise[i], 1e-3f) << phone.prints[i]["path"];
    // Slot 1 goes home to its new place.
    const json slot1 = component(tablet.prints[1], "IngridientDragController");
    EXPECT_NEAR(slot1["startPos"][1].get<float>(), y(tablet.prints[1]), 1e-3f);
}

TEST_F(SauceStation, BackToTheDoughStationOpensItsStretchPanel) {
    Outcome r = play("back_to_dough.txt", "1080x1920", true);
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 4u);
    EXPECT_EQ(r.prints[0]["scene"], "MakeSauce");
    EXPECT_EQ(r.prints[1]["scene"], "MakeDough");
    EXPECT_EQ(r.prints[1]["controller"]["activePanelIndex"], 1);
    EXPECT_EQ(r.prints[2]["activeSelf"], true);
    EXPECT_EQ(r.prints[3]["activeSelf"], false);
}

} // namespace
