#include "core/catalogues.hpp"

#include "platform/base/log.hpp"

#include <random>

namespace game {

using platform::LoadContext;

namespace {

void checkPlaceable(const TemplateRef& prefab, const std::string& name, const char* kind, LoadContext& ctx) {
    if (!prefab) ctx.fail(std::string(kind) + " '" + name + "' has no template to place");
}

} // namespace

void describeRecord(platform::RecordBuilder<Doughs>& r) {
    r.required("testa", &Doughs::testa).check([](const Doughs& a, LoadContext& ctx) {
        if (a.testa.empty()) ctx.fail("there are no doughs");
    });
}

void describeRecord(platform::RecordBuilder<Sauces>& r) {
    r.required("sauces", &Sauces::sauces).check([](const Sauces& a, LoadContext& ctx) {
        if (a.sauces.empty()) ctx.fail("there must be at least one sauce");
    });
}

void describeRecord(platform::RecordBuilder<Cheeses>& r) {
    r.required("cheeses", &Cheeses::cheeses).check([](const Cheeses& a, LoadContext& ctx) {
        for (auto& c : a.cheeses)
            checkPlaceable(c.prefab, c.name, "cheese", ctx);
    });
}

void describeRecord(platform::RecordBuilder<Toppings>& r) {
    r.required("toppingsCatgegories", &Toppings::toppingsCatgegories)
        .check([](const Toppings& a, LoadContext& ctx) {
            for (auto& cat : a.toppingsCatgegories)
                for (auto& t : cat.toppings)
                    checkPlaceable(t.prefab, t.name, "topping", ctx);
        });
}

void describeRecord(platform::RecordBuilder<Seasonings>& r) {
    r.required("seasonings", &Seasonings::seasonings).check([](const Seasonings& a, LoadContext& ctx) {
        for (auto& s : a.seasonings)
            checkPlaceable(s.prefab, s.name, "seasoning", ctx);
    });
}

void describeRecord(platform::RecordBuilder<Ingridients>&) {}

void describeRecord(platform::RecordBuilder<Characters>& r) {
    r.required("chars", &Characters::chars).check([](const Characters& a, LoadContext& ctx) {
        if (a.chars.empty()) ctx.fail("there must be at least one customer");
    });
}

// Judging and the order text read every order's dough, shape and bake option.
void describeRecord(platform::RecordBuilder<OrdersCombinations>& r) {
    r.required("orders", &OrdersCombinations::orders)
        .check([](const OrdersCombinations& a, LoadContext& ctx) {
            if (a.orders.empty()) ctx.fail("there must be at least one order");
            for (std::size_t i = 0; i < a.orders.size(); ++i) {
                const Pizza& o = a.orders[i];
                ctx.field = "orders[" + std::to_string(i) + "]";
                if (!o.dough || o.dough->name.empty()) ctx.fail("an order needs a dough with a name");
                int shape = static_cast<int>(o.shape), bake = static_cast<int>(o.bakedOption);
                if (shape < 1 || shape > 4) ctx.fail("an order's shape is 1 to 4");
                if (bake < 1 || bake > 2) ctx.fail("an order's bake option is 1 or 2");
            }
        });
}

int Characters::returnNext(int i) const {
    return i + 1 < static_cast<int>(chars.size()) ? i + 1 : 0;
}

const Pizza* OrdersCombinations::returnRandomPizza(std::uint64_t clockSeed) const {
    if (orders.empty()) {
        platform::Log::warning("no orders to draw from");
        return nullptr;
    }
    std::mt19937 rng(static_cast<std::mt19937::result_type>(clockSeed));
    int upper = static_cast<int>(orders.size()) - 1; // exclusive
    int index = 0;
    if (upper > 0) index = std::uniform_int_distribution<int>(0, upper - 1)(rng);
    return &orders[static_cast<std::size_t>(index)];
}

} // namespace game
