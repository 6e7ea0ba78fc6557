/*
 * Checks how a target's text is split into its parts, without a scene or an engine. The first sign
 * decides the kind: @ for a field of the controller, # for a type query, otherwise a point if the
 * text is two numbers and a path if not. Each test parses through wanted and reads the parts that
 * kind fills in; the last one feeds in faulty texts and expects an error instead of a target.
 */
#include "app/target.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

// On a parse error the test is marked failed and an empty target is returned, so the checks after
// it can still run.
ScriptTarget wanted(const std::string& text) {
    ParsedTarget p = parseTarget(text);
    EXPECT_TRUE(p.target) << text << ": " << p.error;
    return p.target.value_or(ScriptTarget{});
}

TEST(TargetSyntax, PointsAndPaths) {
    ScriptTarget p = wanted("540,-12.5");
    EXPECT_EQ(p.kind, ScriptTarget::Kind::Point);
    EXPECT_EQ(p.point, (Vec2{540, -12.5f}));
    ScriptTarget path = wanted("Canvas/PopUps/PopUpRate");
    EXPECT_EQ(path.kind, ScriptTarget::Kind::Path);
    EXPECT_EQ(path.path, "Canvas/PopUps/PopUpRate");
    // Not numbers: a path to an object with a comma in its name.
    EXPECT_EQ(wanted("a,b").kind, ScriptTarget::Kind::Path);
    // Exactly two numbers make a point; a third turns the text back into a path.
    EXPECT_EQ(wanted("1,2,3").kind, ScriptTarget::Kind::Path);
}

TEST(TargetSyntax, ControllerFields) {
    ScriptTarget a = wanted("@phonepart1");
    EXPECT_EQ(a.kind, ScriptTarget::Kind::ControllerField);
    EXPECT_EQ(a.name, "phonepart1");
    // No index is different from index 0: the field is then taken as a single reference.
    EXPECT_FALSE(a.index);
    EXPECT_EQ(a.path, "");
    ScriptTarget b = wanted("@ingridientsOnTable[2]");
    EXPECT_EQ(b.index, 2);
    ScriptTarget c = wanted("@orderDialogCloud/2");
    EXPECT_EQ(c.name, "orderDialogCloud");
    EXPECT_EQ(c.path, "2");
    ScriptTarget d = wanted("@items[10]/Panel/0");
    EXPECT_EQ(d.index, 10);
    EXPECT_EQ(d.path, "Panel/0");
}

TEST(TargetSyntax, TypeQueries) {
    ScriptTarget a = wanted("#DoughChooseBtn[dough.name=Thin]");
    EXPECT_EQ(a.kind, ScriptTarget::Kind::TypeQuery);
    EXPECT_EQ(a.name, "DoughChooseBtn");
    ASSERT_EQ(a.conditions.size(), 1u);
    EXPECT_EQ(a.conditions[0], (FieldCondition{"dough.name", "Thin", false}));
    ScriptTarget b = wanted("#DoughChooseBtn[dough.name=$ordered.dough.name]");
    // The $ is not kept in the value; the flag set to true says to look the value up in the state.
    EXPECT_EQ(b.conditions[0], (FieldCondition{"dough.name", "ordered.dough.name", true}));
    ScriptTarget c = wanted("#StretchDought.rollingPin");
    EXPECT_TRUE(c.conditions.empty());
    EXPECT_EQ(c.refField, "rollingPin");
    // Conditions keep their written order. The ] inside quotes belongs to the value, and the
    // quotes are dropped from it.
    ScriptTarget d = wanted("#ShapeChooseBtn[shape=2][label=\"a ] b\"].pieces[3]/0");
    ASSERT_EQ(d.conditions.size(), 2u);
    EXPECT_EQ(d.conditions[1].value, "a ] b");
    EXPECT_EQ(d.refField, "pieces");
    EXPECT_EQ(d.refIndex, 3);
    EXPECT_EQ(d.path, "0");
    EXPECT_EQ(wanted("#Knife").name, "Knife");
}

TEST(TargetSyntax, MistakesAreRefused) {
    // Names, indexes, conditions and path segments that are opened must also be completed: "a/"
    // ends in an empty segment, "@a[x]" has no number.
    for (const char* bad : {"", "@", "@a[", "@a[x]", "@a]", "@a/", "#", "#T[", "#T[a]", "#T[=1]",
                            "#T[a..b=1]", "#T.", "#T.f[x]", "#T junk", "a//b", "a/"}) {
        ParsedTarget p = parseTarget(bad);
        EXPECT_FALSE(p.target) << bad;
        EXPECT_NE(p.error.find("bad target"), std::string::npos) << bad;
    }
}

} // namespace
