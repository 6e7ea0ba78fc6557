#include "core/pizza.hpp"

namespace game {

std::string nameOf(Shapes s) {
    switch (s) {
    case Shapes::circle:
        return "circle";
    case Shapes::star:
        return "star";
    case Shapes::heart:
        return "heart";
    case Shapes::heptagram:
        return "heptagram";
    }
    return std::to_string(static_cast<int>(s));
}

std::string nameOf(BakedOption b) {
    switch (b) {
    case BakedOption::light:
        return "light";
    case BakedOption::hard:
        return "hard";
    }
    return std::to_string(static_cast<int>(b));
}

std::string nameOf(UnlockType u) {
    switch (u) {
    case UnlockType::topping:
        return "topping";
    case UnlockType::cheese:
        return "cheese";
    case UnlockType::seasoning:
        return "seasoning";
    }
    return std::to_string(static_cast<int>(u));
}

std::string nameOf(IngridientType t) {
    switch (t) {
    case IngridientType::dough:
        return "dough";
    case IngridientType::sauce:
        return "sauce";
    }
    return std::to_string(static_cast<int>(t));
}

} // namespace game
