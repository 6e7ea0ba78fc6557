#include "core/order_text.hpp"

namespace game {
namespace {

std::string shapeWord(Shapes s) {
    switch (s) {
    case Shapes::circle:
        return "园型";
    case Shapes::star:
        return "星型";
    case Shapes::heart:
        return "心型";
    case Shapes::heptagram:
        return "六角星型";
    }
    return "";
}

std::string bakeWord(BakedOption b) {
    switch (b) {
    case BakedOption::light:
        return "发光";
    case BakedOption::hard:
        return "脆的";
    }
    return "";
}

// Names joined by ", ", nothing after the last entry. The separator goes by
// the entry's own position: looking up the name's first position instead
// would put one after a last name that also comes earlier.
template <class Item>
std::string nameList(const std::vector<Item>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += items[i].name;
        if (i + 1 != items.size()) out += ", ";
    }
    return out;
}

} // namespace

std::string buildOrderText(const Pizza& p) {
    std::string t;
    t += "面 团: " + (p.dough ? p.dough->name : std::string()) + "  " + " \n";
    t += "形  状: " + shapeWord(p.shape) + " \n";
    t += std::string("  酱 : ") + (p.putSauceOnPizza ? "用酱汁 " : "不用酱 ") + " \n";
    t += "浇头: " + nameList(p.toppings) + " \n";
    t += "奶 酪: " + nameList(p.cheeses) + " \n";
    t += "烤制: " + bakeWord(p.bakedOption) + " \n";
    t += "佐料: " + nameList(p.seasoning) + " \n";
    return t;
}

} // namespace game
