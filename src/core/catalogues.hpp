// The catalogue assets: what the game offers, authored in data/catalogues/.
// Each is loaded once and shared, so a lock flag cleared through one holder
// is seen by every other. Each is described like the records it lists, with
// the checks of what the game relies on (catalogues.cpp).
#pragma once

#include "core/pizza.hpp"

#include <cstdint>
#include <vector>

namespace game {

struct Doughs {
    std::vector<Dough> testa;
};

struct Sauces {
    std::vector<Sauce> sauces; // only the first is used
};

struct Cheeses {
    std::vector<Cheese> cheeses;
};

struct Toppings {
    std::vector<Topping_Category> toppingsCatgegories;
};

struct Seasonings {
    std::vector<Seasoning> seasonings;
};

// Nothing refers to its contents.
struct Ingridients {};

struct Characters {
    std::vector<TemplateRef> chars; // the customers

    // The index after i, wrapping to the first.
    int returnNext(int i) const;
};

struct OrdersCombinations {
    std::vector<Pizza> orders;

    // A fresh generator seeded from the clock draws from 0 to count - 2, so
    // the last order is never drawn (with one order, that one). The entry
    // itself is returned; nobody may change it. Empty list: nullptr.
    const Pizza* returnRandomPizza(std::uint64_t clockSeed) const;
};

void describeRecord(platform::RecordBuilder<Doughs>& r);
void describeRecord(platform::RecordBuilder<Sauces>& r);
void describeRecord(platform::RecordBuilder<Cheeses>& r);
void describeRecord(platform::RecordBuilder<Toppings>& r);
void describeRecord(platform::RecordBuilder<Seasonings>& r);
void describeRecord(platform::RecordBuilder<Ingridients>& r);
void describeRecord(platform::RecordBuilder<Characters>& r);
void describeRecord(platform::RecordBuilder<OrdersCombinations>& r);

} // namespace game
