// The pizza records and catalogues read, print and copy from their one
// description: every field a record holds comes back out of `print` as it
// was written (pictures and templates by name; shapes, bake options and
// ingredient kinds by name), copies print the same, and bad data is named
// by its field with the messages the catalogues always gave.
#include "core/catalogue_codecs.hpp"
#include "platform/data/scene_loader.hpp"
#include "platform/render/render_classes.hpp"
#include "platform/view/view_classes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace game;
using namespace platform;

namespace {

const std::string kData = std::string(PIZZA_SOURCE_DIR) + "/data";

// Sets up an engine with the real data folder, so that pictures and templates named in a record
// can be looked up, and runs a read through a context of its own. The tests pass the reading step
// in as a function, which lets one table hold records of different types.
class Records : public ::testing::Test {
protected:
    Records() {
        installView(engine, 1080, 1920);
        RenderSetup render;
        // Art is taken from the build folder as well as from the source tree, so the data has to
        // be built before these tests run.
        render.artFolders = {std::string(PIZZA_BINARY_DIR) + "/data/art", kData + "/art"};
        render.draw = false;
        installRender(engine, std::move(render));
        loader.install(engine);
        registerCatalogueTypes(engine);
        // These two objects are the targets of the paths Board/Start and Board/End in the Point
        // rows. Board/Middle is left out on purpose of the error row that needs an unknown path.
        board.addChild(std::make_unique<SceneObject>("Start"));
        board.addChild(std::make_unique<SceneObject>("End"));
    }

    using Run = std::function<Value(const Value&, LoadContext&)>;

    // Read, then printed; a copy of what was read must print the same.
    template <class T>
    static Run printed() {
        // The function returned hides the record type T, so rows for different types fit one
        // table. The fixups run before the copy and the print, because a reference the read has
        // put off is not yet filled in until then.
        return [](const Value& j, LoadContext& ctx) {
            T read;
            readRecord(j, read, ctx);
            ctx.runFixups();
            T copy;
            copyRecord(read, copy, Remap{});
            // The copy starts from defaults, so a field that copyRecord() left out is noticed only
            // when the input gives it some other value. This is why the records below fill in
            // their fields.
            EXPECT_EQ(recordJson(copy), recordJson(read)) << "the copy differs";
            return recordJson(read);
        };
    }

    // A new context for each call keeps pending fixups and roots of one row away from the next.
    // The file name given here is the one error messages start with, and the board as root is what
    // makes object paths resolve.
    Value run(const Run& r, const Value& j) {
        LoadContext ctx(&engine, "records.json");
        ctx.roots = {&board};
        return r(j, ctx);
    }

    // The message of the LoadError, or nothing when the record was read.
    std::optional<std::string> failure(const Run& r, const Value& j) {
        // Only a LoadError counts as an expected failure; any other exception leaves this function
        // and fails the test.
        try {
            run(r, j);
        } catch (const LoadError& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    // Members are destroyed in reverse order, so the loader, declared first, outlives the engine
    // it is installed in. Keep it above the engine.
    SceneLoader loader{DataFolder(kData)};
    Engine engine;
    SceneObject board{"Board"};
};

// Whole records as an editor writes them, every field given.
const Value kTomato = {{"name", "tomato"},
                       {"index", 2},
                       {"position", {0.5, -1.5}},
                       {"tableSprite", "ing_tomato"},
                       {"pizza_dough_sprite", "tomato_chunk"},
                       {"cuttedSprite", "ing_tomato_cut"},
                       {"WhenInBowl", "sauce_mix_1"},
                       {"ing_Type", 1},
                       {"intCuttingPoints", 3},
                       {"intCuttingTimes", 4},
                       {"cutHorizontal", true},
                       {"prefabIfForCut", "ui/point"},
                       {"prefabIfForCutHorizontal", "ui/text_plate"}};
// The colour parts are exact in binary, so they can be compared for equality after being held as
// floats; a value such as 0.1 might not come back the same.
const Value kDough = {{"name", "Classic"},
                      {"ingridients", {kTomato}},
                      {"DoughPicture", "dough_classic"},
                      {"StetchDough", "dough_classic_rolled"},
                      {"DoughText", "dough_classic_label"},
                      {"color", {1, 0.5, 0.25, 1}}};
const Value kCheese = {{"name", "mozzarella"},
                       {"MenuSprite", "cheese_mozzarella"},
                       {"OnPizzaSprite", "cheese_mozzarella_piece"},
                       {"video_unlocked", true},
                       {"prefab", "cheese_mozzarella"},
                       {"posOnPizza", {1, 2, 0}}};
const Value kTopping = {{"name", "ham"},
                        {"MenuSprite", "topping_ham"},
                        {"OnPizzaSprite", "topping_ham_piece"},
                        {"video_unlocked", false},
                        {"prefab", "topping_ham"},
                        {"categoryName", "meat"},
                        {"posOnPizza", {-0.5, 0.25, 0}}};
// A seasoning has video_locked where cheeses and toppings have video_unlocked. The test of bad
// data relies on the difference: video_unlocked is an unknown key here.
const Value kSeasoning = {{"name", "basil"},
                          {"tableSprite", "seasoning_basil"},
                          {"OnPizzaSprite", "seasoning_basil_piece"},
                          {"prefab", "seasoning_basil"},
                          {"video_locked", true},
                          {"posOnPizza", {0, 0.5, 0}}};

// The record is taken by value, so the shared constants stay as they are. A merge patch replaces
// the keys it names and keeps the others; an array is replaced whole, not joined, and a null would
// remove its key.
Value with(Value v, const Value& changes) {
    v.merge_patch(changes);
    return v;
}

} // namespace

TEST_F(Records, EveryFieldPrintsAsWrittenAndCopiesWhole) {
    // The input gives the kind as the number 1 and the print gives its name, so the expected
    // tomato differs from kTomato in this one field.
    const Value tomato = with(kTomato, {{"ing_Type", "sauce"}});
    // The dough's list has to be replaced too, since the tomato nested in it prints with the name
    // of its kind as well.
    const Value dough = with(kDough, {{"ingridients", {tomato}}});
    struct Case {
        const char* type;
        Run run;
        Value in, printed;
    };
    // What goes in and what comes out differ only where a number stands for a name: ing_Type 1
    // prints as sauce, shape 3 as heart and bakedOption 2 as hard. The other values come back
    // unchanged, at the top level and in nested records.
    const Case cases[] = {
        {"Ingridient", printed<Ingridient>(), kTomato, tomato},
        {"Dough", printed<Dough>(), kDough, dough},
        {"Sauce",
         printed<Sauce>(),
         {{"ingridients", {kTomato, kTomato}}},
         {{"ingridients", {tomato, tomato}}}},
        {"Cheese", printed<Cheese>(), kCheese, kCheese},
        {"Topping", printed<Topping>(), kTopping, kTopping},
        {"Topping_Category",
         printed<Topping_Category>(),
         {{"name", "meat"}, {"toppings", {kTopping}}},
         {{"name", "meat"}, {"toppings", {kTopping}}}},
        {"Seasoning", printed<Seasoning>(), kSeasoning, kSeasoning},
        {"Pizza",
         printed<Pizza>(),
         {{"cheeses", {kCheese}},
          {"toppings", {kTopping, kTopping}},
          {"seasoning", {kSeasoning}},
          {"dough", kDough},
          {"pizzaShape", "shape_heart"},
          {"sauceOnPizza", "sauce_in_bowl"},
          {"shape", 3},
          {"putSauceOnPizza", true},
          {"bakedOption", 2}},
         {{"cheeses", {kCheese}},
          {"toppings", {kTopping, kTopping}},
          {"seasoning", {kSeasoning}},
          {"dough", dough},
          {"pizzaShape", "shape_heart"},
          {"sauceOnPizza", "sauce_in_bowl"},
          {"shape", "heart"},
          {"putSauceOnPizza", true},
          {"bakedOption", "hard"}}},
        {"Point",
         printed<Point>(),
         {{"p1", "Board/Start"}, {"p2", "Board/End"}, {"cutted", true}},
         {{"p1", "Board/Start"}, {"p2", "Board/End"}, {"cutted", true}}},
        {"Character",
         printed<Character>(),
         {{"mouthsHappy", {"customer_kid_happy", "reaction_yummy"}},
          {"mouthsUnhappy", {"customer_kid_unhappy"}},
          {"eye", "sparkle"},
          {"eyeShape", "cloud_small"},
          {"eyebrow", "clock_hand"}},
         {{"mouthsHappy", {"customer_kid_happy", "reaction_yummy"}},
          {"mouthsUnhappy", {"customer_kid_unhappy"}},
          {"eye", "sparkle"},
          {"eyeShape", "cloud_small"},
          {"eyebrow", "clock_hand"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(run(c.run, c.in), c.printed);
    }
}

// An unset shape or bake option has no name and prints as the text "0", not as a number. Unset
// pictures and templates print as null, lists as empty arrays and the colour as four ones. The
// defaults appear in nested records too, as in the topping and the dough.
TEST_F(Records, LeftOutFieldsPrintAtTheirDefaults) {
    // An order entry as the catalogue writes it, and the pizza being made.
    EXPECT_EQ(run(printed<Pizza>(), {{"dough", {{"name", "Corn"}}}, {"toppings", {{{"name", "egg"}}}}}),
              (Value{{"cheeses", Value::array()},
                     {"toppings",
                      {{{"name", "egg"},
                        {"MenuSprite", nullptr},
                        {"OnPizzaSprite", nullptr},
                        {"video_unlocked", false},
                        {"prefab", nullptr},
                        {"categoryName", ""},
                        {"posOnPizza", {0, 0, 0}}}}},
                     {"seasoning", Value::array()},
                     {"dough",
                      {{"name", "Corn"},
                       {"ingridients", Value::array()},
                       {"DoughPicture", nullptr},
                       {"StetchDough", nullptr},
                       {"DoughText", nullptr},
                       {"color", {1, 1, 1, 1}}}},
                     {"pizzaShape", nullptr},
                     {"sauceOnPizza", nullptr},
                     {"shape", "0"},
                     {"putSauceOnPizza", false},
                     {"bakedOption", "0"}}));
    EXPECT_EQ(recordJson(Point{}), (Value{{"p1", nullptr}, {"p2", nullptr}, {"cutted", false}}));
}

TEST_F(Records, ACopiedPizzaHasItsOwnListsAndSharesItsDough) {
    Pizza from;
    from.dough = std::make_shared<Dough>(Dough{.name = "Thin"});
    from.toppings = {{.name = "ham"}, {.name = "egg"}};
    from.shape = Shapes::star;
    Pizza to;
    // The target starts with a cheese that the source lacks, so the copy has to replace the list;
    // adding to it would leave blue behind.
    to.cheeses = {{.name = "blue"}};
    copyRecord(from, to, Remap{});
    EXPECT_TRUE(to.cheeses.empty());
    ASSERT_EQ(to.toppings.size(), 2u);
    // Renaming in the copy shows whether the lists are separate: had the topping been shared, the
    // source would now read tuna as well.
    to.toppings[0].name = "tuna";
    EXPECT_EQ(from.toppings[0].name, "ham");
    EXPECT_EQ(to.dough, from.dough); // a reference to the dough chosen
    EXPECT_EQ(to.shape, Shapes::star);
}

TEST_F(Records, BadDataNamesTheFieldAndTheCatalogueChecksKeepTheirMessages) {
    struct Case {
        const char* what;
        Run run;
        Value in;
        std::string where, message; // where: "" for no field
    };
    // The argument is used only for its type; a new record is made for each run. The fixups are
    // part of the run so that an error raised only when references are settled is caught as well.
    // The returned value is empty because these rows look at the error alone.
    auto read = [](auto record) -> Run {
        return [](const Value& j, LoadContext& ctx) {
            decltype(record) r;
            readRecord(j, r, ctx);
            ctx.runFixups();
            return Value();
        };
    };
    // A field inside a list of records is named without its place, as in ingridients.WhenInBow,
    // while the order checks give the place counted from 0: the first order is good and the second
    // lacks a dough, hence orders[1]. Checks on a catalogue as a whole name no field. The shape 5
    // is one past the upper end of 1 to 4, and the order with no bake option has a valid shape of
    // 4, so that only the bake option can fail.
    const Case cases[] = {
        {"a cheese needs a name", read(Cheese{}), {{"MenuSprite", "cheese_blue"}}, "name", "missing"},
        {"unknown key",
         read(Seasoning{}),
         {{"name", "basil"}, {"video_unlocked", true}},
         "video_unlocked",
         "unknown field 'video_unlocked'"},
        {"unknown key of a nested record",
         read(Dough{}),
         {{"name", "Thin"}, {"ingridients", {{{"name", "flour"}, {"WhenInBow", "bowl_classic_1"}}}}},
         "ingridients.WhenInBow",
         "unknown field 'WhenInBow'"},
        {"a picture by its name", read(Pizza{}), {{"pizzaShape", 3}}, "pizzaShape", "written as its name"},
        {"a template by its name",
         read(Topping{}),
         {{"name", "ham"}, {"prefab", 7}},
         "prefab",
         "a template is named by its file name"},
        {"an order's dough inline",
         read(Pizza{}),
         {{"dough", {{"name", "Thin"}, {"colour", "#fff"}}}},
         "dough.colour",
         "unknown field 'colour'"},
        {"a whole number",
         read(Ingridient{}),
         {{"name", "salt"}, {"intCuttingTimes", 1.5}},
         "intCuttingTimes",
         "whole number"},
        {"an object path",
         read(Point{}),
         {{"p1", "Board/Middle"}},
         "p1",
         "unknown object path 'Board/Middle'"},
        {"doughs listed", read(Doughs{}), {{"type", "Doughs"}}, "testa", "missing"},
        {"no doughs", read(Doughs{}), {{"testa", Value::array()}}, "", "there are no doughs"},
        {"no sauce", read(Sauces{}), {{"sauces", Value::array()}}, "", "there must be at least one sauce"},
        {"a cheese to place",
         read(Cheeses{}),
         {{"cheeses", {{{"name", "brie"}}}}},
         "",
         "cheese 'brie' has no template to place"},
        {"a topping to place",
         read(Toppings{}),
         {{"toppingsCatgegories", {{{"name", "fish"}, {"toppings", {kTopping, {{"name", "eel"}}}}}}}},
         "",
         "topping 'eel' has no template to place"},
        {"a seasoning to place",
         read(Seasonings{}),
         {{"seasonings", {{{"name", "dill"}}}}},
         "",
         "seasoning 'dill' has no template to place"},
        {"nothing in Ingridients",
         read(Ingridients{}),
         {{"items", Value::array()}},
         "items",
         "unknown field 'items'"},
        {"no customer",
         read(Characters{}),
         {{"chars", Value::array()}},
         "",
         "there must be at least one customer"},
        {"no order",
         read(OrdersCombinations{}),
         {{"orders", Value::array()}},
         "",
         "there must be at least one order"},
        {"an order's dough",
         read(OrdersCombinations{}),
         {{"orders",
           {{{"dough", {{"name", "Thin"}}}, {"shape", 1}, {"bakedOption", 1}},
            {{"shape", 1}, {"bakedOption", 1}}}}},
         "orders[1]",
         "an order needs a dough with a name"},
        {"an order's shape",
         read(OrdersCombinations{}),
         {{"orders", {{{"dough", {{"name", "Thin"}}}, {"shape", 5}, {"bakedOption", 1}}}}},
         "orders[0]",
         "an order's shape is 1 to 4"},
        {"an order's bake option",
         read(OrdersCombinations{}),
         {{"orders", {{{"dough", {{"name", "Thin"}}}, {"shape", 4}}}}},
         "orders[0]",
         "an order's bake option is 1 or 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<std::string> error = failure(c.run, c.in);
        // The message is read through the optional below, so a row that loads without an error has
        // to end the test here.
        ASSERT_TRUE(error.has_value());
        // For the field name this gives records.json: object '(root)': field 'name', and without a
        // field it ends after the object.
        const std::string where =
            "records.json: object '(root)'" + (c.where.empty() ? std::string() : ": field '" + c.where + "'");
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix. The colon added at the end keeps a field such as dough from matching the longer
        // dough.colour.
        EXPECT_EQ(error->rfind(where + ": ", 0), 0u) << *error;
        // The message may stand anywhere in the error, so a row can give just the part that
        // matters, such as "whole number".
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}
