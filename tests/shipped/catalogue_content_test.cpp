// What the game's code expects of the shipped catalogues beyond their format:
// orders it can draw and judge, items it can place, the names it relies on,
// and enough variety that every station and every choice gets used.
#include "core/catalogue_codecs.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"
#include "shipped_game.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace game;
using shipped::catalogue;

namespace {

// The set drops repeats, so comparing its size with the list's shows whether a name is used twice:
// egg, ham, egg are three items but two names. The tests also use it to look names up.
template <class Item>
std::set<std::string> namesOf(const std::vector<Item>& items) {
    std::set<std::string> out;
    for (auto& i : items)
        out.insert(i.name);
    return out;
}

// Copies the toppings of all categories into one list, category by category, so names and locks
// can be checked across the whole catalogue and not only within one category.
std::vector<Topping> allToppings(const Toppings& t) {
    std::vector<Topping> out;
    for (auto& c : t.toppingsCatgegories)
        out.insert(out.end(), c.toppings.begin(), c.toppings.end());
    return out;
}

// Placed pieces are copies of the item's template showing OnPizzaSprite at the
// template's size, so the template must be that picture at its pixel size,
// and must not catch the taps meant for the pizza under it.
template <class Item>
void expectPlaceable(const Item& item) {
    // An ASSERT in this helper returns from the helper only, so a broken item ends its own checks
    // while the caller's loop goes on to the next one. The trace puts the item's name on each
    // failure.
    SCOPED_TRACE(item.name);
    ASSERT_TRUE(item.OnPizzaSprite) << "no OnPizzaSprite";
    ASSERT_TRUE(item.prefab) << "no prefab";
    const platform::SceneObject& root = *item.prefab.root;
    EXPECT_EQ(root.name(), item.name) << "template " << item.prefab.name;
    auto* image = root.get<platform::Image>();
    ASSERT_NE(image, nullptr) << "template " << item.prefab.name << " has no Image";
    ASSERT_TRUE(image->sprite);
    // The pictures are matched by name, so two sprite objects showing the same picture pass.
    EXPECT_EQ(image->sprite->name(), item.OnPizzaSprite->name()) << "template " << item.prefab.name;
    EXPECT_FALSE(image->raycastTarget) << "template " << item.prefab.name;
    ASSERT_TRUE(root.rect);
    auto px = item.OnPizzaSprite->textureRect();
    // The size must match exactly: a 48 x 40 picture needs a sizeDelta of {48, 40}. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(root.rect->sizeDelta, (platform::Vec2{px.w, px.h})) << "template " << item.prefab.name;
}

// The flag is read through a callable because the item types name it differently: cheeses and
// toppings have video_unlocked, seasonings video_locked. The tests count an item as locked when
// its flag is true, whichever name it has.
template <class Item, class Locked>
int countLocked(const std::vector<Item>& items, Locked locked) {
    int n = 0;
    for (auto& i : items)
        n += locked(i) ? 1 : 0;
    return n;
}

} // namespace

TEST(ShippedCatalogues, DoughsHaveFullRecipes) {
    auto doughs = catalogue<Doughs>("Doughs");
    ASSERT_TRUE(doughs);
    EXPECT_GE(doughs->testa.size(), 3u);
    EXPECT_EQ(namesOf(doughs->testa).size(), doughs->testa.size()) << "two doughs share a name";
    for (auto& d : doughs->testa) {
        SCOPED_TRACE(d.name);
        EXPECT_TRUE(d.DoughPicture && d.StetchDough && d.DoughText);
        EXPECT_GT(d.color.a, 0.0f);
        EXPECT_GE(d.ingridients.size(), 4u);
        EXPECT_LE(d.ingridients.size(), 6u); // the task checklist ticks six lines
        std::set<std::string> bowls;
        for (auto& ing : d.ingridients) {
            SCOPED_TRACE(ing.name);
            // Both pictures must be there before the name of WhenInBowl is read below. This ASSERT
            // leaves the whole test, so the doughs after a broken one are not looked at in that
            // run.
            ASSERT_TRUE(ing.tableSprite && ing.WhenInBowl);
            bowls.insert(ing.WhenInBowl->name());
        }
        // The station tells the bowl pictures apart by name, so each step
        // must show a new one.
        EXPECT_EQ(bowls.size(), d.ingridients.size());
    }
}

// Only the first sauce is checked. Its ingredients are first looked up by name, then checked for
// the pictures and prefabs their cutting needs, and last the cuts of tomato and garlic are held to
// fixed numbers.
TEST(ShippedCatalogues, TheSauceRecipeCanBeCutAndPoured) {
    auto sauces = catalogue<Sauces>("Sauces");
    ASSERT_TRUE(sauces);
    ASSERT_FALSE(sauces->sauces.empty());
    const auto& recipe = sauces->sauces[0].ingridients;
    std::set<std::string> names = namesOf(recipe);
    for (const char* needed : {"tomato", "garlic", "oregano"})
        EXPECT_TRUE(names.count(needed)) << "the sauce station relies on an ingredient named " << needed;
    for (auto& ing : recipe) {
        SCOPED_TRACE(ing.name);
        EXPECT_TRUE(ing.tableSprite);
        // An ingredient that is not cut needs only its table picture; the cut picture and the
        // cutting prefab are asked of the others.
        if (ing.intCuttingTimes <= 0) continue;
        EXPECT_TRUE(ing.cuttedSprite);
        EXPECT_TRUE(ing.prefabIfForCut);
        // The horizontal prefab is needed only from the second cut on: the tomato, with two cuts
        // and cutHorizontal set, must have one, while an ingredient cut once passes without it.
        if (ing.cutHorizontal && ing.intCuttingTimes > 1) {
            EXPECT_TRUE(ing.prefabIfForCutHorizontal);
        }
    }
    // This loop says nothing about a name it does not find; the lookup of the needed names above
    // is what catches a missing tomato or garlic.
    for (auto& ing : recipe) {
        if (ing.name == "tomato") {
            EXPECT_EQ(ing.intCuttingTimes, 2);
            EXPECT_TRUE(ing.cutHorizontal);
        } else if (ing.name == "garlic") {
            EXPECT_EQ(ing.intCuttingTimes, 1);
        }
    }
}

TEST(ShippedCatalogues, CheesesAndSeasoningsArePlaceableWithTwoLocked) {
    auto cheeses = catalogue<Cheeses>("Cheeses");
    auto seasonings = catalogue<Seasonings>("Seasonings");
    ASSERT_TRUE(cheeses && seasonings);

    EXPECT_GE(cheeses->cheeses.size(), 5u);
    EXPECT_EQ(namesOf(cheeses->cheeses).size(), cheeses->cheeses.size()) << "two cheeses share a name";
    // Exactly two, neither more nor fewer. With at least five cheeses that leaves three or more
    // that are not locked.
    EXPECT_EQ(countLocked(cheeses->cheeses, [](const Cheese& c) { return c.video_unlocked; }), 2);
    for (auto& c : cheeses->cheeses) {
        EXPECT_TRUE(c.MenuSprite) << c.name;
        expectPlaceable(c);
    }

    EXPECT_GE(seasonings->seasonings.size(), 5u);
    EXPECT_EQ(namesOf(seasonings->seasonings).size(), seasonings->seasonings.size());
    EXPECT_EQ(countLocked(seasonings->seasonings, [](const Seasoning& s) { return s.video_locked; }), 2);
    for (auto& s : seasonings->seasonings) {
        EXPECT_TRUE(s.tableSprite) << s.name;
        expectPlaceable(s);
    }
}

TEST(ShippedCatalogues, ToppingsFillThreeCategories) {
    auto toppings = catalogue<Toppings>("Toppings");
    ASSERT_TRUE(toppings);
    const auto& cats = toppings->toppingsCatgegories;
    ASSERT_EQ(cats.size(), 3u);
    // The menu picks its page by these two names; any other is seafood.
    std::set<std::string> catNames = namesOf(cats);
    EXPECT_TRUE(catNames.count("肉和蛋"));
    EXPECT_TRUE(catNames.count("蔬菜"));
    // Three different names, two of them known from the checks above, leave exactly one category
    // for the remaining page.
    EXPECT_EQ(catNames.size(), 3u);
    for (auto& c : cats) {
        SCOPED_TRACE(c.name);
        EXPECT_GE(c.toppings.size(), 4u);
        // A topping carries its category's name as well as sitting in its list, and the two must
        // agree.
        for (auto& t : c.toppings)
            EXPECT_EQ(t.categoryName, c.name) << t.name;
    }

    // Flattened first, so a name used in two different categories is caught as well.
    auto all = allToppings(*toppings);
    EXPECT_EQ(namesOf(all).size(), all.size()) << "two toppings share a name";
    EXPECT_TRUE(namesOf(all).count("egg")) << "the egg is drawn and baked by its name";
    EXPECT_EQ(countLocked(all, [](const Topping& t) { return t.video_unlocked; }), 3);
    for (auto& t : all) {
        EXPECT_TRUE(t.MenuSprite) << t.name;
        expectPlaceable(t);
        // The size rule doubles sides up to 32 px and gives 0 for the other
        // side when only one is small.
        auto px = t.OnPizzaSprite->textureRect();
        // Both sides must fall on the same side of the limit: 32 x 20 and 48 x 40 pass, but 40 x
        // 32 fails because only its height is small.
        EXPECT_EQ(px.w <= 32, px.h <= 32) << t.name << " is " << px.w << " x " << px.h;
    }
}

TEST(ShippedCatalogues, ThereAreEnoughCustomers) {
    auto chars = catalogue<Characters>("Characters");
    ASSERT_TRUE(chars);
    EXPECT_GE(chars->chars.size(), 4u);
    for (auto& c : chars->chars) {
        // The entry must hold its prefab before the root is followed on the next line.
        ASSERT_TRUE(c) << c.name;
        EXPECT_FALSE(c.root->children().empty()) << c.name << ": child 0 marks where the customer stands";
    }
}

// Checks every order, the last one included. The parts are matched by name against sets built once
// from the four catalogues, so renaming an item there without changing the orders that use it
// fails here.
TEST(ShippedCatalogues, OrdersNameWhatTheCataloguesOffer) {
    auto orders = catalogue<OrdersCombinations>("OrdersCombinations");
    auto doughs = catalogue<Doughs>("Doughs");
    auto cheeses = catalogue<Cheeses>("Cheeses");
    auto toppings = catalogue<Toppings>("Toppings");
    auto seasonings = catalogue<Seasonings>("Seasonings");
    ASSERT_TRUE(orders && doughs && cheeses && toppings && seasonings);
    auto doughNames = namesOf(doughs->testa), cheeseNames = namesOf(cheeses->cheeses),
         toppingNames = namesOf(allToppings(*toppings)), seasoningNames = namesOf(seasonings->seasonings);

    for (std::size_t i = 0; i < orders->orders.size(); ++i) {
        const Pizza& o = orders->orders[i];
        SCOPED_TRACE("orders[" + std::to_string(i) + "]");
        ASSERT_TRUE(o.dough);
        EXPECT_TRUE(doughNames.count(o.dough->name)) << "dough " << o.dough->name;
        // Shape and baking are checked as numbers, and both start at 1, so an order left at 0
        // fails.
        EXPECT_GE(static_cast<int>(o.shape), 1);
        EXPECT_LE(static_cast<int>(o.shape), 4);
        EXPECT_GE(static_cast<int>(o.bakedOption), 1);
        EXPECT_LE(static_cast<int>(o.bakedOption), 2);
        // Three of a kind is the most an order may ask for; none at all is allowed.
        EXPECT_LE(o.toppings.size(), 3u);
        EXPECT_LE(o.cheeses.size(), 3u);
        EXPECT_LE(o.seasoning.size(), 3u);
        for (auto& t : o.toppings)
            EXPECT_TRUE(toppingNames.count(t.name)) << "topping " << t.name;
        for (auto& c : o.cheeses)
            EXPECT_TRUE(cheeseNames.count(c.name)) << "cheese " << c.name;
        for (auto& s : o.seasoning)
            EXPECT_TRUE(seasoningNames.count(s.name)) << "seasoning " << s.name;
    }
}

// Gathers what the drawable orders use into sets and compares each with the full range of choices.
// Since the sets must be equal, a choice no order uses fails, and so does a value outside the
// range.
TEST(ShippedCatalogues, DrawableOrdersCoverEveryChoice) {
    auto orders = catalogue<OrdersCombinations>("OrdersCombinations");
    auto doughs = catalogue<Doughs>("Doughs");
    ASSERT_TRUE(orders && doughs);
    // The last order is never drawn, so it does not count.
    ASSERT_GE(orders->orders.size(), 17u);
    std::set<std::string> doughsUsed;
    std::set<int> shapes, bakes, toppingCounts, cheeseCounts, seasoningCounts;
    std::set<bool> sauce;
    // Written as i + 1 < size() to leave out the last order without subtracting from an unsigned
    // size: 17 orders give the indexes 0 to 15.
    for (std::size_t i = 0; i + 1 < orders->orders.size(); ++i) {
        const Pizza& o = orders->orders[i];
        // An order without a dough is passed over here; the test of the orders' names is the one
        // that fails on it.
        if (o.dough) doughsUsed.insert(o.dough->name);
        shapes.insert(static_cast<int>(o.shape));
        bakes.insert(static_cast<int>(o.bakedOption));
        sauce.insert(o.putSauceOnPizza);
        toppingCounts.insert(static_cast<int>(o.toppings.size()));
        cheeseCounts.insert(static_cast<int>(o.cheeses.size()));
        seasoningCounts.insert(static_cast<int>(o.seasoning.size()));
    }
    const std::set<int> zeroToThree{0, 1, 2, 3};
    // Compared with the catalogue and not a fixed list, so a newly added dough needs at least one
    // drawable order that uses it.
    EXPECT_EQ(doughsUsed, namesOf(doughs->testa));
    EXPECT_EQ(shapes, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(bakes, (std::set<int>{1, 2}));
    EXPECT_EQ(sauce, (std::set<bool>{false, true}));
    // Each count from 0 to 3 must turn up in some order, separately for toppings, cheeses and
    // seasonings; the combinations of counts are not checked.
    EXPECT_EQ(toppingCounts, zeroToThree);
    EXPECT_EQ(cheeseCounts, zeroToThree);
    EXPECT_EQ(seasoningCounts, zeroToThree);
}
