// The order in pictures, for players who cannot read it yet: a row of
// pictures for each line of the order text (dough, shape, sauce or none,
// toppings, cheeses, bake, seasoning), taken from the catalogues' own
// pictures, and the picture of what a judged pizza got wrong.
#pragma once

#include "core/pizza.hpp"
#include "core/pizza_judge.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class SceneObject;
} // namespace platform

namespace game {

// One line of the order text and its pictures (none for an empty list).
struct OrderPictureRow {
    OrderCheck part = OrderCheck::none;
    std::vector<SpriteRef> pictures;
};

// A picture of the art by name; null when there is none.
SpriteRef namedPicture(platform::Engine& engine, const std::string& name);

// A child of `parent` showing a picture (its aspect kept, taking no touch)
// of the given side at a position in the parent's design pixels.
platform::SceneObject& addPictureObject(platform::SceneObject& parent, const std::string& name,
                                        SpriteRef sprite, platform::Vec2 at, float side);

// The rows in the order text's line order.
std::vector<OrderPictureRow> orderPictureRows(platform::Engine& engine, const Pizza& order);

// What the first failing check was about, as the customer wanted it: the
// missing topping, the ordered shape, the bake asked for; an unwanted item
// is the item itself. Null when the pizza passed.
SpriteRef pictureOfVerdict(platform::Engine& engine, const OrderVerdict& verdict, const Pizza& order);

// The row's name on screen ("dough", "toppings", ...); scripts find the
// pictures by it.
std::string_view partName(OrderCheck part);

// The parts of the order the station of this scene makes (none elsewhere).
std::vector<OrderCheck> stationParts(std::string_view sceneName);

// Where a holder shows its rows: the centre of the first row's last
// picture (rows end there, so they stay clear of the text on their left),
// the step between rows and the side of one picture, in design pixels.
struct OrderPicturesLayout {
    float x = 0, top = 0, rowStep = 60, side = 56;
};

// Replaces the holder's child "OrderPictures" with the rows laid out so
// (one child per row, named by partName, a picture per child of it).
platform::SceneObject& showOrderPictures(platform::SceneObject& holder,
                                         const std::vector<OrderPictureRow>& rows,
                                         const OrderPicturesLayout& layout);

// A strip of large pictures centred at `centre` of the holder (its child
// "StationStrip", behind a panel), for the rows of the given parts; the
// pictures get smaller only when they would not fit `width`.
platform::SceneObject* showStationStrip(platform::SceneObject& holder,
                                        const std::vector<OrderPictureRow>& rows,
                                        const std::vector<OrderCheck>& parts, platform::Vec2 centre,
                                        float width, float side);

} // namespace game
