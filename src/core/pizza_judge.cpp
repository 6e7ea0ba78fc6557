#include "core/pizza_judge.hpp"

#include "platform/base/log.hpp"

namespace game {
namespace {

using platform::Log;

// Every kind the order names must be on the pizza at least once; where the
// order names none, the pizza must have none.
template <class Item>
bool sameKinds(const std::vector<Item>& ordered, const std::vector<Item>& made, const char* found,
               const char* missing, const char* unwanted) {
    if (!ordered.empty()) {
        for (const Item& want : ordered) {
            bool any = false;
            for (const Item& have : made)
                if (have.name == want.name) {
                    Log::line(found);
                    any = true;
                }
            if (!any) {
                Log::line(missing);
                return false;
            }
        }
    } else if (!made.empty()) {
        Log::line(unwanted);
        return false;
    }
    return true;
}

} // namespace

bool pizzaMatchesOrder(const Pizza& made, const Pizza& ordered) {
    if (nameOf(ordered.bakedOption) != nameOf(made.bakedOption)) return false;
    // No dough never matches (an order always names one).
    if (!ordered.dough || !made.dough || ordered.dough->name != made.dough->name) {
        Log::line("Ne valja testo");
        return false;
    }
    Log::line("Valja testo");
    if (ordered.shape != made.shape) {
        Log::line("Ne valja okvir tj oblik");
        return false;
    }
    Log::line("Dobar okvir");
    if (!sameKinds(ordered.toppings, made.toppings, "valja toping", "Ne valja topping 1",
                   "Ne valja topping 2"))
        return false;
    if (!sameKinds(ordered.cheeses, made.cheeses, "valja sir", "Ne valja cheeses 1", "Ne valja cheeses 2"))
        return false;
    if (!sameKinds(ordered.seasoning, made.seasoning, "valja seasoning", "Ne valja seasoning 1",
                   "Ne valja seasoning 2"))
        return false;
    if (ordered.putSauceOnPizza == made.putSauceOnPizza) {
        Log::line("valja sauce");
        return true;
    }
    Log::line("Ne valja sauce");
    return false;
}

} // namespace game
