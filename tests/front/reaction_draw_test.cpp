// Which reaction picture a customer shows: r is drawn from [0, 12N - 12);
// above N - 1 it is divided by 12, so the last picture is rare.
#include "front/char_controller.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ReactionDraw, OnePictureIsAlwaysTheFirst) {
    for (std::uint64_t seed = 0; seed < 100; ++seed)
        EXPECT_EQ(game::reactionIndex(1, seed), 0);
}

TEST(ReactionDraw, TheFirstOfTwoComesElevenTimesInTwelve) {
    std::map<int, int> seen;
    const int draws = 12000;
    for (std::uint64_t seed = 0; seed < draws; ++seed)
        ++seen[game::reactionIndex(2, seed)];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], draws * 11 / 12, draws / 40);
    EXPECT_NEAR(seen[1], draws / 12, draws / 40);
}

TEST(ReactionDraw, IndicesStayInTheListAndTheLastIsRare) {
    for (int n : {3, 4, 6}) {
        std::map<int, int> seen;
        const int draws = 6000;
        for (std::uint64_t seed = 0; seed < draws; ++seed) {
            int i = game::reactionIndex(n, seed);
            ASSERT_GE(i, 0);
            ASSERT_LT(i, n);
            ++seen[i];
        }
        // Only r = N - 1 reaches the last: 1 in 12(N - 1).
        EXPECT_LT(seen[n - 1], draws / (12 * (n - 1)) * 2 + 10) << n;
        EXPECT_GT(seen[0], seen[n - 1]) << n;
    }
}

} // namespace
