// Saved unlocks are read with a plain substring test on "#name#name...", so
// an item whose name lies inside another name of the same list would be
// freed by unlocking that other item. The shipped names must never allow it.
#include "core/game_menager.hpp"
#include "shipped_game.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using shipped::catalogue;

namespace {

template <class Item>
std::vector<std::string> namesOf(const std::vector<Item>& items) {
    std::vector<std::string> out;
    for (const auto& i : items)
        out.push_back(i.name);
    return out;
}

void expectNoNameFreesAnother(const std::string& list, const std::vector<std::string>& names) {
    SCOPED_TRACE(list);
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        // With no "#" in a name, a match can only fall inside one saved name.
        EXPECT_FALSE(name.empty()) << "an empty name is in every saved text";
        EXPECT_EQ(name.find('#'), std::string::npos) << "'" << name << "' holds the separator";
    }
    for (std::size_t a = 0; a < names.size(); ++a) {
        for (std::size_t b = 0; b < names.size(); ++b) {
            if (a == b || names[a] == names[b]) continue; // twins are caught by the catalogue tests
            EXPECT_FALSE(unlockListHas("#" + names[b], names[a]))
                << "unlocking '" << names[b] << "' would free '" << names[a] << "' too";
        }
    }
}

TEST(ShippedUnlockNames, NoItemIsFreedByUnlockingAnotherOfItsList) {
    auto toppings = catalogue<Toppings>("Toppings");
    auto cheeses = catalogue<Cheeses>("Cheeses");
    auto seasonings = catalogue<Seasonings>("Seasonings");
    ASSERT_TRUE(toppings && cheeses && seasonings);

    // One saved text for all toppings, whatever their category.
    std::vector<std::string> toppingNames;
    for (const auto& category : toppings->toppingsCatgegories)
        for (const auto& t : category.toppings)
            toppingNames.push_back(t.name);
    expectNoNameFreesAnother("toppingsUnlocked", toppingNames);
    expectNoNameFreesAnother("cheesesUnlocked", namesOf(cheeses->cheeses));
    expectNoNameFreesAnother("seasoningsUnlocked", namesOf(seasonings->seasonings));
}

// The guard itself: a list that clashes must be caught.
TEST(ShippedUnlockNames, ANameInsideAnotherIsCaught) {
    EXPECT_NONFATAL_FAILURE(expectNoNameFreesAnother("seasoningsUnlocked", {"oregano", "oregano_fresh"}),
                            "unlocking 'oregano_fresh' would free 'oregano' too");
    EXPECT_NONFATAL_FAILURE(expectNoNameFreesAnother("cheesesUnlocked", {"blue#goat", "feta"}),
                            "holds the separator");
}

} // namespace
