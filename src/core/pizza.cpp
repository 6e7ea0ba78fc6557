/*
 * Binds the fields of each pizza record to text keys and spells the enum values as words. The
 * builder calls chain, so one statement carries a record's whole list, and a record nested in
 * another, such as a topping in a pizza, has its own overload. The nameOf functions serve the enum
 * fields through byName, but other code leans on the same words: the judge compares bake options
 * by them, and the pizza display finds its shape object by them. Nothing here keeps state.
 */
#include "core/pizza.hpp"

#include "core/catalogue_codecs.hpp"
#include "platform/render/resource_codecs.hpp"

namespace game {

namespace {

// Records print shapes, bake options and ingredient kinds by name, the way
// scripts and the order text speak of them.
constexpr auto byName = [](auto v) { return nameOf(v); };

} // namespace

// The quoted keys are what record data is matched against, so a renamed member should keep its
// key. Only the name is required, because items are told apart by it.
void describeRecord(platform::RecordBuilder<Ingridient>& r) {
    r.required("name", &Ingridient::name)
        .optional("index", &Ingridient::index)
        .optional("position", &Ingridient::position)
        .optional("tableSprite", &Ingridient::tableSprite)
        .optional("pizza_dough_sprite", &Ingridient::pizza_dough_sprite)
        .optional("cuttedSprite", &Ingridient::cuttedSprite)
        .optional("WhenInBowl", &Ingridient::WhenInBowl)
        .optional("ing_Type", &Ingridient::ing_Type, byName)
        .optional("intCuttingPoints", &Ingridient::intCuttingPoints)
        .optional("intCuttingTimes", &Ingridient::intCuttingTimes)
        .optional("cutHorizontal", &Ingridient::cutHorizontal)
        .optional("prefabIfForCut", &Ingridient::prefabIfForCut)
        .optional("prefabIfForCutHorizontal", &Ingridient::prefabIfForCutHorizontal);
}

// The ingredients are whole records held by value, so a copied dough has its own list. The colour
// is the tint that the pizza display puts on the base and the sauce.
void describeRecord(platform::RecordBuilder<Dough>& r) {
    r.required("name", &Dough::name)
        .optional("ingridients", &Dough::ingridients)
        .optional("DoughPicture", &Dough::DoughPicture)
        .optional("StetchDough", &Dough::StetchDough)
        .optional("DoughText", &Dough::DoughText)
        .optional("color", &Dough::color);
}

// A sauce has no name to be told apart by, so nothing is required and an empty sauce is a valid
// record.
void describeRecord(platform::RecordBuilder<Sauce>& r) {
    r.optional("ingridients", &Sauce::ingridients);
}

// The position is where restoreToppingsAndCheeses puts the piece again in a later scene, so it
// must travel with the record.
void describeRecord(platform::RecordBuilder<Cheese>& r) {
    r.required("name", &Cheese::name)
        .optional("MenuSprite", &Cheese::MenuSprite)
        .optional("OnPizzaSprite", &Cheese::OnPizzaSprite)
        .optional("video_unlocked", &Cheese::video_unlocked)
        .optional("prefab", &Cheese::prefab)
        .optional("posOnPizza", &Cheese::posOnPizza);
}

// The name does more than identify a topping: "egg" also selects a larger scale and the list of
// pieces to bake.
void describeRecord(platform::RecordBuilder<Topping>& r) {
    r.required("name", &Topping::name)
        .optional("MenuSprite", &Topping::MenuSprite)
        .optional("OnPizzaSprite", &Topping::OnPizzaSprite)
        .optional("video_unlocked", &Topping::video_unlocked)
        .optional("prefab", &Topping::prefab)
        .optional("categoryName", &Topping::categoryName)
        .optional("posOnPizza", &Topping::posOnPizza);
}

void describeRecord(platform::RecordBuilder<Topping_Category>& r) {
    r.required("name", &Topping_Category::name).optional("toppings", &Topping_Category::toppings);
}

// The lock key is "video_locked" here but "video_unlocked" for cheeses and toppings; true means
// locked under both.
void describeRecord(platform::RecordBuilder<Seasoning>& r) {
    r.required("name", &Seasoning::name)
        .optional("tableSprite", &Seasoning::tableSprite)
        .optional("OnPizzaSprite", &Seasoning::OnPizzaSprite)
        .optional("prefab", &Seasoning::prefab)
        .optional("video_locked", &Seasoning::video_locked)
        .optional("posOnPizza", &Seasoning::posOnPizza);
}

// The dough is a reference: a copied pizza shares it.
void describeRecord(platform::RecordBuilder<Pizza>& r) {
    // No field is required, so a pizza just begun is a valid record: its lists are empty, its
    // dough is null, and its shape and bake option both print as "0".
    r.optional("cheeses", &Pizza::cheeses)
        .optional("toppings", &Pizza::toppings)
        .optional("seasoning", &Pizza::seasoning)
        .optional("dough", &Pizza::dough)
        .optional("pizzaShape", &Pizza::pizzaShape)
        .optional("sauceOnPizza", &Pizza::sauceOnPizza)
        .optional("shape", &Pizza::shape, byName)
        .optional("putSauceOnPizza", &Pizza::putSauceOnPizza)
        .optional("bakedOption", &Pizza::bakedOption, byName);
}

void describeRecord(platform::RecordBuilder<Point>& r) {
    r.optional("p1", &Point::p1).optional("p2", &Point::p2).optional("cutted", &Point::cutted);
}

void describeRecord(platform::RecordBuilder<Character>& r) {
    r.optional("mouthsHappy", &Character::mouthsHappy)
        .optional("mouthsUnhappy", &Character::mouthsUnhappy)
        .optional("eye", &Character::eye)
        .optional("eyeShape", &Character::eyeShape)
        .optional("eyebrow", &Character::eyebrow);
}

// PizzaDisplay compares these words with the names of its child objects, so a changed word would
// leave that shape hidden.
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
    // The enum has a fixed int type and may hold any int, so the switch can be passed without a
    // match; 9 gives "9".
    return std::to_string(static_cast<int>(s));
}

// The judge compares these words, so two unset bake options, both "0", count as equal.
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

// Numbering starts at 0 here, unlike the other enums, so a zero value is a real member and reads
// "dough".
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
