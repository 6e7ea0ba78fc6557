/*
 * Compares a made pizza with the ordered one and stops at the first difference. Dough, shape and
 * the three lists are checked in turn, with the sauce last, and the verdict carries the item at
 * fault where a list fails. The log lines trace how far the judging came.
 */
#include "core/pizza_judge.hpp"

#include "platform/base/log.hpp"

namespace game {
namespace {

using platform::Log;

// Every kind the order names must be on the pizza at least once; where the
// order names none, the pizza must have none.
template <class Item>
bool sameKinds(const std::vector<Item>& ordered, const std::vector<Item>& made, const char* found,
               const char* missing, const char* unwanted, OrderCheck check, OrderVerdict& verdict) {
    // Only names count, not amounts or extras. If olive is ordered, a pizza with olive, olive and
    // corn passes; if ham is ordered too, the verdict names ham as missing.
    if (!ordered.empty()) {
        for (const Item& want : ordered) {
            bool any = false;
            for (const Item& have : made)
                if (have.name == want.name) {
                    // Written once per matching piece, so two olives give two lines; the loop
                    // doesn't stop at the first.
                    Log::line(found);
                    any = true;
                }
            if (!any) {
                Log::line(missing);
                verdict = {check, want.name, false};
                return false;
            }
        }
    } else if (!made.empty()) {
        // Reached only when the order names none of this kind; the first piece made stands for
        // them all.
        Log::line(unwanted);
        verdict = {check, made.front().name, true};
        return false;
    }
    return true;
}

} // namespace

OrderVerdict judgePizza(const Pizza& made, const Pizza& ordered) {
    OrderVerdict verdict;
    // Runs before the first log line and returns without writing one, so a bake mismatch leaves no
    // trace in the log.
    if (nameOf(ordered.bakedOption) != nameOf(made.bakedOption)) return {OrderCheck::bake, {}, false};
    // No dough never matches (an order always names one).
    if (!ordered.dough || !made.dough || ordered.dough->name != made.dough->name) {
        Log::line("Ne valja testo");
        return {OrderCheck::dough, ordered.dough ? ordered.dough->name : std::string(), false};
    }
    Log::line("Valja testo");
    if (ordered.shape != made.shape) {
        Log::line("Ne valja okvir tj oblik");
        return {OrderCheck::shape, {}, false};
    }
    Log::line("Dobar okvir");
    if (!sameKinds(ordered.toppings, made.toppings, "valja toping", "Ne valja topping 1", "Ne valja topping 2",
                   OrderCheck::toppings, verdict))
        return verdict;
    if (!sameKinds(ordered.cheeses, made.cheeses, "valja sir", "Ne valja cheeses 1", "Ne valja cheeses 2",
                   OrderCheck::cheeses, verdict))
        return verdict;
    if (!sameKinds(ordered.seasoning, made.seasoning, "valja seasoning", "Ne valja seasoning 1",
                   "Ne valja seasoning 2", OrderCheck::seasoning, verdict))
        return verdict;
    // The verdict is still at its defaults here, because each earlier failure has returned, so it
    // reports a happy customer.
    if (ordered.putSauceOnPizza == made.putSauceOnPizza) {
        Log::line("valja sauce");
        return verdict;
    }
    Log::line("Ne valja sauce");
    return {OrderCheck::sauce, {}, false};
}

bool pizzaMatchesOrder(const Pizza& made, const Pizza& ordered) { return judgePizza(made, ordered).happy(); }

} // namespace game
