// The pizza record and its parts: what every station passes on.
//
// Plain data with no behaviour. Items are told apart by `name` only,
// compared as exact text. A shape or bake option of 0 means "not set".
// Each record lists its fields once (describeRecord, in pizza.cpp); its
// reader, its printed form and its copy come from that list.
#pragma once

#include "platform/base/math.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/template.hpp"
#include "platform/data/record_description.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Sprite;
}

namespace game {

using SpriteRef = std::shared_ptr<platform::Sprite>;
using platform::TemplateRef;

enum class Shapes : int { circle = 1, star = 2, heart = 3, heptagram = 4 };
enum class BakedOption : int { light = 1, hard = 2 };
enum class UnlockType : int { topping = 1, cheese = 2, seasoning = 3 };
enum class IngridientType : int { dough = 0, sauce = 1 };

struct Ingridient {
    std::string name;
    int index = 0;
    platform::Vec2 position;
    SpriteRef tableSprite;
    SpriteRef pizza_dough_sprite;
    SpriteRef cuttedSprite;
    SpriteRef WhenInBowl;
    IngridientType ing_Type = IngridientType::dough;
    int intCuttingPoints = 0;
    int intCuttingTimes = 0;
    bool cutHorizontal = false;
    TemplateRef prefabIfForCut;
    TemplateRef prefabIfForCutHorizontal;
};

struct Dough {
    std::string name;
    std::vector<Ingridient> ingridients;
    SpriteRef DoughPicture;
    SpriteRef StetchDough;
    SpriteRef DoughText;
    platform::Color color{1, 1, 1, 1};
};

struct Sauce {
    std::vector<Ingridient> ingridients;
};

struct Cheese {
    std::string name;
    SpriteRef MenuSprite;
    SpriteRef OnPizzaSprite;
    bool video_unlocked = false; // true means locked
    TemplateRef prefab;
    platform::Vec3 posOnPizza;
};

struct Topping {
    std::string name;
    SpriteRef MenuSprite;
    SpriteRef OnPizzaSprite;
    bool video_unlocked = false; // true means locked
    TemplateRef prefab;
    std::string categoryName;
    platform::Vec3 posOnPizza;
};

struct Topping_Category {
    std::string name;
    std::vector<Topping> toppings;
};

struct Seasoning {
    std::string name;
    SpriteRef tableSprite;
    SpriteRef OnPizzaSprite;
    TemplateRef prefab;
    bool video_locked = false; // true means locked
    platform::Vec3 posOnPizza;
};

struct Pizza {
    std::vector<Cheese> cheeses;
    std::vector<Topping> toppings;
    std::vector<Seasoning> seasoning;
    std::shared_ptr<Dough> dough; // empty until a dough is chosen
    SpriteRef pizzaShape;
    SpriteRef sauceOnPizza;
    Shapes shape = static_cast<Shapes>(0);
    bool putSauceOnPizza = false;
    BakedOption bakedOption = static_cast<BakedOption>(0);
};

// One cut line on the cutting board: its two ends and whether it is cut.
struct Point {
    platform::Ref<platform::SceneObject> p1;
    platform::Ref<platform::SceneObject> p2;
    bool cutted = false;
};

// Kept as authored; customers are templates (see Characters).
struct Character {
    std::vector<SpriteRef> mouthsHappy;
    std::vector<SpriteRef> mouthsUnhappy;
    SpriteRef eye;
    SpriteRef eyeShape;
    SpriteRef eyebrow;
};

void describeRecord(platform::RecordBuilder<Ingridient>& r);
void describeRecord(platform::RecordBuilder<Dough>& r);
void describeRecord(platform::RecordBuilder<Sauce>& r);
void describeRecord(platform::RecordBuilder<Cheese>& r);
void describeRecord(platform::RecordBuilder<Topping>& r);
void describeRecord(platform::RecordBuilder<Topping_Category>& r);
void describeRecord(platform::RecordBuilder<Seasoning>& r);
void describeRecord(platform::RecordBuilder<Pizza>& r);
void describeRecord(platform::RecordBuilder<Point>& r);
void describeRecord(platform::RecordBuilder<Character>& r);

// Member names as text; a value naming no member (0 = unset) gives its
// number, so an unset shape reads "0".
std::string nameOf(Shapes s);
std::string nameOf(BakedOption b);
std::string nameOf(UnlockType u);
std::string nameOf(IngridientType t);

} // namespace game
