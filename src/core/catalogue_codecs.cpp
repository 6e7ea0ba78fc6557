#include "core/catalogue_codecs.hpp"

#include "platform/core/engine.hpp"
#include "platform/data/record_reader.hpp"
#include "platform/render/resource_codecs.hpp"

namespace game {

using platform::FieldCodec;
using platform::FieldError;
using platform::RecordReader;

namespace {

template <class T>
Value show(const T& v) {
    return FieldCodec<T>::write(v);
}

template <class Item>
Value names(const std::vector<Item>& items) {
    Value j = Value::array();
    for (auto& i : items)
        j.push_back(recordJson(i));
    return j;
}

void checkPlaceable(const TemplateRef& prefab, const std::string& name, const char* kind, LoadContext& ctx) {
    if (!prefab) ctx.fail(std::string(kind) + " '" + name + "' has no template to place");
}

} // namespace

void readRecord(const Value& j, Ingridient& o, LoadContext& ctx) {
    RecordReader r(j, ctx);
    r.required("name", o.name)
        .optional("index", o.index)
        .optional("position", o.position)
        .optional("tableSprite", o.tableSprite)
        .optional("pizza_dough_sprite", o.pizza_dough_sprite)
        .optional("cuttedSprite", o.cuttedSprite)
        .optional("WhenInBowl", o.WhenInBowl)
        .optional("ing_Type", o.ing_Type)
        .optional("intCuttingPoints", o.intCuttingPoints)
        .optional("intCuttingTimes", o.intCuttingTimes)
        .optional("cutHorizontal", o.cutHorizontal)
        .optional("prefabIfForCut", o.prefabIfForCut)
        .optional("prefabIfForCutHorizontal", o.prefabIfForCutHorizontal);
    r.done();
}

void readRecord(const Value& j, Dough& o, LoadContext& ctx) {
    RecordReader r(j, ctx);
    r.required("name", o.name)
        .optional("ingridients", o.ingridients)
        .optional("DoughPicture", o.DoughPicture)
        .optional("StetchDough", o.StetchDough)
        .optional("DoughText", o.DoughText)
        .optional("color", o.color);
    r.done();
}

void readRecord(const Value& j, Sauce& o, LoadContext& ctx) {
    RecordReader r(j, ctx);
    r.optional("ingridients", o.ingridients);
    r.done();
}

void readRecord(const Value& j, Cheese& o, LoadContext& ctx) {
    RecordReader r(j, ctx);
    r.required("name", o.name)
        .optional("MenuSprite", o.MenuSprite)
        .optional("OnPizzaSprite", o.OnPizzaSprite)
        .optional("video_unlocked", o.video_unlocked)
        .optional("prefab", o.prefab)
        .optional("posOnPizza", o.posOnPizza);
    r.done();
}

void readRecord(const Value& j, Topping& o, LoadContext& ctx) {
    RecordReader r(j, ctx);
    r.required("name", o.name)
        .optional("MenuSprite", o.MenuSprite)
        .optional("OnPizzaSprite", o.OnPizzaSprite)
        .optional("video_unlocked", o.video_unlocked)
        .optional("prefab", o.prefab)
        .optional("categoryName", o.categoryName)
        .optional("posOnPizza", o.posOnPizza);
    r.done();
}

void readRecord(const Value& j, Topping_Category& o, LoadContext& ctx) {
    RecordReader r(j, ctx);
    r.required("name", o.name).optional("toppings", o.toppings);
    r.done();
}

void readRecord(const Value& j, Seasoning& o, LoadContext& ctx) {
    RecordReader r(j, ctx);
    r.required("name", o.name)
        .optional("tableSprite", o.tableSprite)
        .optional("OnPizzaSprite", o.OnPizzaSprite)
        .optional("prefab", o.prefab)
        .optional("video_locked", o.video_locked)
        .optional("posOnPizza", o.posOnPizza);
    r.done();
}

void readRecord(const Value& j, Pizza& o, LoadContext& ctx) {
    RecordReader r(j, ctx);
    r.optional("cheeses", o.cheeses)
        .optional("toppings", o.toppings)
        .optional("seasoning", o.seasoning)
        .optional("dough", o.dough)
        .optional("pizzaShape", o.pizzaShape)
        .optional("sauceOnPizza", o.sauceOnPizza)
        .optional("shape", o.shape)
        .optional("putSauceOnPizza", o.putSauceOnPizza)
        .optional("bakedOption", o.bakedOption);
    r.done();
}

Value recordJson(const Ingridient& v) {
    return {{"name", v.name},
            {"tableSprite", show(v.tableSprite)},
            {"cuttedSprite", show(v.cuttedSprite)},
            {"WhenInBowl", show(v.WhenInBowl)},
            {"intCuttingTimes", v.intCuttingTimes},
            {"cutHorizontal", v.cutHorizontal}};
}

Value recordJson(const Dough& v) {
    return {{"name", v.name},
            {"ingridients", names(v.ingridients)},
            {"DoughPicture", show(v.DoughPicture)},
            {"StetchDough", show(v.StetchDough)},
            {"color", v.color}};
}

Value recordJson(const Sauce& v) {
    return {{"ingridients", names(v.ingridients)}};
}

Value recordJson(const Cheese& v) {
    return {{"name", v.name},
            {"OnPizzaSprite", show(v.OnPizzaSprite)},
            {"video_unlocked", v.video_unlocked},
            {"posOnPizza", v.posOnPizza}};
}

Value recordJson(const Topping& v) {
    return {{"name", v.name},
            {"OnPizzaSprite", show(v.OnPizzaSprite)},
            {"video_unlocked", v.video_unlocked},
            {"posOnPizza", v.posOnPizza}};
}

Value recordJson(const Topping_Category& v) {
    return {{"name", v.name}, {"toppings", names(v.toppings)}};
}

Value recordJson(const Seasoning& v) {
    return {{"name", v.name},
            {"OnPizzaSprite", show(v.OnPizzaSprite)},
            {"video_locked", v.video_locked},
            {"posOnPizza", v.posOnPizza}};
}

Value recordJson(const Pizza& v) {
    return {{"dough", v.dough ? recordJson(*v.dough) : Value(nullptr)},
            {"shape", nameOf(v.shape)},
            {"putSauceOnPizza", v.putSauceOnPizza},
            {"bakedOption", nameOf(v.bakedOption)},
            {"toppings", names(v.toppings)},
            {"cheeses", names(v.cheeses)},
            {"seasoning", names(v.seasoning)}};
}

void registerCatalogueTypes(platform::Engine& engine) {
    auto* lib = engine.service<platform::CatalogueLibrary>();
    if (!lib) return;
    lib->registerType<Doughs>("Doughs", [](const Value& j, LoadContext& ctx) {
        auto a = std::make_shared<Doughs>();
        RecordReader(j, ctx).required("testa", a->testa).done();
        if (a->testa.empty()) ctx.fail("there are no doughs");
        return a;
    });
    lib->registerType<Sauces>("Sauces", [](const Value& j, LoadContext& ctx) {
        auto a = std::make_shared<Sauces>();
        RecordReader(j, ctx).required("sauces", a->sauces).done();
        if (a->sauces.empty()) ctx.fail("there must be at least one sauce");
        return a;
    });
    lib->registerType<Cheeses>("Cheeses", [](const Value& j, LoadContext& ctx) {
        auto a = std::make_shared<Cheeses>();
        RecordReader(j, ctx).required("cheeses", a->cheeses).done();
        for (auto& c : a->cheeses)
            checkPlaceable(c.prefab, c.name, "cheese", ctx);
        return a;
    });
    lib->registerType<Toppings>("Toppings", [](const Value& j, LoadContext& ctx) {
        auto a = std::make_shared<Toppings>();
        RecordReader(j, ctx).required("toppingsCatgegories", a->toppingsCatgegories).done();
        for (auto& cat : a->toppingsCatgegories)
            for (auto& t : cat.toppings)
                checkPlaceable(t.prefab, t.name, "topping", ctx);
        return a;
    });
    lib->registerType<Seasonings>("Seasonings", [](const Value& j, LoadContext& ctx) {
        auto a = std::make_shared<Seasonings>();
        RecordReader(j, ctx).required("seasonings", a->seasonings).done();
        for (auto& s : a->seasonings)
            checkPlaceable(s.prefab, s.name, "seasoning", ctx);
        return a;
    });
    lib->registerType<Ingridients>("Ingridients", [](const Value& j, LoadContext& ctx) {
        RecordReader(j, ctx).done();
        return std::make_shared<Ingridients>();
    });
    lib->registerType<Characters>("Characters", [](const Value& j, LoadContext& ctx) {
        auto a = std::make_shared<Characters>();
        RecordReader(j, ctx).required("chars", a->chars).done();
        if (a->chars.empty()) ctx.fail("there must be at least one customer");
        return a;
    });
    lib->registerType<OrdersCombinations>("OrdersCombinations", [](const Value& j, LoadContext& ctx) {
        auto a = std::make_shared<OrdersCombinations>();
        RecordReader(j, ctx).required("orders", a->orders).done();
        if (a->orders.empty()) ctx.fail("there must be at least one order");
        for (std::size_t i = 0; i < a->orders.size(); ++i) {
            const Pizza& o = a->orders[i];
            ctx.field = "orders[" + std::to_string(i) + "]";
            if (!o.dough || o.dough->name.empty()) ctx.fail("an order needs a dough with a name");
            int shape = static_cast<int>(o.shape), bake = static_cast<int>(o.bakedOption);
            if (shape < 1 || shape > 4) ctx.fail("an order's shape is 1 to 4");
            if (bake < 1 || bake > 2) ctx.fail("an order's bake option is 1 or 2");
        }
        return a;
    });
}

} // namespace game

namespace platform {

void FieldCodec<std::shared_ptr<game::Dough>>::read(const Value& j, std::shared_ptr<game::Dough>& out,
                                                    LoadContext& ctx) {
    out.reset();
    if (j.is_null()) return;
    auto d = std::make_shared<game::Dough>();
    game::readRecord(j, *d, ctx);
    out = std::move(d);
}

Value FieldCodec<std::shared_ptr<game::Dough>>::write(const std::shared_ptr<game::Dough>& v) {
    return v ? game::recordJson(*v) : Value(nullptr);
}

} // namespace platform
