// The making stations keep their controls well clear of the bottom edge, where
// the banner sits, on every screen shape: a tap target's lower edge at least
// 250 design pixels up, a thing that is dragged (or a slider) at least 330,
// since it is grabbed anywhere on it. Inactive controls count too: the
// stations' panels are all laid out when they start.
#include "app/overlay_layout.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/screen.hpp"
#include "shipped_game.hpp"
#include "support/banner_reach.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

int buildIndexOf(Engine& engine, const std::string& name) {
    for (std::size_t i = 0; i < engine.buildList().size(); ++i)
        if (engine.buildList()[i].name == name) return static_cast<int>(i);
    return -1;
}

bool isTap(const pizza_test::CoveredControl& c) {
    return c.control == "Button" || c.control == "Toggle";
}

// The station's controls on three screen shapes, all of its panels.
void expectClearOfTheBottomEdge(const std::string& station) {
    const shipped::ShippedGame& shipped = shipped::shippedGame();
    ASSERT_TRUE(shipped.game) << shipped.error;
    Engine& engine = shipped.game->engine();
    const int index = buildIndexOf(engine, station);
    ASSERT_GE(index, 0);
    const std::pair<int, int> shapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    constexpr float kTap = 250, kDrag = 330;
    Log::setEnabled(false);
    for (auto [w, h] : shapes) {
        Screen& screen = screenOf(engine);
        screen.width = w;
        screen.height = h;
        engine.loadSceneNow(index);
        for (int frame = 0; frame < 3; ++frame)
            engine.step(1.0f / 60);
        const float width = app::designCanvasSize(screen).x;
        std::vector<pizza_test::CoveredControl> close;
        for (auto& c : pizza_test::controlsMeeting(engine, {0, 0, width, kDrag}))
            if (!isTap(c) || c.rect.y < kTap) close.push_back(c);
        EXPECT_TRUE(close.empty()) << station << " " << w << "x" << h << ":\n" << pizza_test::describe(close);
    }
    Log::setEnabled(true);
}

TEST(ShippedLayout, DoughStationControlsStayWellAboveTheBottomEdge) {
    expectClearOfTheBottomEdge("MakeDough");
}

// Both panels: the category buttons and the lower row of cheeses are taps;
// the menus, which a finger drags, sit above the pizza.
TEST(ShippedLayout, ToppingsStationControlsStayWellAboveTheBottomEdge) {
    expectClearOfTheBottomEdge("CheesesAndToppings");
}

// The cutting board, its knife and the shakers are laid out (if hidden) from
// the start too.
TEST(ShippedLayout, SauceStationControlsStayWellAboveTheBottomEdge) {
    expectClearOfTheBottomEdge("MakeSauce");
}

} // namespace
