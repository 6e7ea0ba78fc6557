// The cheese-and-toppings station on the rig's scene: what a tap on the
// pizza places and records, the limit per name, the size rule, what a
// return from the bake scene or from the cheeses panel keeps, the menus
// built once per visit, the touch flags, and locked items.
#include "stations/toppings/station_rig.hpp"

#include "core/game_menager.hpp"
#include "kit/tutorial/cheese_tutorial.hpp"
#include "kit/tutorial/topping_tutorial.hpp"
#include "platform/render/image.hpp"
#include "platform/render/text.hpp"
#include "stations/toppings/cheese_controller.hpp"
#include "stations/toppings/cheese_topping_scene_controller.hpp"
#include "stations/toppings/topping_category_btn.hpp"
#include "stations/toppings/topping_choose_from_menu_btn.hpp"
#include "core/pizza_pieces.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

using namespace game;
using platform::SceneObject;
using platform::Vec2;
using toppings_test::ToppingsRig;

// Both points lie on the 6 x 10 canvas, but the touch area ends two units from the origin. The
// coordinates of the first differ, so swapped axes would show.
constexpr Vec2 kOnPizza{0.5f, 0.25f};
constexpr Vec2 kOffPizza{2.8f, -4.5f};

// The pizza moves between the panels, so its sauce layer has one path while the toppings are open
// and another while the cheeses are. Each accessor looks its object up afresh and fails the test
// if the path does not exist at that moment.
class ToppingsStation : public ToppingsRig {
protected:
    SceneObject& sauce() { return find("Canvas/ToppingsPanel/circle/Clip/Sauce"); }
    SceneObject& sauceInCheesePanel() { return find("Canvas/CheesesPanel/circle/Clip/Sauce"); }
    SceneObject& cheeseButton(int i) {
        return find("Canvas/CheesesPanel/CheesesHolder/Cheese" + std::to_string(i));
    }
    // The extra frame lets objects that have just become active start before a test touches them.
    void toCheesePanel() {
        scene().forward();
        stepFrames(1);
    }
};

// The cases put the steps of the rule at 16 and 32 pixels, for each side on its own. 10 and 16
// triple to 30 and 48; 17, 20 and 32 double to 34, 40 and 64; 33 and 64 take the template's
// length. So 17 x 33 gives 34 x 44.
TEST(ToppingPieceSize, SmallSidesGrowAndLargeOnesKeepTheTemplate) {
    const Vec2 templ{48, 44};
    struct Case {
        Vec2 pixels;
        std::optional<Vec2> size;
    };
    for (const Case& c :
         {Case{{20, 20}, Vec2{40, 40}}, Case{{10, 10}, Vec2{30, 30}}, Case{{64, 64}, std::nullopt},
          // The larger side keeps the template's length rather than collapsing to 0.
          Case{{20, 64}, Vec2{40, 44}}, Case{{64, 10}, Vec2{48, 30}}, Case{{16, 32}, Vec2{48, 64}},
          Case{{17, 33}, Vec2{34, 44}}}) {
        SCOPED_TRACE(testing::Message() << c.pixels.x << " x " << c.pixels.y);
        const auto got = toppingPieceSize(c.pixels, templ);
        // No value means that the template's size stays untouched, as for 64 x 64. The check comes
        // first because the lengths can be read just when both sides hold one.
        ASSERT_EQ(got.has_value(), c.size.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(got->x, c.size->x);
            EXPECT_FLOAT_EQ(got->y, c.size->y);
        }
    }
    // The larger scale goes by the exact name: one letter more and the piece gets the ordinary
    // 1.4.
    EXPECT_FLOAT_EQ(toppingPieceScale("egg"), 3);
    EXPECT_FLOAT_EQ(toppingPieceScale("eggs"), 1.4f);
}

TEST_F(ToppingsStation, ATapOnThePizzaPlacesTheChosenToppingWhereTheFingerIs) {
    open();
    chooseTopping("Meat", 0); // egg, 20 x 20 pixels
    EXPECT_EQ(scene().currentTopping->name, "egg");
    tapAt(kOnPizza);
    ASSERT_EQ(manager().pizza.toppings.size(), 1u);
    const Topping& rec = manager().pizza.toppings[0];
    EXPECT_EQ(rec.name, "egg");
    // Sprites compare by reference, so the record must point to the catalogue's own picture and
    // not to another of equal size.
    EXPECT_EQ(rec.OnPizzaSprite, toppings->toppingsCatgegories[0].toppings[0].OnPizzaSprite);
    EXPECT_NEAR(rec.posOnPizza.x, kOnPizza.x, 1e-3);
    EXPECT_NEAR(rec.posOnPizza.y, kOnPizza.y, 1e-3);
    EXPECT_TRUE(rec.MenuSprite == nullptr && !rec.prefab) << "only name, picture and place are kept";
    SceneObject* piece = sauce().child(0);
    ASSERT_TRUE(piece);
    EXPECT_FLOAT_EQ(piece->localScale.x, 3) << "eggs show three times as large";
    // The egg's 20 pixels are doubled to 40; the threefold scale comes on top and leaves sizeDelta
    // alone.
    EXPECT_FLOAT_EQ(piece->rect->sizeDelta.x, 40);
    EXPECT_TRUE(piece->get<platform::Image>()->preserveAspect);
    const auto pos =
        std::find_if(lines().begin(), lines().end(), [](auto& l) { return l.rfind("POS: ", 0) == 0; });
    ASSERT_NE(pos, lines().end());
    // The tap went from world to screen and back, so the last digits may be off: 0.49999 passes
    // for x as well as 0.5, and 0.250001 for y as well as 0.25.
    EXPECT_TRUE(std::regex_match(*pos, std::regex("POS: 0\\.(5|49+[0-9]*)  0\\.(25|2500*[0-9]*)"))) << *pos;

    // Off the pizza nothing is placed.
    tapAt(kOffPizza);
    EXPECT_EQ(manager().pizza.toppings.size(), 1u);
}

// The limit counts pieces of one name, not pieces on the pizza, and the drawn pieces must agree
// with the recorded ones.
TEST_F(ToppingsStation, TwentyPiecesOfOneNameAndThenOnlyOtherNames) {
    open();
    chooseTopping("Meat", 1); // ham
    // One tap more than the limit, all on the same spot: pieces may lie on top of each other.
    for (int i = 0; i < 21; ++i)
        tapAt(kOnPizza);
    EXPECT_EQ(manager().pizza.toppings.size(), 20u) << "the 21st ham is refused";
    EXPECT_EQ(sauce().childCount(), 20u);
    chooseTopping("Meat", 0);
    tapAt(kOnPizza);
    // Twenty hams and one egg make 21.
    EXPECT_EQ(manager().pizza.toppings.size(), 21u) << "an egg still goes on";

    toCheesePanel();
    // Cheeses are counted in a list of their own, so the 21 toppings already on the pizza take
    // nothing from their limit.
    cheeseButton(0).get<CheeseController>()->SetCurrentCheese();
    for (int i = 0; i < 21; ++i)
        tapAt(kOnPizza);
    EXPECT_EQ(manager().pizza.cheeses.size(), 20u);
    EXPECT_EQ(count("STAVILI SIR"), 21) << "the tap counts; the limit refuses the piece";
}

TEST_F(ToppingsStation, SizesFollowTheToppingsPicture) {
    open();
    struct Case {
        const char* category;
        std::size_t index;
        Vec2 size; // the template is 48 x 44
        float scale;
    };
    // Ham is 64 x 60 pixels, both sides above 32, and keeps the template's size; squid is 10 x 10
    // and triples to 30 x 30. Neither is an egg, so both show at 1.4.
    for (const Case& c : {Case{"Meat", 1, {48, 44}, 1.4f}, Case{"Sea", 0, {30, 30}, 1.4f}}) {
        SCOPED_TRACE(c.category);
        chooseTopping(c.category, c.index);
        tapAt(kOnPizza);
        // New pieces are added at the end of the layer, and those of earlier cases stay on it, so
        // the last child is the one just placed.
        SceneObject* piece = sauce().child(sauce().childCount() - 1);
        ASSERT_TRUE(piece);
        EXPECT_FLOAT_EQ(piece->rect->sizeDelta.x, c.size.x);
        EXPECT_FLOAT_EQ(piece->rect->sizeDelta.y, c.size.y);
        EXPECT_FLOAT_EQ(piece->localScale.x, c.scale);
    }
}

TEST_F(ToppingsStation, ACategoryIsBuiltOncePerVisitAndShownFromItsStart) {
    open();
    auto& meat = *scene().categoryBtnsToppings->child(0)->get<ToppingCategoryBtn>();
    ASSERT_TRUE(meat.topping_category);
    // The same address, not an equal copy: an unlock written through the button has to reach the
    // catalogue.
    EXPECT_EQ(meat.topping_category, &toppings->toppingsCatgegories[0]) << "the catalogue's own list";
    meat.ChangeCategory();
    stepFrames(1);
    // Stands for a menu the player has scrolled away, so that the return to the start position can
    // be seen.
    menuContent("Meat").setLocalPosition({-500, 0, 0});
    find("Canvas/ToppingsPanel/Categories/Sea").get<ToppingCategoryBtn>()->ChangeCategory();
    meat.ChangeCategory();
    stepFrames(1);
    // Meat has two toppings; four children here would mean that the second opening built the
    // buttons again.
    EXPECT_EQ(menuContent("Meat").childCount(), 2u);
    EXPECT_FLOAT_EQ(menuContent("Meat").localPosition().x, 345);
    EXPECT_TRUE(find("Canvas/ToppingsPanel/ScrollMeat").activeSelf());
    EXPECT_FALSE(find("Canvas/ToppingsPanel/ScrollSea").activeSelf());
    EXPECT_EQ(scene().activeScroll.get(), &menuContent("Meat"));
    // The button shows its name; the label is its second child's first child.
    EXPECT_EQ(menuContent("Meat").child(1)->find("NamePlate/Text")->get<platform::Text>()->text, "ham");
}

// The category is changed without choosing from the new menu, which clears the egg chosen before.
// With no current topping, a tap on the pizza must neither record nor draw a piece.
TEST_F(ToppingsStation, ATapAfterACategoryChangePlacesNothing) {
    open();
    chooseTopping("Meat", 0);
    find("Canvas/ToppingsPanel/Categories/Vege").get<ToppingCategoryBtn>()->ChangeCategory();
    EXPECT_EQ(scene().currentTopping, nullptr);
    tapAt(kOnPizza);
    EXPECT_TRUE(manager().pizza.toppings.empty());
    EXPECT_EQ(sauce().childCount(), 0u);
}

// Which flag a touch sets depends on the panel that is open when the finger comes onto the pizza,
// and the release clears it. A change of panel in between must not turn a topping touch into a
// cheese touch.
TEST_F(ToppingsStation, TheFlagsAreTakenWhenTheFingerEntersOnly) {
    open();
    pressAt(kOnPizza);
    EXPECT_TRUE(scene().toppingsCanBePuttedOnPizza);
    // The panels change under a finger resting on the pizza: the flags stay.
    scene().forward();
    // Two frames with the finger held still give the touch area the chance to set the flags again,
    // which it must not do.
    stepFrames(2);
    EXPECT_TRUE(scene().toppingsCanBePuttedOnPizza);
    EXPECT_FALSE(scene().cheeseCanBePuttedOnPizza);
    releaseAt(kOnPizza);
    EXPECT_FALSE(scene().toppingsCanBePuttedOnPizza);
    // A new press enters the area anew, now with the cheeses open, and so sets the other flag.
    pressAt(kOnPizza);
    EXPECT_TRUE(scene().cheeseCanBePuttedOnPizza);
    EXPECT_FALSE(scene().toppingsCanBePuttedOnPizza);
    releaseAt(kOnPizza);
}

TEST_F(ToppingsStation, ALockedCheeseOffersTheVideoAndAnUnlockFreesItForGood) {
    open();
    toCheesePanel();
    SceneObject& blue = cheeseButton(1);
    EXPECT_TRUE(blue.child(0)->activeSelf()) << "the badge";
    EXPECT_EQ(find("Canvas/CheesesPanel/Labels/Label1/Text").get<platform::Text>()->text, "blue cheese");
    // The tap on a locked cheese notes what to unlock and opens the pop-up, but leaves the current
    // cheese as it was, without a name.
    blue.get<CheeseController>()->SetCurrentCheese();
    stepFrames(1);
    EXPECT_TRUE(scene().PopUpVideo->activeSelf());
    EXPECT_TRUE(scene().currentCheese->name.empty()) << "nothing is chosen";
    // The manager points at the catalogue entry itself, so the unlock frees the cheese in place
    // and the next tap on the same button chooses it.
    EXPECT_EQ(manager().currentCheeseToUnlock, &cheeses->cheeses[1]);
    EXPECT_EQ(manager().type, UnlockType::cheese);
    EXPECT_EQ(manager().toUnlockIfCheeseOrSeasoning.get(), &blue);
    tapAt(kOnPizza);
    EXPECT_TRUE(manager().pizza.cheeses.empty());

    manager().unlock(); // what the watched video ends in
    EXPECT_FALSE(blue.child(0)->activeSelf());
    // Each unlocked name is stored with a # before it.
    EXPECT_EQ(store().getString("cheesesUnlocked"), "#blue cheese");
    blue.get<CheeseController>()->SetCurrentCheese();
    EXPECT_EQ(scene().currentCheese->name, "blue cheese");
    // The check mark is one shared object that moves under the chosen button.
    EXPECT_EQ(scene().checkedImage->parent(), &blue);
}

TEST_F(ToppingsStation, ALockedToppingShowsItsBadgeAndIsFreeFromItsButtonsFirstFrame) {
    // The store already holds a name, so the unlock below has to append to the text and not
    // replace it.
    store().setString("toppingsUnlocked", "#squidward");
    open();
    Topping& olive = toppings->toppingsCatgegories[1].toppings[0];
    find("Canvas/ToppingsPanel/Categories/Vege").get<ToppingCategoryBtn>()->ChangeCategory();
    SceneObject& button = *menuContent("Vege").child(0);
    // No frame has run since the menu was opened: the badge is set while the button is being made,
    // not in its start.
    EXPECT_TRUE(button.child(0)->activeSelf());
    // Tapped before its first frame: the video is offered.
    button.get<ToppingChooseFromMenuBtn>()->TakeThisTopping();
    EXPECT_EQ(manager().currentToppingToUnlock, &olive);
    EXPECT_EQ(manager().type, UnlockType::topping);
    // This frame runs the button's start, which clears the lock in the catalogue. The tap had to
    // come before it to be offered the video.
    stepFrames(1);
    EXPECT_TRUE(scene().PopUpVideo->activeSelf());
    EXPECT_FALSE(olive.video_unlocked) << "its button's start freed it";
    EXPECT_TRUE(button.child(0)->activeSelf()) << "while the badge stays for the visit";
    manager().unlock();
    EXPECT_EQ(store().getString("toppingsUnlocked"), "#squidward#olive");
    EXPECT_FALSE(button.child(0)->activeSelf());

    // The stored text frees any topping whose name lies inside it.
    find("Canvas/ToppingsPanel/Categories/Sea").get<ToppingCategoryBtn>()->ChangeCategory();
    EXPECT_FALSE(menuContent("Sea").child(0)->child(0)->activeSelf());
}

TEST_F(ToppingsStation, BackFromTheBakeSceneOpensTheCheesesWithTheToppingsRestored) {
    // The pizza is filled by hand as an earlier visit would have left it, and before the scene is
    // entered, because the controller restores the pieces on entering.
    manager().pizza.toppings = {
        Topping{.name = "egg",
                .OnPizzaSprite = toppings->toppingsCatgegories[0].toppings[0].OnPizzaSprite,
                .posOnPizza = {0.5f, -1, 0}},
        Topping{.name = "ham",
                .OnPizzaSprite = toppings->toppingsCatgegories[0].toppings[1].OnPizzaSprite,
                .posOnPizza = {-1, 1, 0}}};
    // The cheese and the seasoning are there to be dropped: coming back from baking means putting
    // the cheeses on again, and seasoning comes after that.
    manager().pizza.cheeses = {Cheese{.name = "mozzarella", .posOnPizza = {0, 0, 0}}};
    manager().pizza.seasoning = {Seasoning{.name = "basil"}};
    openFromBake();
    EXPECT_TRUE(scene().cheesesPanel->activeSelf());
    EXPECT_FALSE(scene().toppingsPanel->activeSelf());
    EXPECT_TRUE(manager().pizza.cheeses.empty());
    EXPECT_TRUE(manager().pizza.seasoning.empty());
    // Restoring draws the recorded toppings without recording them a second time, so two stay two.
    ASSERT_EQ(manager().pizza.toppings.size(), 2u);
    SceneObject& layer = sauceInCheesePanel();
    ASSERT_EQ(layer.childCount(), 2u);
    EXPECT_FLOAT_EQ(layer.child(0)->localScale.x, 3) << "the egg is restored three times as large";
    // The size is worked out again from the recorded picture: 20 pixels double to 40.
    EXPECT_FLOAT_EQ(layer.child(0)->rect->sizeDelta.x, 40);
    EXPECT_FLOAT_EQ(layer.child(0)->localPosition().y, -1);
    EXPECT_FLOAT_EQ(layer.child(1)->localScale.x, 1.4f);
    EXPECT_EQ(manager().indexOfScene, engine().buildIndexOf("CheesesAndToppings"));
}

TEST_F(ToppingsStation, BackFromTheCheesesKeepsTheCheesesAndDropsTheToppings) {
    open();
    chooseTopping("Meat", 1);
    tapAt(kOnPizza);
    tapAt({-1, -1});
    toCheesePanel();
    cheeseButton(0).get<CheeseController>()->SetCurrentCheese();
    tapAt({1, 1});
    ASSERT_EQ(manager().pizza.cheeses.size(), 1u);
    // The first back stays in the scene and returns to the toppings panel, which starts the
    // toppings over but keeps the cheeses.
    scene().back();
    stepFrames(1);
    EXPECT_TRUE(scene().toppingsPanel->activeSelf());
    EXPECT_TRUE(manager().pizza.toppings.empty());
    ASSERT_EQ(manager().pizza.cheeses.size(), 1u);
    // Two hams and a cheese were drawn; the layer is emptied and refilled from the records, where
    // one cheese is left.
    ASSERT_EQ(sauce().childCount(), 1u) << "only the cheese is drawn again";
    EXPECT_FLOAT_EQ(sauce().child(0)->localPosition().x, 1);
    EXPECT_TRUE(scene().currentCheese->name.empty());
    // A second back leaves for the painting station.
    scene().back();
    stepFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "PaintWithSauce");
}

TEST_F(ToppingsStation, TheToppingHintOpensTheMeatMenuTheFirstTimeOnly) {
    open();
    auto& hint = *scene().toppingHint();
    // The rig's hint has no action for its first showing, so the test binds one that opens the
    // meat menu through the meat button, found by reference and called by operation name.
    hint.onFirstShow.bindings.push_back({.target = "",
                                         .component = "ToppingCategoryBtn",
                                         .operation = "ChangeCategory",
                                         .targetRef = scene().meatBtnCat});
    // By now the wait is over and the first showing has run its binding.
    step(7.2f);
    EXPECT_TRUE(scene().meatLoaded);
    EXPECT_FALSE(hint.firstTime);
    // A category tap stops the wait; nothing starts it again.
    platform::PointerEvent e;
    // This goes through the pointer handler, unlike the binding, which calls ChangeCategory
    // itself.
    find("Canvas/ToppingsPanel/Categories/Sea").get<ToppingCategoryBtn>()->onPointerClick(e);
    hint.startCounterAgain();
    // The request to count again was ignored, so the counter stays at zero.
    EXPECT_EQ(hint.counter, 0);
    // Choosing a topping shows that the hint is no longer needed: it ends for good and hides.
    chooseTopping("Meat", 0);
    EXPECT_TRUE(hint.stopTutorial);
    EXPECT_FALSE(hint.object().activeSelf());
}

// The hint starts its wait on the scene's first frame, before the
// controller reads the game manager's flag: it must still stay quiet.
TEST_F(ToppingsStation, OnALaterVisitNoHintShows) {
    // The flag has to be set before the scene is entered, since the controller passes it on to the
    // hints while starting.
    manager().TutorialEnabledOnCheeseAndToppingsScene = false;
    open();
    auto& hint = *scene().toppingHint();
    EXPECT_FALSE(hint.tuorialInThisSceneEnabled);
    // Longer than the 7.2 seconds that were enough for the first showing in the test above.
    step(9);
    EXPECT_TRUE(hint.firstTime) << "it never reached its first showing";
    EXPECT_FALSE(scene().meatLoaded);
    // The cheese hint has its own switch, so it is checked after its panel has been open as long.
    toCheesePanel();
    step(9);
    EXPECT_FALSE(scene().cheeseHint()->tuorialInThisSceneEnabled);
}

} // namespace
