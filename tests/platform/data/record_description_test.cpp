// A record described once is read, printed and copied from that one list:
// a small recipe with a list of steps (each holding an object reference)
// and an enumeration printed by name.
#include "platform/core/scene_object.hpp"
#include "platform/data/record_description.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace recordtest {

using namespace platform;

// No enumerator is 0, so a Recipe whose heat was left out holds a value without a name.
enum class Heat { low = 1, high = 2 };

// Used for printing: the data gives 2 and the output says "high". A value without a name falls
// back to its number, so the default heat prints as "0".
std::string heatName(Heat h) {
    return h == Heat::low ? "low" : h == Heat::high ? "high" : std::to_string(static_cast<int>(h));
}

struct Step {
    std::string name;
    Ref<SceneObject> at;
    int pause = 0;
};

struct Recipe {
    std::string title;
    std::vector<Step> steps;
    Heat heat = static_cast<Heat>(0);
    Vec2 spot;
    bool hot = false;
};

// Stands in the namespace of the record, where argument-dependent lookup finds it through Step.
// Recipe's list of steps is read by this description, which is how a nested error gets a name such
// as 'steps.paus'.
void describeRecord(RecordBuilder<Step>& r) {
    r.required("name", &Step::name).optional("at", &Step::at).optional("pause", &Step::pause);
}

void describeRecord(RecordBuilder<Recipe>& r) {
    r.required("title", &Recipe::title)
        .optional("steps", &Recipe::steps)
        .optional("heat", &Recipe::heat, heatName)
        .optional("spot", &Recipe::spot)
        .optional("hot", &Recipe::hot)
        .check([](const Recipe& rec, LoadContext& ctx) {
            // Looks at two fields together, which no single field's reader could do. The failure
            // therefore carries no field name of the recipe's own.
            if (rec.hot && rec.steps.empty()) ctx.fail("a hot recipe has steps");
        });
}

} // namespace recordtest

using namespace platform;
using namespace recordtest;

namespace {

class Records : public ::testing::Test {
protected:
    // The kitchen owns both children; oven and table are plain pointers used to compare
    // identities, valid as long as the kitchen lives.
    Records() {
        oven = kitchen.addChild(std::make_unique<SceneObject>("Oven"));
        table = kitchen.addChild(std::make_unique<SceneObject>("Table"));
    }

    // Through the field codec, as a component field or a list entry is read.
    Recipe read(const Value& j) {
        LoadContext ctx(nullptr, "recipe.json");
        // Object paths are looked up from these roots, which is how "Kitchen/Table" can be found.
        ctx.roots = {&kitchen};
        Recipe r;
        FieldCodec<Recipe>::read(j, r, ctx);
        // Runs while r is still in place, before it is handed back, so the references are settled
        // and a bad path such as "Cellar" throws from within read.
        ctx.runFixups();
        return r;
    }

    SceneObject kitchen{"Kitchen"};
    SceneObject* oven = nullptr;
    SceneObject* table = nullptr;
};

} // namespace

TEST_F(Records, ReadAndPrintedFromOneDescription) {
    struct Case {
        const char* what;
        Value in;
        Value printed; // null: printed as given
    };
    // The first case shows where output differs from input: "Oven" prints as its full path
    // "Kitchen/Oven", the pause left out prints as 0, and heat 2 prints as "high".
    const Case cases[] = {
        {"every field",
         {{"title", "bread"},
          {"steps",
           {{{"name", "knead"}, {"at", "Kitchen/Table"}, {"pause", 2}}, {{"name", "bake"}, {"at", "Oven"}}}},
          {"heat", 2},
          {"spot", {0.5, -1}},
          {"hot", true}},
         {{"title", "bread"},
          {"steps",
           {{{"name", "knead"}, {"at", "Kitchen/Table"}, {"pause", 2}},
            {{"name", "bake"}, {"at", "Kitchen/Oven"}, {"pause", 0}}}},
          {"heat", "high"},
          {"spot", {0.5, -1}},
          {"hot", true}}},
        {"optional fields left out keep their defaults, and still print",
         {{"title", "salad"}},
         {{"title", "salad"}, {"steps", Value::array()}, {"heat", "0"}, {"spot", {0, 0}}, {"hot", false}}},
        {"a catalogue record's \"type\" is not a field",
         {{"type", "Recipe"}, {"title", "soup"}},
         {{"title", "soup"}, {"steps", Value::array()}, {"heat", "0"}, {"spot", {0, 0}}, {"hot", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recipe r = read(c.in);
        EXPECT_EQ(FieldCodec<Recipe>::write(r), c.printed);
        EXPECT_EQ(recordJson(r), c.printed);
    }
    // Printed paths cannot show which object a reference holds, so the first case is read again
    // and its pointers are compared.
    Recipe bread = read(cases[0].in);
    ASSERT_EQ(bread.steps.size(), 2u);
    EXPECT_EQ(bread.steps[0].at.get(), table);
    EXPECT_EQ(bread.steps[1].at.get(), oven);
    EXPECT_EQ(bread.heat, Heat::high);
}

TEST_F(Records, BadDataIsNamedByItsField) {
    struct Case {
        Value in;
        std::string field; // empty: no field in the message
        std::string message;
    };
    // A field inside a list is named without its index: a bad key in the first step is
    // 'steps.paus'. The last two rows concern the record as a whole and expect no field.
    const Case cases[] = {
        {{{"steps", Value::array()}}, "title", "missing"},
        {{{"title", "x"}, {"tittle", "x"}}, "tittle", "unknown field 'tittle'"},
        {{{"title", "x"}, {"steps", {{{"name", "a"}, {"paus", 1}}}}}, "steps.paus", "unknown field 'paus'"},
        {{{"title", "x"}, {"steps", {{{"pause", 1}}}}}, "steps.name", "missing"},
        {{{"title", "x"}, {"steps", {{{"name", "a"}, {"pause", 1.5}}}}}, "steps.pause", "whole number"},
        {{{"title", "x"}, {"steps", {{{"name", "a"}, {"at", "Cellar"}}}}},
         "steps.at",
         "unknown object path 'Cellar'"},
        {{{"title", "x"}, {"steps", "knead"}}, "steps", "expected a list"},
        {Value::array(), "", "a record is a JSON object"},
        {{{"title", "x"}, {"hot", true}}, "", "a hot recipe has steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.dump());
        // Optional, so that no error at all is told apart from an error with an empty text.
        std::optional<std::string> error;
        try {
            read(c.in);
        } catch (const LoadError& e) {
            error = e.what();
        }
        ASSERT_TRUE(error.has_value());
        // rfind with position 0 can match at the start alone, so this tests a prefix.
        EXPECT_EQ(error->rfind("recipe.json: object '(root)'", 0), 0u) << *error;
        if (c.field.empty())
            EXPECT_EQ(error->find("field '"), std::string::npos) << *error;
        else
            EXPECT_NE(error->find("field '" + c.field + "': "), std::string::npos) << *error;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

TEST_F(Records, ACheckSeesTheWholeRecordAndLeavesTheFieldAsItWas) {
    LoadContext ctx(nullptr, "recipe.json");
    // Stands for the caller's field that holds the record. Reading must put it back after visiting
    // the record's own fields, and a failing check is reported under it.
    ctx.field = "Cook.recipe";
    Recipe r;
    readRecord(Value{{"title", "x"}, {"steps", {{{"name", "a"}}}}, {"hot", true}}, r, ctx);
    EXPECT_EQ(ctx.field, "Cook.recipe");
    try {
        Recipe bare;
        readRecord(Value{{"title", "x"}, {"hot", true}}, bare, ctx);
        FAIL() << "the check let a hot recipe without steps through";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("field 'Cook.recipe': a hot recipe has steps"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(Records, CopiesFieldByFieldIntoTheCopiedTree) {
    Recipe from = read(
        Value{{"title", "bread"},
              {"steps", {{{"name", "knead"}, {"at", "Kitchen/Table"}}, {{"name", "bake"}, {"at", "Oven"}}}},
              {"heat", 1},
              {"spot", {2, 3}},
              {"hot", true}});
    // The kitchen copied: its oven has a copy, the table stays outside.
    SceneObject ovenCopy("Oven");
    Remap remap;
    // Maps an original to its copy. The table is left out on purpose, so references to it must
    // stay as they are.
    remap.map[oven] = &ovenCopy;

    Recipe to;
    // Starts with more entries than the source, one of them filled, to show that copying shrinks
    // the list and overwrites what was there.
    to.steps.resize(5);
    to.steps[0].name = "left over";
    FieldCodec<Recipe>::copy(from, to, remap);
    ASSERT_EQ(to.steps.size(), 2u);
    EXPECT_EQ(to.steps[0].name, "knead");
    EXPECT_EQ(to.steps[0].at.get(), table);
    EXPECT_EQ(to.steps[1].at.get(), &ovenCopy); // inside a list of records
    EXPECT_EQ(from.steps[1].at.get(), oven);
    EXPECT_EQ(to.heat, Heat::low);
    EXPECT_EQ(to.spot.x, 2);
    EXPECT_TRUE(to.hot);

    // Lists of records are the copy's own.
    to.steps[0].name = "fold";
    EXPECT_EQ(from.steps[0].name, "knead");

    // A record copied onto itself stays whole.
    FieldCodec<Recipe>::copy(from, from, remap);
    // The map still leads from oven to ovenCopy, yet the reference must keep pointing at oven:
    // copying a record onto itself changes nothing.
    EXPECT_EQ(from.steps.size(), 2u);
    EXPECT_EQ(from.steps[1].at.get(), oven);
}
