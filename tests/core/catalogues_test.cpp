/*
 * Checks two catalogue lookups without an engine: the step to the next character, which wraps
 * round, and the choice of an order, which depends on nothing but the seed and the list.
 */
#include "core/catalogues.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace game;

TEST(Characters, ReturnNextWraps) {
    Characters c;
    c.chars.resize(3);
    EXPECT_EQ(c.returnNext(0), 1);
    EXPECT_EQ(c.returnNext(1), 2);
    EXPECT_EQ(c.returnNext(2), 0);
    c.chars.resize(1);
    EXPECT_EQ(c.returnNext(0), 0);
}

TEST(OrdersCombinations, LastOrderIsNeverDrawnAndOneOrderAlwaysIs) {
    OrdersCombinations o;
    o.orders.resize(3);
    std::set<const Pizza*> seen;
    for (std::uint64_t seed = 0; seed < 500; ++seed)
        seen.insert(o.returnRandomPizza(seed));
    // Compares addresses inside the vector, so the set has to be checked before the next resize
    // may move the orders.
    EXPECT_EQ(seen, (std::set<const Pizza*>{&o.orders[0], &o.orders[1]}));

    o.orders.resize(1);
    for (std::uint64_t seed = 0; seed < 20; ++seed)
        EXPECT_EQ(o.returnRandomPizza(seed), &o.orders[0]);

    o.orders.clear();
    EXPECT_EQ(o.returnRandomPizza(7), nullptr);
}

TEST(OrdersCombinations, SameClockSameOrder) {
    OrdersCombinations o;
    o.orders.resize(10);
    EXPECT_EQ(o.returnRandomPizza(1234), o.returnRandomPizza(1234));
}
