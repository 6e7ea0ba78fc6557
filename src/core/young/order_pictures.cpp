/*
 * Turns an order into rows of sprites and lays those out as scene objects. orderPictureRows finds
 * each picture by item name in a catalogue or by a composed name in the picture library, and
 * showOrderPictures and showStationStrip build children from the rows it returns. A missing
 * service, catalogue or name gives a null sprite, which the row builders leave out, so a gap in
 * the data costs one picture and not the whole display. pictureOfVerdict uses the same lookups for
 * a single part.
 */
#include "core/young/order_pictures.hpp"

#include "core/catalogues.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/data/catalogue_library.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_library.hpp"

#include <algorithm>
#include <exception>
#include <memory>

namespace game {

using platform::SceneObject;
using platform::Vec2;

namespace {

constexpr float kStripPadding = 30;
constexpr float kPictureGap = 6;

// A catalogue the game ships; an engine without it shows no such pictures.
template <class T>
std::shared_ptr<T> catalogue(platform::Engine& engine, const char* name) {
    auto* lib = engine.service<platform::CatalogueLibrary>();
    if (!lib) return {};
    // A failed lookup that throws becomes a null pointer, which the callers test before they loop.
    try {
        return lib->get<T>(name);
    } catch (const std::exception&) {
        return {};
    }
}

// The order names its items only; their pictures are the catalogues'.
SpriteRef doughPicture(platform::Engine& engine, const std::string& name) {
    if (auto doughs = catalogue<Doughs>(engine, "Doughs"))
        for (const Dough& d : doughs->testa)
            if (d.name == name) return d.DoughPicture;
    return {};
}

SpriteRef toppingPicture(platform::Engine& engine, const std::string& name) {
    // Searches the categories in turn; if two toppings share a name, the first one found gives the
    // picture.
    if (auto toppings = catalogue<Toppings>(engine, "Toppings"))
        for (const Topping_Category& c : toppings->toppingsCatgegories)
            for (const Topping& t : c.toppings)
                if (t.name == name) return t.MenuSprite;
    return {};
}

SpriteRef cheesePicture(platform::Engine& engine, const std::string& name) {
    if (auto cheeses = catalogue<Cheeses>(engine, "Cheeses"))
        for (const Cheese& c : cheeses->cheeses)
            if (c.name == name) return c.MenuSprite;
    return {};
}

SpriteRef seasoningPicture(platform::Engine& engine, const std::string& name) {
    // Takes tableSprite, where toppings and cheeses use their MenuSprite.
    if (auto seasonings = catalogue<Seasonings>(engine, "Seasonings"))
        for (const Seasoning& s : seasonings->seasonings)
            if (s.name == name) return s.tableSprite;
    return {};
}

SpriteRef shapePicture(platform::Engine& engine, Shapes shape) {
    return namedPicture(engine, "shape_" + nameOf(shape) + "_icon");
}

// An order without sauce has a picture of its own, so its row says "none" instead of staying
// empty.
SpriteRef saucePicture(platform::Engine& engine, bool sauce) {
    return namedPicture(engine, sauce ? "sauce_bowl" : "order_no_sauce");
}

// The bake shown on the ordered shape: golden for light, dark for hard.
SpriteRef bakePicture(platform::Engine& engine, const Pizza& order) {
    const std::string shape = nameOf(order.shape);
    if (order.bakedOption == BakedOption::light) return namedPicture(engine, "shape_" + shape + "_baked");
    if (order.bakedOption == BakedOption::hard) return namedPicture(engine, "shape_" + shape + "_well_baked");
    // Any other bake option has no picture, and the bake row is then empty.
    return {};
}

// Works for any item type with a name, given the matching lookup. Pictures keep the order of the
// items and repeat when an item does; of three items with one unknown, two pictures come back.
template <class Item>
std::vector<SpriteRef> listPictures(platform::Engine& engine, const std::vector<Item>& items,
                                    SpriteRef (*of)(platform::Engine&, const std::string&)) {
    std::vector<SpriteRef> out;
    for (const Item& i : items)
        if (SpriteRef s = of(engine, i.name)) out.push_back(std::move(s));
    return out;
}

// Makes a row's list from a single lookup: a null sprite gives an empty list, not a list holding a
// null.
std::vector<SpriteRef> one(SpriteRef s) {
    std::vector<SpriteRef> out;
    if (s) out.push_back(std::move(s));
    return out;
}

// Returns an empty child of that name with a zero-sized rect, replacing the one an earlier call
// made. Callers write through rect at once, so it has to be set here.
SceneObject& freshChild(SceneObject& holder, const std::string& name, platform::Engine& engine) {
    if (SceneObject* old = holder.findChild(name)) {
        // Renamed first, so that a search by name cannot meet the old child if it is still present
        // while the new one is in use.
        old->setName(name + " (old)");
        engine.destroy(old);
    }
    SceneObject* made = holder.createChild(name);
    made->rect = platform::RectLayout{};
    made->rect->sizeDelta = {0, 0};
    return *made;
}

} // namespace

SpriteRef namedPicture(platform::Engine& engine, const std::string& name) {
    auto* lib = engine.service<platform::PictureLibrary>();
    // Asks contains() first, so sprite() is called only with names the library has.
    if (!lib || name.empty() || !lib->contains(name)) return {};
    return lib->sprite(name);
}

SceneObject& addPictureObject(SceneObject& parent, const std::string& name, SpriteRef sprite, Vec2 at,
                              float side) {
    SceneObject* o = parent.createChild(name);
    o->rect = platform::RectLayout{};
    o->rect->anchoredPosition = at;
    o->rect->sizeDelta = {side, side};
    auto& image = o->add<platform::Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return *o;
}

std::string_view partName(OrderCheck part) {
    switch (part) {
    case OrderCheck::none:
        return "none";
    case OrderCheck::bake:
        return "bake";
    case OrderCheck::dough:
        return "dough";
    case OrderCheck::shape:
        return "shape";
    case OrderCheck::toppings:
        return "toppings";
    case OrderCheck::cheeses:
        return "cheeses";
    case OrderCheck::seasoning:
        return "seasoning";
    case OrderCheck::sauce:
        return "sauce";
    }
    // Reached only by a value outside the listed ones. The switch has no default, so a compiler
    // can warn when a new part lacks a case.
    return "none";
}

std::vector<OrderPictureRow> orderPictureRows(platform::Engine& engine, const Pizza& order) {
    // All seven rows come back even when some are empty, so a row's index, and with it its height
    // on screen, does not depend on the order. A null dough gives an empty row.
    return {
        {OrderCheck::dough, one(order.dough ? doughPicture(engine, order.dough->name) : SpriteRef())},
        {OrderCheck::shape, one(shapePicture(engine, order.shape))},
        {OrderCheck::sauce, one(saucePicture(engine, order.putSauceOnPizza))},
        {OrderCheck::toppings, listPictures(engine, order.toppings, &toppingPicture)},
        {OrderCheck::cheeses, listPictures(engine, order.cheeses, &cheesePicture)},
        {OrderCheck::bake, one(bakePicture(engine, order))},
        {OrderCheck::seasoning, listPictures(engine, order.seasoning, &seasoningPicture)},
    };
}

SpriteRef pictureOfVerdict(platform::Engine& engine, const OrderVerdict& verdict, const Pizza& order) {
    // Dough, toppings, cheeses and seasoning are looked up by the item the verdict names; bake,
    // shape and sauce are read from the order itself.
    switch (verdict.failed) {
    case OrderCheck::none:
        return {};
    case OrderCheck::bake:
        return bakePicture(engine, order);
    case OrderCheck::dough:
        return doughPicture(engine, verdict.item);
    case OrderCheck::shape:
        return shapePicture(engine, order.shape);
    case OrderCheck::toppings:
        return toppingPicture(engine, verdict.item);
    case OrderCheck::cheeses:
        return cheesePicture(engine, verdict.item);
    case OrderCheck::seasoning:
        return seasoningPicture(engine, verdict.item);
    case OrderCheck::sauce:
        return saucePicture(engine, order.putSauceOnPizza);
    }
    return {};
}

// The names must match the scene names exactly; with any other name the list is empty and
// showStationStrip shows nothing.
std::vector<OrderCheck> stationParts(std::string_view sceneName) {
    if (sceneName == "MakeDough") return {OrderCheck::dough, OrderCheck::shape};
    if (sceneName == "MakeSauce" || sceneName == "PaintWithSauce") return {OrderCheck::sauce};
    if (sceneName == "CheesesAndToppings") return {OrderCheck::toppings, OrderCheck::cheeses};
    if (sceneName == "BakeAndSeasonings") return {OrderCheck::bake, OrderCheck::seasoning};
    return {};
}

SceneObject& showOrderPictures(SceneObject& holder, const std::vector<OrderPictureRow>& rows,
                               const OrderPicturesLayout& layout) {
    // The holder must already belong to an engine, as its pointer is dereferenced here.
    SceneObject& all = freshChild(holder, "OrderPictures", *holder.engine());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SceneObject* row = all.createChild(std::string(partName(rows[r].part)));
        row->rect = platform::RectLayout{};
        // With the default step of 60, the third row (r = 2) sits at top - 120.
        row->rect->anchoredPosition = {layout.x, layout.top - layout.rowStep * static_cast<float>(r)};
        row->rect->sizeDelta = {0, 0};
        const std::size_t n = rows[r].pictures.size();
        // The last picture gets offset 0 and the others go left from it: with side 56 and gap 6,
        // three pictures sit at -124, -62 and 0.
        for (std::size_t i = 0; i < n; ++i)
            addPictureObject(*row, std::to_string(i), rows[r].pictures[i],
                             {-(layout.side + kPictureGap) * static_cast<float>(n - 1 - i), 0}, layout.side);
    }
    return all;
}

SceneObject* showStationStrip(SceneObject& holder, const std::vector<OrderPictureRow>& rows,
                              const std::vector<OrderCheck>& parts, Vec2 centre, float width, float side) {
    // Flattened in the order of the rows, whatever order the parts are given in.
    std::vector<std::pair<OrderCheck, SpriteRef>> shown;
    for (const OrderPictureRow& row : rows)
        if (std::find(parts.begin(), parts.end(), row.part) != parts.end())
            for (const SpriteRef& s : row.pictures)
                shown.emplace_back(row.part, s);
    // Also keeps n above zero for the division below.
    if (shown.empty()) return nullptr;
    const float n = static_cast<float>(shown.size());
    // With width 400 and six pictures there is room for (400 - 60) / 6, about 56.7 each: a side of
    // 100 shrinks to that, a side of 50 stays.
    side = std::min(side, (width - kStripPadding * 2) / n);
    SceneObject& strip = freshChild(holder, "StationStrip", *holder.engine());
    strip.rect->anchoredPosition = centre;
    strip.rect->sizeDelta = {side * n + kStripPadding * 2, side + kStripPadding * 2};
    auto& panel = strip.add<platform::Image>();
    panel.sprite = namedPicture(*holder.engine(), "panel_background");
    panel.raycastTarget = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Centres the pictures on the strip: at side 80, three sit at -80, 0 and 80, and two at
        // -40 and 40.
        const float x = side * (static_cast<float>(i) - (n - 1) / 2);
        // The index runs over the whole strip, so names stay distinct: "toppings 0", "toppings 1",
        // "cheeses 2".
        addPictureObject(strip, std::string(partName(shown[i].first)) + " " + std::to_string(i),
                         shown[i].second, {x, 0}, side);
    }
    return &strip;
}

} // namespace game
