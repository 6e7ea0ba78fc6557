/*
 * Pins the exact text built for an order: seven labelled lines in a fixed order, with their
 * spacing. Whole strings are compared where the layout matters, and single lines are searched for
 * where only one word or list is in question. The last test covers the plain names of the enum
 * values, which are separate from the words in the order text.
 */
#include "core/order_text.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Fills in only the dough; everything else keeps the defaults of Pizza, so each test sets just
// what it checks.
Pizza order(std::string dough) {
    Pizza p;
    p.dough = std::make_shared<Dough>();
    p.dough->name = std::move(dough);
    return p;
}

} // namespace

TEST(OrderText, SevenLinesByteForByte) {
    Pizza p = order("Thin");
    p.cheeses.push_back({.name = "A"});
    p.bakedOption = BakedOption::light;
    p.shape = Shapes::star;
    p.putSauceOnPizza = true;
    EXPECT_EQ(buildOrderText(p), "面 团: Thin   \n"
                                 "形  状: 星型 \n"
                                 "  酱 : 用酱汁  \n"
                                 "浇头:  \n"
                                 "奶 酪: A \n"
                                 "烤制: 发光 \n"
                                 "佐料:  \n");
}

TEST(OrderText, ListsShapesAndBakeWords) {
    Pizza p = order("Classic");
    p.toppings = {{.name = "ham"}, {.name = "egg"}, {.name = "corn"}};
    p.seasoning = {{.name = "basil"}, {.name = "chili"}};
    p.shape = Shapes::heptagram;
    p.bakedOption = BakedOption::hard;
    EXPECT_EQ(buildOrderText(p), "面 团: Classic   \n"
                                 "形  状: 六角星型 \n"
                                 "  酱 : 不用酱  \n"
                                 "浇头: ham, egg, corn \n"
                                 "奶 酪:  \n"
                                 "烤制: 脆的 \n"
                                 "佐料: basil, chili \n");
    p.shape = Shapes::circle;
    EXPECT_NE(buildOrderText(p).find("形  状: 园型 \n"), std::string::npos);
    p.shape = Shapes::heart;
    EXPECT_NE(buildOrderText(p).find("形  状: 心型 \n"), std::string::npos);
}

TEST(OrderText, UnsetValuesAndNoDoughGiveEmptyWords) {
    // The spaces around a missing word stay: the dough line keeps one space before the empty name
    // and three after it, four in all.
    Pizza p; // no dough, shape and bake unset
    EXPECT_EQ(buildOrderText(p), "面 团:    \n"
                                 "形  状:  \n"
                                 "  酱 : 不用酱  \n"
                                 "浇头:  \n"
                                 "奶 酪:  \n"
                                 "烤制:  \n"
                                 "佐料:  \n");
}

TEST(OrderText, NoSeparatorFollowsTheLastEntryEvenWhenItsNameCameEarlier) {
    Pizza p = order("Thin");
    // The repeated "A" tells position from name. If the last entry were recognised by its name,
    // the first "A" would lose its comma too and the list would read "AB, A".
    p.cheeses = {{.name = "A"}, {.name = "B"}, {.name = "A"}};
    p.toppings = {{.name = "C"}, {.name = "C"}};
    const std::string text = buildOrderText(p);
    EXPECT_NE(text.find("奶 酪: A, B, A \n"), std::string::npos) << text;
    EXPECT_NE(text.find("浇头: C, C \n"), std::string::npos) << text;
}

TEST(EnumNames, MembersAndUnset) {
    EXPECT_EQ(nameOf(Shapes::heptagram), "heptagram");
    // Zero matches no member, so nameOf gives the number as text, while the order text leaves the
    // word empty for an unset value.
    EXPECT_EQ(nameOf(static_cast<Shapes>(0)), "0");
    EXPECT_EQ(nameOf(BakedOption::hard), "hard");
    EXPECT_EQ(nameOf(static_cast<BakedOption>(0)), "0");
    EXPECT_EQ(nameOf(UnlockType::seasoning), "seasoning");
    EXPECT_EQ(nameOf(IngridientType::dough), "dough");
}
