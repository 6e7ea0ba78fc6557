// The order in pictures on the order book, built in code on the shipped
// catalogues and the built pictures: with the youngest players' switch on a
// row per line of the order text, beside the same text; off, none. And the
// open station's strip: only its parts, made smaller only to fit.
#include "core/catalogue_codecs.hpp"
#include "core/core_classes.hpp"
#include "core/game_menager.hpp"
#include "core/order_book.hpp"
#include "core/order_text.hpp"
#include "core/young/order_pictures.hpp"
#include "core/young/young_players.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/data_folder.hpp"
#include "platform/data/scene_loader.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/render_classes.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace game;
using namespace platform;

namespace {

struct PicturesRig {
    Engine engine;
    Pizza order;
    PictureLibrary* pictures = nullptr;

    PicturesRig() {
        registerRenderClasses();
        registerCoreClasses();
        auto lib = std::make_shared<PictureLibrary>(
            std::vector<std::filesystem::path>{std::filesystem::path(PIZZA_BINARY_DIR) / "data" / "art"});
        pictures = lib.get();
        engine.setService<PictureLibrary>(lib);
        SceneLoader(DataFolder(std::string(PIZZA_SOURCE_DIR) + "/data")).install(engine);
        registerCatalogueTypes(engine);
        order.dough = std::make_shared<Dough>();
        order.dough->name = "Corn";
        order.shape = Shapes::heart;
        order.bakedOption = BakedOption::hard;
        order.toppings = {{.name = "ham"}, {.name = "olive"}};
        order.cheeses = {{.name = "mozzarella"}};
    }

    SpriteRef picture(const char* name) { return pictures->sprite(name); }

    // The book's first frame, the switch as given; returns the book.
    SceneObject& openBook(bool young) {
        setYoungPlayers(engine, young);
        GameMenager::instance.reset();
        auto gm = std::make_unique<SceneObject>("GameManager");
        gm->add<GameMenager>().orderedPizza = &order;
        engine.addRoot(std::move(gm));
        auto b = std::make_unique<SceneObject>("OrderBook");
        b->rect = RectLayout{};
        b->rect->sizeDelta = {880, 980};
        b->createChild("BookText")->add<Text>();
        b->add<OrderBook>();
        SceneObject* book = engine.addRoot(std::move(b));
        engine.step(1.0f / 60);
        return *book;
    }
};

std::vector<SpriteRef> picturesOf(const SceneObject* row) {
    std::vector<SpriteRef> out;
    for (std::size_t i = 0; row && i < row->childCount(); ++i)
        out.push_back(row->child(i)->get<Image>()->sprite);
    return out;
}

} // namespace

TEST(OrderPictures, WithTheSwitchOnTheBookShowsARowPerLineBesideTheSameText) {
    for (bool young : {false, true}) {
        PicturesRig rig;
        SceneObject& book = rig.openBook(young);
        EXPECT_EQ(book.child(0)->get<Text>()->text, buildOrderText(rig.order)) << young;
        SceneObject* all = book.findChild("OrderPictures");
        if (!young) {
            EXPECT_EQ(all, nullptr) << "pictures with the switch off";
            continue;
        }
        ASSERT_NE(all, nullptr);
        const std::vector<std::pair<std::string, std::vector<SpriteRef>>> rows{
            {"dough", {rig.picture("dough_corn")}},
            {"shape", {rig.picture("shape_heart_icon")}},
            {"sauce", {rig.picture("order_no_sauce")}},
            {"toppings", {rig.picture("topping_ham"), rig.picture("topping_olive")}},
            {"cheeses", {rig.picture("cheese_mozzarella")}},
            {"bake", {rig.picture("shape_heart_well_baked")}},
            {"seasoning", {}},
        };
        ASSERT_EQ(all->childCount(), rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(all->child(r)->name(), rows[r].first);
            EXPECT_EQ(picturesOf(all->child(r)), rows[r].second) << rows[r].first;
            // Each row lower than the one before, as the lines are.
            if (r > 0) {
                EXPECT_LT(all->child(r)->rect->anchoredPosition.y,
                          all->child(r - 1)->rect->anchoredPosition.y);
            }
        }
        // A scene that is no station has no strip.
        EXPECT_EQ(book.findChild("StationStrip"), nullptr);
    }
}

TEST(OrderPictures, TheStationStripShowsOnlyItsPartsAndShrinksOnlyToFit) {
    PicturesRig rig;
    SceneObject* holder = rig.engine.addRoot(std::make_unique<SceneObject>("Holder"));
    holder->rect = RectLayout{};
    const auto rows = orderPictureRows(rig.engine, rig.order);

    SceneObject* strip =
        showStationStrip(*holder, rows, stationParts("CheesesAndToppings"), {0, 300}, 940, 170);
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->childCount(), 3u); // ham, olive, mozzarella
    EXPECT_EQ(strip->child(0)->get<Image>()->sprite, rig.picture("topping_ham"));
    EXPECT_EQ(strip->child(2)->get<Image>()->sprite, rig.picture("cheese_mozzarella"));
    EXPECT_EQ(strip->child(0)->rect->sizeDelta.x, 170);

    // Five pictures in 600: each made smaller, the strip inside the width.
    Pizza many = rig.order;
    many.toppings = {{.name = "ham"}, {.name = "olive"}, {.name = "corn"}, {.name = "tuna"}};
    strip = showStationStrip(*holder, orderPictureRows(rig.engine, many), stationParts("CheesesAndToppings"),
                             {0, 300}, 600, 170);
    ASSERT_EQ(strip->childCount(), 5u);
    EXPECT_LE(strip->rect->sizeDelta.x, 600);
    EXPECT_LT(strip->child(0)->rect->sizeDelta.x, 170);
    // Shown again, the strip replaces the old one.
    EXPECT_EQ(holder->findChild("StationStrip"), strip);

    // A scene that makes nothing of the order: no strip.
    EXPECT_EQ(showStationStrip(*holder, rows, stationParts("MainScene"), {0, 300}, 940, 170), nullptr);
}
