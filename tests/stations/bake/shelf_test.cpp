// The seasoning shelf: it opens filled from the catalogue with the pizza
// moved over, a chosen seasoning is sprinkled where the finger comes down
// on the pizza and recorded there, twenty of a kind at most, and a locked
// one offers its video first.
#include "bake_rig.hpp"

#include "core/game_menager.hpp"

namespace {

using namespace bake_test;

// Opens the station, goes straight on to the shelf without baking, and checks what the shelf
// shows, what taps put on the pizza and what a locked jar asks for. A choice goes through the
// jar's own controller and ends up as the station's current seasoning, which the next tap on the
// pizza uses. Each sprinkled piece is then found twice, as an object under the pizza and as a
// record in the manager's pizza. openShelf() has to come first in each test, since the jars exist
// only in an open scene.
class Shelf : public BakeRig {
protected:
    void openShelf(bool hints = false) {
        manager().TutorialEnabledOnBakingScene = hints;
        open();
        station().ChangeToSeasonsPanel();
        stepFrames(1);
    }
    SceneObject& jar(int i) {
        return at("Canvas/PanelSeasoning/SeasoningContent/Seasoning" + std::to_string(i));
    }
    void choose(int i) { jar(i).get<SeasoningsController>()->setCurrentSeasoning(); }
    const std::vector<Seasoning>& sprinkled() { return manager().pizza.seasoning; }
};

TEST_F(Shelf, OpensFilledFromTheCatalogueWithThePizzaOverIt) {
    openShelf(true);
    EXPECT_FALSE(station().panelBaking->activeSelf());
    EXPECT_TRUE(station().panelSeasoning->activeSelf());
    SceneObject* pizza = station().pizzaParent.get();
    EXPECT_EQ(pizza->parent(), station().panelSeasoning.get());
    EXPECT_NEAR(pizza->position().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(pizza->localScale.x, 1.5f) << "the point gives the pizza its size here";
    for (int i = 0; i < 2; ++i) {
        const Seasoning& s = catalogue->seasonings[static_cast<std::size_t>(i)];
        // Addresses are compared: the jar refers to the catalogue's own entry, not to a copy, so
        // unlocking that entry reaches the jar too.
        EXPECT_EQ(jar(i).get<SeasoningsController>()->seasoning, &s);
        EXPECT_EQ(jar(i).get<platform::Image>()->sprite, s.tableSprite);
        EXPECT_EQ(jar(i).child(0)->activeSelf(), s.video_locked) << "the lock badge";
        EXPECT_EQ(station().labelsNames[static_cast<std::size_t>(i)]->child(0)->get<platform::Text>()->text,
                  s.name);
    }
    SceneObject* hint = station().seassoningTutorial.get();
    // The pizza joins this panel as the shelf opens, so the hint stays last only if it is put
    // there after that.
    EXPECT_EQ(hint, station().panelSeasoning->child(station().panelSeasoning->children().size() - 1));
    EXPECT_TRUE(station().seasoningHint()->isRunning("waitFor7sec"));
}

TEST_F(Shelf, AChosenSeasoningIsSprinkledWhereTheFingerComesDownOnThePizza) {
    openShelf();
    // Nothing chosen yet: a tap on the pizza puts nothing there.
    tapPizzaAt({0.2f, 2.1f});
    EXPECT_TRUE(sprinkled().empty());

    choose(0);
    EXPECT_EQ(station().currentSeasoning, &catalogue->seasonings[0]);
    EXPECT_EQ(station().checkedImage->parent(), &jar(0));
    EXPECT_FALSE(station().seassoningTutorial->get<platform::Image>()->enabled());
    tapPizzaAt({0.2f, 2.1f});
    tapPizzaAt({-0.4f, 1.7f});
    ASSERT_EQ(sprinkled().size(), 2u);
    SceneObject* raw = station().pizza.get();
    ASSERT_EQ(raw->children().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SceneObject* piece = raw->child(i);
        EXPECT_EQ(sprinkled()[i].name, "basil");
        EXPECT_EQ(sprinkled()[i].OnPizzaSprite, catalogue->seasonings[0].OnPizzaSprite);
        EXPECT_EQ(piece->get<platform::Image>()->sprite, catalogue->seasonings[0].OnPizzaSprite);
        EXPECT_NEAR(sprinkled()[i].posOnPizza.x, piece->localPosition().x, 1e-4);
        EXPECT_NEAR(sprinkled()[i].posOnPizza.y, piece->localPosition().y, 1e-4);
    }
    // The pizza lies at (0, 2) with scale 1.5, so a finger at (0.2, 2.1) is about (0.13, 0.07) in
    // the pizza's own units. The record keeps those local numbers, while the piece's world
    // position is the finger's point again.
    EXPECT_NEAR(raw->child(0)->position().x, 0.2f, 1e-3);
    EXPECT_NEAR(raw->child(0)->position().y, 2.1f, 1e-3);
    EXPECT_TRUE(station().seasoningHint()->stopTutorial);

    // A press off the pizza sprinkles nothing.
    input().pointerDown(0, screenOf({0, -3}));
    stepFrames(1);
    input().pointerUp(0, screenOf({0, -3}));
    stepFrames(1);
    EXPECT_EQ(sprinkled().size(), 2u);
}

TEST_F(Shelf, TwentyPiecesOfOneSeasoningAtMost) {
    openShelf();
    choose(0);
    // The taps move from x 0 to 0.24, all on the pizza, so the last five are turned down for their
    // number and not for their place.
    for (int i = 0; i < 25; ++i)
        tapPizzaAt({0.01f * i, 2});
    EXPECT_EQ(sprinkled().size(), 20u);
    EXPECT_EQ(station().pizza->children().size(), 20u);
}

TEST_F(Shelf, ALockedSeasoningOffersItsVideoAndOnceUnlockedIsChosen) {
    openShelf();
    // Choosing a locked jar leaves the current seasoning empty and only notes in the manager what
    // is to be unlocked and which jar it belongs to.
    choose(1);
    EXPECT_EQ(station().currentSeasoning, nullptr);
    EXPECT_EQ(manager().currentSeasoningToUnlock, &catalogue->seasonings[1]);
    EXPECT_EQ(manager().type, UnlockType::seasoning);
    EXPECT_EQ(manager().toUnlockIfCheeseOrSeasoning.get(), &jar(1));

    manager().unlock(); // the video watched
    EXPECT_FALSE(catalogue->seasonings[1].video_locked);
    EXPECT_FALSE(jar(1).child(0)->activeSelf());
    // A name is saved with a # in front of it.
    EXPECT_EQ(store().getString("seasoningsUnlocked"), "#chili");
    // The first choice went to the offer, so the jar is chosen again.
    choose(1);
    EXPECT_EQ(station().currentSeasoning, &catalogue->seasonings[1]);
}

} // namespace
