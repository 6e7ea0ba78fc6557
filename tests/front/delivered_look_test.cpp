// The delivery scene of the shipped data shows the pizza as it was made:
// the shape in the dough's colour, the sauce layer, every topping, cheese
// and seasoning at its recorded place, and the bake chosen at the oven; and
// on the street the customer is seen taking it.
#include "app/game_modules.hpp"
#include "app/game_setup.hpp"
#include "core/catalogues.hpp"
#include "core/game_menager.hpp"
#include "front/deliver_scene_controller.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/view/camera.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::SceneObject;
using platform::Vec3;

// Boots the whole game headless for each test, writes a pizza straight into the game manager,
// loads the delivery scene and reads back the objects that the scene built from it. The stations
// are bypassed, so the manager's pizza, masks and texture are the scene's only input here. Tests
// call deliver() first, then either inspect the dough and its sauce layer or advance the clock
// with stepTo() to follow the hand-over.
constexpr float kFrame = 1.0f / 60;
constexpr float kScreenWidth = 1080;

class DeliveredLook : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setEnabled(false);
        platform::app::GameConfig config;
        config.mode = platform::app::RunMode::Headless;
        config.dataDir = std::string(PIZZA_SOURCE_DIR) + "/data";
        config.registerGameClasses = platform::app::registerGameClasses;
        game_ = std::make_unique<platform::app::Game>(config);
        game_->start();
        // The manager comes into being while the start-up scene runs, so up to ten frames are
        // stepped until it appears. The assertion then guards manager(), which dereferences the
        // instance unchecked.
        for (int i = 0; i < 10 && !game::GameMenager::instance; ++i)
            engine().step(kFrame, false);
        ASSERT_TRUE(game::GameMenager::instance);
    }
    void TearDown() override {
        // The game goes down while the log is still off, so anything it logs on the way out stays
        // out of the test output.
        game_.reset();
        platform::Log::setEnabled(true);
    }

    platform::Engine& engine() { return game_->engine(); }
    game::GameMenager& manager() { return *game::GameMenager::instance; }

    // Returns a reference into the loaded catalogue, so a caller must copy the topping before
    // changing it. An unknown name throws, which gtest reports as a failure of the running test.
    const game::Topping& topping(const std::string& name) {
        for (auto& c : manager().toppings->toppingsCatgegories)
            for (auto& t : c.toppings)
                if (t.name == name) return t;
        throw std::runtime_error(name);
    }

    // A star of the first dough, its pieces placed, delivered.
    void deliver(bool sauce, game::BakedOption baked) {
        game::Pizza& p = manager().pizza;
        // Starting from an empty pizza matters when one test delivers several times: pieces left
        // from the previous round would break the count of four children.
        p = game::Pizza{};
        p.dough = std::make_shared<game::Dough>();
        p.dough->color = {0.9f, 0.8f, 0.5f, 1};
        p.shape = game::Shapes::star;
        p.putSauceOnPizza = sauce;
        p.bakedOption = baked;
        auto picture = platform::Sprite::whole(platform::Texture::create(16, 16));
        // The name is the marker by which a test recognises the untouched picture, as opposed to
        // one of the baked shapes.
        picture->setName("star_as_made");
        manager().ShapeMask = picture;
        manager().mask = picture;
        manager().textura = platform::Texture::create(16, 16);
        for (auto [name, at] : {std::pair{"egg", Vec3{-100, 60, 0}}, {"ham", Vec3{120, -40, 0}}}) {
            // A copy, so that setting the position leaves the catalogue entry as it was.
            game::Topping t = topping(name);
            t.posOnPizza = at;
            p.toppings.push_back(t);
        }
        game::Cheese c = manager().cheeses->cheeses.front();
        c.posOnPizza = {10, 150, 0};
        p.cheeses.push_back(c);
        game::Seasoning s;
        s.name = manager().seasonings->seasonings.front().name;
        s.OnPizzaSprite = manager().seasonings->seasonings.front().OnPizzaSprite;
        s.posOnPizza = {-30, -200, 0};
        p.seasoning.push_back(s);
        engine().loadScene("checkOrderAndDeliverPizza");
        engine().step(kFrame, false);
        engine().step(kFrame, false);
        ASSERT_EQ(engine().activeSceneName(), "checkOrderAndDeliverPizza");
    }
    // The target is a time on a running clock, not a duration: elapsed_ carries over between
    // calls, so stepTo(8.6f) after stepTo(7.5f) plays only about 1.1 s more. The two frames
    // stepped inside deliver() are not counted.
    void stepTo(float seconds) {
        for (; elapsed_ < seconds; elapsed_ += kFrame)
            engine().step(kFrame, false);
    }

    // This and layer() look their object up on each call, because every deliver() loads the scene
    // again and a reference kept from the round before would not belong to the new one.
    SceneObject& dough() { return *engine().find("Canvas/DeliveryPizza/Dough"); }
    SceneObject& layer() { return *engine().find("Canvas/DeliveryPizza/Dough/Clip/Sauce"); }
    std::string shapePicture() { return dough().get<platform::Image>()->sprite->name(); }
    // Converts to screen pixels, so the result can be compared with 0 and kScreenWidth whatever
    // the camera's world scale is.
    float screenX(SceneObject& o) {
        return platform::Camera::main(engine())->worldToScreen({o.position().x, o.position().y}).x;
    }

    std::unique_ptr<platform::app::Game> game_;
    float elapsed_ = 0;
};

TEST_F(DeliveredLook, EveryPieceLiesWhereItWasPutOnTheSauceLayer) {
    deliver(true, game::BakedOption::light);
    EXPECT_TRUE(dough().activeSelf());
    auto* raw = layer().get<platform::RawImage>();
    EXPECT_TRUE(raw->enabled());
    EXPECT_EQ(raw->texture, manager().textura);
    const game::Pizza& p = manager().pizza;
    // Two toppings, one cheese and one seasoning make four children, expected in that order; the
    // list of positions below follows the same order, so index i means the same piece in both.
    ASSERT_EQ(layer().children().size(), 4u);
    const std::vector<Vec3> at{p.toppings[0].posOnPizza, p.toppings[1].posOnPizza, p.cheeses[0].posOnPizza,
                               p.seasoning[0].posOnPizza};
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(layer().child(i)->localPosition().x, at[i].x, 1e-3) << i;
        EXPECT_NEAR(layer().child(i)->localPosition().y, at[i].y, 1e-3) << i;
    }
    EXPECT_FLOAT_EQ(layer().child(0)->localScale.x, 3) << "the egg";
    // The egg has a picture of its own once baked, while the ham beside it keeps its ordinary
    // on-pizza sprite under the same light bake.
    EXPECT_EQ(layer().child(0)->get<platform::Image>()->sprite->name(), "egg_baked");
    EXPECT_EQ(layer().child(1)->get<platform::Image>()->sprite, p.toppings[1].OnPizzaSprite);
    EXPECT_FLOAT_EQ(layer().child(2)->localScale.x, 1.4f);
    EXPECT_EQ(layer().child(3)->name(), p.seasoning[0].name) << "the seasoning's own template";
    EXPECT_FLOAT_EQ(layer().child(3)->localScale.x, 1);
    // The dough display is the stations' size, shown smaller.
    EXPECT_FLOAT_EQ(dough().rectSize().x, 700);
}

struct Look {
    bool sauce;
    game::BakedOption baked;
    std::string picture;
};

TEST_F(DeliveredLook, TheBakeShowsAsChosenAndAnUnsaucedBaseStillCarriesItsPieces) {
    // BakedOption{} is the value a pizza has before a bake is chosen, and it must leave the
    // picture made at the shape step in place.
    for (const Look& l : {Look{true, game::BakedOption{}, "star_as_made"},
                          Look{true, game::BakedOption::light, "shape_star_baked"},
                          Look{false, game::BakedOption::hard, "shape_star_well_baked"}}) {
        SCOPED_TRACE(l.picture);
        deliver(l.sauce, l.baked);
        EXPECT_EQ(shapePicture(), l.picture);
        // Only the sauce image is switched off for an unsauced pizza. The layer object has to stay
        // active, since the pieces are its children and would vanish along with it.
        EXPECT_EQ(layer().get<platform::RawImage>()->enabled(), l.sauce);
        EXPECT_TRUE(layer().activeInHierarchy());
        EXPECT_EQ(layer().children().size(), 4u);
        // Light and hard both turn the egg into its baked picture; only the unset option keeps the
        // raw one.
        const bool egg = l.baked != game::BakedOption{};
        EXPECT_EQ(layer().child(0)->get<platform::Image>()->sprite->name() == "egg_baked", egg);
    }
}

TEST_F(DeliveredLook, TheCustomerIsSeenTakingThePizzaAndWalkingInWithIt) {
    deliver(true, game::BakedOption::light);
    auto& scene = *engine().find("Main Camera")->get<game::DeliverSceneController>();
    SceneObject& customer = *scene.Character;
    SceneObject& pizza = *scene.deliveryPizza;
    // Waiting on screen while the delivery person comes over.
    for (float t : {1.0f, 6.0f, 7.5f}) {
        stepTo(t);
        EXPECT_GT(screenX(customer), 0) << t;
        EXPECT_LT(screenX(customer), kScreenWidth) << t;
    }
    // At 7.5 s the pizza still hangs under the delivery person. The change of parent checked next
    // is what makes it move with the customer from then on.
    EXPECT_EQ(pizza.parent(), scene.deliveryChar.get());
    // At 8 s the customer takes it, and the delivery person walks off.
    stepTo(8.6f);
    EXPECT_EQ(pizza.parent(), &customer);
    // Among siblings the later one is drawn over the earlier, so a higher index puts the customer
    // in front.
    EXPECT_GT(customer.siblingIndex(), scene.deliveryChar->siblingIndex())
        << "in front of the delivery person";
    stepTo(10.2f);
    EXPECT_LT(screenX(*scene.deliveryChar), 0) << "gone";
    EXPECT_EQ(pizza.parent(), &customer);
    EXPECT_NEAR(customer.position().x, scene.startPosOfDeliveryChar->position().x, 1e-3)
        << "walked in to point A";
}

} // namespace
