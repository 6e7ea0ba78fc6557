#include "app/target.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

TargetSpec spec(const std::string& text) {
    ParsedTarget p = parseTarget(text);
    EXPECT_TRUE(p.target) << text << ": " << p.error;
    return p.target.value_or(TargetSpec{});
}

TEST(TargetSyntax, PointsAndPaths) {
    TargetSpec p = spec("540,-12.5");
    EXPECT_EQ(p.kind, TargetSpec::Kind::Point);
    EXPECT_EQ(p.point, (Vec2{540, -12.5f}));
    TargetSpec path = spec("Canvas/PopUps/PopUpRate");
    EXPECT_EQ(path.kind, TargetSpec::Kind::Path);
    EXPECT_EQ(path.path, "Canvas/PopUps/PopUpRate");
    // Not numbers: a path to an object with a comma in its name.
    EXPECT_EQ(spec("a,b").kind, TargetSpec::Kind::Path);
    EXPECT_EQ(spec("1,2,3").kind, TargetSpec::Kind::Path);
}

TEST(TargetSyntax, ControllerFields) {
    TargetSpec a = spec("@phonepart1");
    EXPECT_EQ(a.kind, TargetSpec::Kind::ControllerField);
    EXPECT_EQ(a.name, "phonepart1");
    EXPECT_FALSE(a.index);
    EXPECT_EQ(a.path, "");
    TargetSpec b = spec("@ingridientsOnTable[2]");
    EXPECT_EQ(b.index, 2);
    TargetSpec c = spec("@orderDialogCloud/2");
    EXPECT_EQ(c.name, "orderDialogCloud");
    EXPECT_EQ(c.path, "2");
    TargetSpec d = spec("@items[10]/Panel/0");
    EXPECT_EQ(d.index, 10);
    EXPECT_EQ(d.path, "Panel/0");
}

TEST(TargetSyntax, TypeQueries) {
    TargetSpec a = spec("#DoughChooseBtn[dough.name=Thin]");
    EXPECT_EQ(a.kind, TargetSpec::Kind::TypeQuery);
    EXPECT_EQ(a.name, "DoughChooseBtn");
    ASSERT_EQ(a.conditions.size(), 1u);
    EXPECT_EQ(a.conditions[0], (FieldCondition{"dough.name", "Thin", false}));
    TargetSpec b = spec("#DoughChooseBtn[dough.name=$ordered.dough.name]");
    EXPECT_EQ(b.conditions[0], (FieldCondition{"dough.name", "ordered.dough.name", true}));
    TargetSpec c = spec("#StretchDought.rollingPin");
    EXPECT_TRUE(c.conditions.empty());
    EXPECT_EQ(c.refField, "rollingPin");
    TargetSpec d = spec("#ShapeChooseBtn[shape=2][label=\"a ] b\"].pieces[3]/0");
    ASSERT_EQ(d.conditions.size(), 2u);
    EXPECT_EQ(d.conditions[1].value, "a ] b");
    EXPECT_EQ(d.refField, "pieces");
    EXPECT_EQ(d.refIndex, 3);
    EXPECT_EQ(d.path, "0");
    EXPECT_EQ(spec("#Knife").name, "Knife");
}

TEST(TargetSyntax, MistakesAreRefused) {
    for (const char* bad : {"", "@", "@a[", "@a[x]", "@a]", "@a/", "#", "#T[", "#T[a]", "#T[=1]",
                            "#T[a..b=1]", "#T.", "#T.f[x]", "#T junk", "a//b", "a/"}) {
        ParsedTarget p = parseTarget(bad);
        EXPECT_FALSE(p.target) << bad;
        EXPECT_NE(p.error.find("bad target"), std::string::npos) << bad;
    }
}

} // namespace
