// The sauce station's task checklist in play (tests/scripts/sauce/checklist.txt):
// the mixing tools' sauce side ticks each line of the recipe, shakers once
// they are home again.
#include "sauce_run.hpp"

namespace {

using namespace sauce_run;

std::string text(const json& printed) {
    return component(printed, "Text").at("text").get<std::string>();
}

TEST_F(SauceStation, TheChecklistTicksEachIngredientOnceItIsInTheBowl) {
    Outcome r = play("checklist.txt");
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.prints.size(), 9u);
    // The domestic build: the table's names, translated, until ticked.
    EXPECT_EQ(text(r.prints[0]), "番茄");
    EXPECT_EQ(text(r.prints[1]), "盐");
    EXPECT_EQ(text(r.prints[2]), "盐") << "a shaker over the bowl is not in yet";
    for (std::size_t line = 0; line < 6; ++line)
        EXPECT_EQ(text(r.prints[3 + line]), "已完成") << "line " << line;
}

} // namespace
