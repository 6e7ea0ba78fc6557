/*
 * Checks how a made pizza is judged against an ordered one, both as a yes or no with its log lines
 * and as a verdict naming the failed check. Each table row starts from two equal pizzas, changes
 * one or both through a small function and judges them while a listener collects the log. Bake,
 * dough, shape, toppings, cheeses, seasoning and sauce are checked in that order, and judging
 * stops at the first failure, so the last line shows how far it got. The second table puts the
 * same pair through both entry points and expects the same lines from each.
 */
#include "core/pizza_judge.hpp"

#include "platform/base/log.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace game;
using platform::Log;
using platform::LogKind;

namespace {

// Two toppings, one cheese, one seasoning and sauce decide how many lines kAllPass holds, so a
// change here has to be matched there. A new dough is made on each call, so two base pizzas do not
// share one.
Pizza base() {
    Pizza p;
    p.dough = std::make_shared<Dough>();
    p.dough->name = "Thin";
    p.shape = Shapes::star;
    p.bakedOption = BakedOption::light;
    p.putSauceOnPizza = true;
    p.toppings = {{.name = "A"}, {.name = "B"}};
    p.cheeses = {{.name = "C"}};
    p.seasoning = {{.name = "S"}};
    return p;
}

struct Case {
    const char* what;
    std::function<void(Pizza& made, Pizza& ordered)> change;
    bool result;
    std::vector<std::string> lines; // exactly these, in order
};

std::vector<std::string> judge(const Pizza& made, const Pizza& ordered, bool& result) {
    std::vector<std::string> lines;
    // The listener writes into a local list by reference and so must be removed before the
    // function returns. The text arrives as a view and is copied into a string to outlast the
    // call.
    int id = Log::addListener([&](LogKind, std::string_view t) { lines.emplace_back(t); });
    result = pizzaMatchesOrder(made, ordered);
    Log::removeListener(id);
    return lines;
}

// Seven lines for the base pizza: dough, shape, one for each of the two toppings, cheese,
// seasoning and sauce. A passed bake check writes nothing.
const std::vector<std::string> kAllPass = {"Valja testo", "Dobar okvir",     "valja toping", "valja toping",
                                           "valja sir",   "valja seasoning", "valja sauce"};

} // namespace

TEST(Judging, TableOfChecks) {
    // In the list checks a message ending in 1 means that something ordered is missing, and one
    // ending in 2 that something was made though nothing of that kind was ordered.
    const std::vector<Case> cases = {
        {"same pizza", [](Pizza&, Pizza&) {}, true, kAllPass},
        {"never baked fails silently",
         [](Pizza& m, Pizza&) { m.bakedOption = static_cast<BakedOption>(0); },
         false,
         {}},
        {"other bake fails silently", [](Pizza& m, Pizza&) { m.bakedOption = BakedOption::hard; }, false, {}},
        {"other dough", [](Pizza& m, Pizza&) { m.dough->name = "Thick"; }, false, {"Ne valja testo"}},
        {"no dough", [](Pizza& m, Pizza&) { m.dough.reset(); }, false, {"Ne valja testo"}},
        {"other shape",
         [](Pizza& m, Pizza&) { m.shape = Shapes::heart; },
         false,
         {"Valja testo", "Ne valja okvir tj oblik"}},
        {"unset shape",
         [](Pizza& m, Pizza&) { m.shape = static_cast<Shapes>(0); },
         false,
         {"Valja testo", "Ne valja okvir tj oblik"}},
        {"missing topping",
         [](Pizza& m, Pizza&) { m.toppings = {{.name = "A"}}; },
         false,
         {"Valja testo", "Dobar okvir", "valja toping", "Ne valja topping 1"}},
        {"unwanted topping",
         [](Pizza& m, Pizza& o) {
             // The ordered list has to be empty for this failure; the next row shows that extras
             // beside ordered toppings are accepted.
             o.toppings.clear();
             m.toppings = {{.name = "X"}};
         },
         false,
         {"Valja testo", "Dobar okvir", "Ne valja topping 2"}},
        {"extras, order and repeats do not matter",
         [](Pizza& m, Pizza&) {
             // Three lines come from four pieces: the ordered A matches two of them, the ordered B
             // one, and C matches nothing and is passed over.
             m.toppings = {{.name = "B"}, {.name = "A"}, {.name = "C"}, {.name = "A"}};
         },
         true,
         {"Valja testo", "Dobar okvir", "valja toping", "valja toping", "valja toping", "valja sir",
          "valja seasoning", "valja sauce"}},
        {"missing cheese",
         [](Pizza& m, Pizza&) { m.cheeses.clear(); },
         false,
         {"Valja testo", "Dobar okvir", "valja toping", "valja toping", "Ne valja cheeses 1"}},
        {"cheese listed twice in the order, one piece made",
         [](Pizza&, Pizza& o) {
             // A match does not use the piece up, so one made C answers both ordered ones and
             // writes two lines.
             o.cheeses = {{.name = "C"}, {.name = "C"}};
         },
         true,
         {"Valja testo", "Dobar okvir", "valja toping", "valja toping", "valja sir", "valja sir",
          "valja seasoning", "valja sauce"}},
        {"unwanted cheese",
         [](Pizza& m, Pizza& o) {
             o.cheeses.clear();
             m.cheeses = {{.name = "C"}};
         },
         false,
         {"Valja testo", "Dobar okvir", "valja toping", "valja toping", "Ne valja cheeses 2"}},
        {"missing seasoning",
         [](Pizza& m, Pizza&) { m.seasoning = {{.name = "Z"}}; },
         false,
         {"Valja testo", "Dobar okvir", "valja toping", "valja toping", "valja sir", "Ne valja seasoning 1"}},
        {"unwanted seasoning",
         [](Pizza&, Pizza& o) { o.seasoning.clear(); },
         false,
         {"Valja testo", "Dobar okvir", "valja toping", "valja toping", "valja sir", "Ne valja seasoning 2"}},
        {"no sauce made",
         [](Pizza& m, Pizza&) { m.putSauceOnPizza = false; },
         false,
         {"Valja testo", "Dobar okvir", "valja toping", "valja toping", "valja sir", "valja seasoning",
          "Ne valja sauce"}},
        {"none ordered, none made",
         [](Pizza& m, Pizza& o) {
             o.toppings.clear();
             m.toppings.clear();
             // The sauce check compares the two flags, so no sauce on either side passes and still
             // writes its line.
             o.putSauceOnPizza = m.putSauceOnPizza = false;
         },
         true,
         {"Valja testo", "Dobar okvir", "valja sir", "valja seasoning", "valja sauce"}},
    };
    for (const Case& c : cases) {
        Pizza made = base(), ordered = base();
        // Renaming the made dough must not rename the ordered one, and with separate records the
        // match has to come from the name, not from a shared pointer.
        made.dough = std::make_shared<Dough>(*ordered.dough); // the made pizza has its own dough record
        c.change(made, ordered);
        bool result = false;
        auto lines = judge(made, ordered, result);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
    }
}

// The verdict names the check the log lines end at, and for the lists the
// item that failed it; judging for it writes the very same lines.
TEST(Judging, FirstFailingCheckAsData) {
    // When the item is missing, item names what was ordered; when unwanted is true, it names what
    // was made. Bake, shape and sauce leave it empty, as does a match.
    struct VerdictCase {
        const char* what;
        std::function<void(Pizza& made, Pizza& ordered)> change;
        OrderCheck failed;
        std::string item;
        bool unwanted;
    };
    const std::vector<VerdictCase> cases = {
        {"same pizza", [](Pizza&, Pizza&) {}, OrderCheck::none, "", false},
        {"bake before all",
         [](Pizza& m, Pizza&) {
             // Two things are wrong at once, to show that the earlier check is the one reported.
             m.bakedOption = BakedOption::hard;
             m.dough->name = "Thick";
         },
         OrderCheck::bake, "", false},
        {"other dough: the ordered one", [](Pizza& m, Pizza&) { m.dough->name = "Thick"; }, OrderCheck::dough,
         "Thin", false},
        {"no dough", [](Pizza& m, Pizza&) { m.dough.reset(); }, OrderCheck::dough, "Thin", false},
        {"other shape", [](Pizza& m, Pizza&) { m.shape = Shapes::heart; }, OrderCheck::shape, "", false},
        {"the first missing topping", [](Pizza& m, Pizza&) { m.toppings = {{.name = "A"}}; },
         OrderCheck::toppings, "B", false},
        {"an unwanted topping: the first made",
         [](Pizza& m, Pizza& o) {
             o.toppings.clear();
             m.toppings = {{.name = "X"}, {.name = "Y"}};
         },
         OrderCheck::toppings, "X", true},
        {"missing cheese", [](Pizza& m, Pizza&) { m.cheeses.clear(); }, OrderCheck::cheeses, "C", false},
        {"unwanted seasoning", [](Pizza&, Pizza& o) { o.seasoning.clear(); }, OrderCheck::seasoning, "S",
         true},
        {"sauce last", [](Pizza& m, Pizza&) { m.putSauceOnPizza = false; }, OrderCheck::sauce, "", false},
    };
    for (const VerdictCase& c : cases) {
        Pizza made = base(), ordered = base();
        made.dough = std::make_shared<Dough>(*ordered.dough);
        c.change(made, ordered);
        bool matches = false;
        const auto expectedLines = judge(made, ordered, matches);
        std::vector<std::string> lines;
        // judge() calls the other entry point, so the lines of judgePizza() need a listener of
        // their own.
        int id = Log::addListener([&](LogKind, std::string_view t) { lines.emplace_back(t); });
        const OrderVerdict v = judgePizza(made, ordered);
        Log::removeListener(id);
        EXPECT_EQ(v.failed, c.failed) << c.what;
        EXPECT_EQ(v.item, c.item) << c.what;
        EXPECT_EQ(v.unwanted, c.unwanted) << c.what;
        EXPECT_EQ(v.happy(), matches) << c.what;
        EXPECT_EQ(lines, expectedLines) << c.what;
    }
}
