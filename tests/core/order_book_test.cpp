/*
 * Runs the order book on a bare engine. BookRig sets up a game manager pointing at a heart-shaped
 * "Corn" order, a point in the scene and a hidden book with a text child. The test shows the book,
 * steps one frame and looks for the order's words in the label, then toggles and hides it.
 */
#include "core/core_classes.hpp"
#include "core/game_menager.hpp"
#include "core/order_book.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/render_classes.hpp"
#include "platform/render/text.hpp"

#include <gtest/gtest.h>

using namespace game;
using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct BookRig {
    Engine engine;
    OrderBook* book = nullptr;
    Text* label = nullptr;
    SceneObject* point = nullptr;
    Pizza order;

    BookRig() {
        registerRenderClasses();
        registerCoreClasses();
        // The instance is static and may still refer to an earlier manager, so it is cleared
        // before the rig makes its own.
        GameMenager::instance.reset();
        auto gm = std::make_unique<SceneObject>("GameManager");
        GameMenager& m = gm->add<GameMenager>();
        engine.addRoot(std::move(gm));
        order.dough = std::make_shared<Dough>();
        order.dough->name = "Corn";
        order.shape = Shapes::heart;
        m.orderedPizza = &order;

        point = engine.addRoot(std::make_unique<SceneObject>("BookPoint"));
        point->setLocalPosition({2, 3, 0});
        auto b = std::make_unique<SceneObject>("OrderBook");
        b->setActive(false); // the book starts hidden
        label = &b->createChild("BookText")->add<Text>();
        book = &b->add<OrderBook>();
        book->point = Ref<SceneObject>(point);
        engine.addRoot(std::move(b));
    }
};

} // namespace

TEST(OrderBook, ShowTogglesAtItsPointAndWritesTheOrderOnItsFirstFrame) {
    BookRig rig;
    std::vector<std::string> lines;
    int id = Log::addListener([&](LogKind, std::string_view t) { lines.emplace_back(t); });
    rig.book->requestAnAdIfRecipeOpened();
    EXPECT_EQ(lines, std::vector<std::string>{"Not Opened for request"});
    rig.book->Show();
    EXPECT_TRUE(rig.book->object().activeSelf());
    EXPECT_EQ(rig.book->object().position().x, 2);
    EXPECT_EQ(rig.book->object().position().y, 3);
    // Showing the book only activates and places it; the text is checked after this frame.
    rig.engine.step(kFrame);
    EXPECT_NE(rig.label->text.find("面 团: Corn"), std::string::npos);
    EXPECT_NE(rig.label->text.find("心型"), std::string::npos);
    rig.book->requestAnAdIfRecipeOpened(); // open: nothing logged
    // The listener writes into a local vector, so it must be removed before the test returns.
    Log::removeListener(id);
    EXPECT_EQ(lines.size(), 1u);
    rig.book->Show(); // the control toggles
    EXPECT_FALSE(rig.book->object().activeSelf());
    rig.book->Show();
    rig.book->Hide();
    EXPECT_FALSE(rig.book->object().activeSelf());
}
