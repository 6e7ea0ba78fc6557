// The delivery scene of the shipped data judges the pizza being made
// against the order: the same pizza makes the customer happy (flag, picture
// and text from its happy lists), another one unhappy.
#include "app/game_modules.hpp"
#include "app/game_setup.hpp"
#include "core/catalogues.hpp"
#include "core/game_menager.hpp"
#include "front/char_controller.hpp"
#include "language/language_manager.hpp"
#include "front/deliver_scene_controller.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/data/catalogue_library.hpp"
#include "platform/input/button.hpp"
#include "platform/render/image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

// Plays the delivery scene in a headless game and checks how the customer answers. The fixture
// collects the game's log lines, deliver() sets the order, the pizza made and the customer before
// loading the scene, and answerOf() gathers what the customer shows next to the lists it may
// choose from. The last test drives the scene by itself to time the next-order button.
constexpr float kFrame = 1.0f / 60;

class DeliveryReaction : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setEnabled(false);
        // The listener still has to receive lines while the log is switched off, since logged()
        // and the count in the last test read them from lines_.
        listener_ = platform::Log::addListener(
            [this](platform::LogKind, std::string_view text) { lines_.emplace_back(text); });
        platform::app::GameConfig config;
        config.mode = platform::app::RunMode::Headless;
        config.dataDir = std::string(PIZZA_SOURCE_DIR) + "/data";
        config.registerGameClasses = platform::app::registerGameClasses;
        game_ = std::make_unique<platform::app::Game>(config);
        game_->start();
        for (int i = 0; i < 10 && !game::GameMenager::instance; ++i)
            engine().step(kFrame, false);
        ASSERT_TRUE(game::GameMenager::instance) << "the start-up scene makes the game manager";
    }
    void TearDown() override {
        // The game goes first, so its last lines still find the listener. The listener captures
        // this fixture and must be removed before the fixture dies.
        game_.reset();
        platform::Log::removeListener(listener_);
        platform::Log::setEnabled(true);
    }

    platform::Engine& engine() { return game_->engine(); }
    game::GameMenager& manager() { return *game::GameMenager::instance; }

    // Orders the first order with customer `customer`, makes `made`, and
    // plays the delivery scene up to the customer's answer.
    game::DeliverSceneController& deliver(const game::Pizza& made, int customer) {
        // The order is a pointer into the catalogue, whereas the pizza made is assigned by value,
        // so a test can alter its copy without altering the order it is judged against.
        manager().orderedPizza = &manager().orders->orders.front();
        manager().pizza = made;
        manager().charPrefabIndex = customer;
        engine().loadScene("checkOrderAndDeliverPizza");
        engine().step(kFrame, false);
        EXPECT_EQ(engine().activeSceneName(), "checkOrderAndDeliverPizza");
        // Twelve seconds take in the customer's answer but stop short of the next-order button,
        // which the last test expects after 16.5 s.
        for (float t = 0; t < 12; t += kFrame)
            engine().step(kFrame, false);
        SceneObject* camera = engine().find("Main Camera");
        return *camera->get<game::DeliverSceneController>();
    }

    // Compares whole lines exactly, so the trailing space in the expected texts counts. The
    // controller's reaction strings have no such space.
    bool logged(const std::string& line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }

    std::unique_ptr<platform::app::Game> game_;
    std::vector<std::string> lines_;
    int listener_ = 0;
};

struct Answer {
    bool happyFlag;
    std::string picture, text;
    std::vector<std::string> pictures, texts; // what the customer may say
};

// Reads the speech cloud by position: child 0 holds the picture, child 1 the text. The happy
// argument only selects which of the customer's lists are copied for comparison; the flag itself
// comes from the animator.
Answer answerOf(game::DeliverSceneController& d, bool happy) {
    Answer a;
    auto* customer = d.Character->get<game::CharController>();
    a.happyFlag = d.Character->get<platform::Animator>()->getBool("happy");
    if (auto& s = d.dialogCloud->child(0)->get<platform::Image>()->sprite) a.picture = s->name();
    a.text = d.dialogCloud->child(1)->get<platform::Text>()->text;
    // An empty slot is kept as an empty name rather than skipped, so that the indices of pictures
    // and texts stay in step.
    for (auto& s : happy ? customer->reactionsHappy : customer->reactionsUnhappy)
        a.pictures.push_back(s ? s->name() : "");
    a.texts = happy ? customer->reactionsHappytxt : customer->reactionsUnhappytxt;
    return a;
}

TEST_F(DeliveryReaction, ThePizzaAsOrderedMakesTheCustomerHappy) {
    auto& d = deliver(manager().orders->orders.front(), 1);
    EXPECT_TRUE(logged("Zadovoljni smo picom :) :) :) "));
    EXPECT_FALSE(logged("Nismo zadovoljni picom! :( :( :( "));
    EXPECT_TRUE(d.happyWithPizza);
    EXPECT_EQ(d.reaction, "Zadovoljan sam pizzom! :) :) :)");
    EXPECT_EQ(d.Character->name(), "customer_grandma");
    ASSERT_TRUE(d.dialogCloud->activeSelf());
    Answer a = answerOf(d, true);
    EXPECT_TRUE(a.happyFlag);
    // Picture and text must come from the same slot: if the cloud shows the picture at index 2,
    // its text has to be the translation of texts[2].
    auto at = std::find(a.pictures.begin(), a.pictures.end(), a.picture);
    ASSERT_NE(at, a.pictures.end()) << a.picture;
    // The customer speaks the build's language.
    EXPECT_EQ(a.text,
              game::LanguageManager::getLanguageText(a.texts[static_cast<std::size_t>(at - a.pictures.begin())]));
    EXPECT_TRUE(d.Character->find("Happy")->activeInHierarchy());
    EXPECT_FALSE(d.Character->find("Unhappy")->activeInHierarchy());
}

TEST_F(DeliveryReaction, APizzaThatDiffersMakesTheCustomerUnhappy) {
    game::Pizza made = manager().orders->orders.front();
    // One flipped flag in the copy is enough to make the pizza differ from the order.
    made.putSauceOnPizza = !made.putSauceOnPizza;
    auto& d = deliver(made, 2);
    EXPECT_TRUE(logged("Nismo zadovoljni picom! :( :( :( "));
    EXPECT_FALSE(d.happyWithPizza);
    EXPECT_EQ(d.reaction, "Nismo zadovoljni picom! :( :( :(");
    Answer a = answerOf(d, false);
    EXPECT_FALSE(a.happyFlag);
    auto at = std::find(a.pictures.begin(), a.pictures.end(), a.picture);
    ASSERT_NE(at, a.pictures.end()) << a.picture;
    // The customer speaks the build's language.
    EXPECT_EQ(a.text,
              game::LanguageManager::getLanguageText(a.texts[static_cast<std::size_t>(at - a.pictures.begin())]));
    EXPECT_TRUE(d.Character->find("Unhappy")->activeInHierarchy());
    EXPECT_FALSE(d.Character->find("Happy")->activeInHierarchy());
}

TEST_F(DeliveryReaction, TheNextOrderButtonComesAboutSeventeenSecondsInAndWorksOnce) {
    manager().orderedPizza = &manager().orders->orders.front();
    // Starting at 1 shows up a press that counts twice: one press ends at 0, a second would move
    // the counter on to 1.
    manager().counterForInterstitial = 1;
    engine().loadScene("checkOrderAndDeliverPizza");
    engine().step(kFrame, false);
    SceneObject* camera = engine().find("Main Camera");
    auto& d = *camera->get<game::DeliverSceneController>();
    auto* button = d.TakeAnotherOrderBtn->get<platform::Button>();
    float t = 0;
    // The 25 s limit ends the loop if the button never becomes usable, and the upper bound below
    // then fails instead of the test hanging.
    while (!button->interactable && t < 25) {
        engine().step(kFrame, false);
        t += kFrame;
    }
    EXPECT_GT(t, 16.5f);
    EXPECT_LT(t, 17.8f);
    EXPECT_NEAR(d.TakeAnotherOrderBtn->position().x, 0, 1e-4);
    EXPECT_NEAR(d.TakeAnotherOrderBtn->position().y, 0, 1e-4);

    button->press();
    button->press(); // no longer usable: nothing more happens
    EXPECT_FALSE(button->interactable);
    // Gives whatever the press started 2.6 s to play out before the counter and the log are read.
    for (float s = 0; s < 2.6f; s += kFrame)
        engine().step(kFrame, false);
    EXPECT_EQ(manager().counterForInterstitial, 0); // 1, then 2 wraps to 0
    // One effective press accounts for exactly two of these lines, counted over everything logged
    // since SetUp.
    EXPECT_EQ(std::count(lines_.begin(), lines_.end(), "-------------------11111111"), 2);
}

} // namespace
