// Who phones next: never the customer who phoned last, and the last
// template only as the successor of the one before it.
#include "front/main_scene_controller.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Calls game::chooseCustomer with small template lists, a last index and a run of seeds, and
// checks the index returned. The templates are default-constructed, so the results rest on their
// number, the last index and the seed.
game::Characters withTemplates(int n) {
    game::Characters c;
    c.chars.resize(static_cast<std::size_t>(n));
    return c;
}

TEST(ChooseCustomer, OneTemplateIsAlwaysTheFirst) {
    auto one = withTemplates(1);
    for (int last : {-1, 0})
        for (std::uint64_t seed = 0; seed < 50; ++seed)
            EXPECT_EQ(game::chooseCustomer(one, last, seed), 0) << "last " << last << " seed " << seed;
}

TEST(ChooseCustomer, TwoTemplatesAlternate) {
    auto two = withTemplates(2);
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        EXPECT_EQ(game::chooseCustomer(two, 0, seed), 1);
        EXPECT_EQ(game::chooseCustomer(two, 1, seed), 0);
        // A last index of -1 matches no template, yet 1 stays barred, because it is the final
        // template and may only follow 0.
        EXPECT_EQ(game::chooseCustomer(two, -1, seed), 0);
    }
}

TEST(ChooseCustomer, NeverTheSameTwiceAndTheLastOnlyAfterItsPredecessor) {
    auto four = withTemplates(4);
    for (int last = -1; last < 4; ++last) {
        std::set<int> seen;
        for (std::uint64_t seed = 0; seed < 400; ++seed) {
            int k = game::chooseCustomer(four, last, seed);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, 4);
            EXPECT_NE(k, last);
            if (k == 3) {
                EXPECT_EQ(last, 2);
            }
            seen.insert(k);
        }
        // After 0, for instance, 1 and 2 remain, so both must turn up.
        EXPECT_GE(seen.size(), 2u) << "after " << last;
    }
}

} // namespace
