// Every control of every shipped scene is big enough for a small finger on
// a 6.1-inch phone (1080 x 2340): a tap target 250 design pixels a side, a
// drag handle 330, its own picture or a capture area under it, on screen
// and clear of the banner. Pop-ups not open yet count too, as does the one
// the game makes from its template. Each scene is looked at once its menus
// have slid in.
#include "core/young/young_players.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/template.hpp"
#include "platform/view/screen.hpp"
#include "shipped_game.hpp"
#include "support/touch_targets.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace platform;

namespace {

TEST(ShippedLayout, EveryControlIsBigEnoughForASmallFinger) {
    const shipped::ShippedGame& shipped = shipped::shippedGame();
    ASSERT_TRUE(shipped.game) << shipped.error;
    Engine& engine = shipped.game->engine();
    Log::setEnabled(false);
    Screen& screen = screenOf(engine);
    screen.width = 1080;
    screen.height = 2340;
    std::ostringstream failed;
    for (std::size_t i = 0; i < engine.buildList().size(); ++i) {
        const std::string& name = engine.buildList()[i].name;
        try {
            engine.loadSceneNow(static_cast<int>(i));
            // Long enough for the menus to slide in, unless the scene moves on
            // (it is walked on its own load).
            for (int frame = 0; frame < 180 && engine.activeSceneIndex() == static_cast<int>(i); ++frame)
                engine.step(1.0f / 60);
            if (engine.activeSceneIndex() != static_cast<int>(i)) continue;
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
            continue;
        }
        // The parent gate's pop-up is made from its template when it is asked.
        if (SceneObject* canvas = engine.find("Canvas")) {
            SceneObject* popUps = engine.find("Canvas/PopUps");
            engine.instantiate(engine.service<TemplateLibrary>()->get("popups/PopUpParentGate"),
                               popUps ? popUps : canvas);
        }
        const std::string found = pizza_test::describe(pizza_test::smallTouchTargets(engine));
        if (!found.empty()) failed << name << ":\n" << found;
    }
    Log::setEnabled(true);
    EXPECT_TRUE(failed.str().empty()) << "controls too small for a small finger at 1080x2340:\n"
                                      << failed.str();
}

// The capture areas are the youngest players' own: with the switch off the
// tools take the finger over their pictures alone, as they always did.
TEST(ShippedLayout, CaptureAreasLeavePlayWithTheSwitchOff) {
    const shipped::ShippedGame& shipped = shipped::shippedGame();
    ASSERT_TRUE(shipped.game) << shipped.error;
    Engine& engine = shipped.game->engine();
    const bool was = game::youngPlayers(engine);
    Log::setEnabled(false);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        game::setYoungPlayers(engine, on);
        engine.loadSceneNow(engine.buildIndexOf("MakeSauce"));
        engine.step(1.0f / 60);
        for (const char* path : {"Canvas/MakeSauce/Ladle/TouchArea", "Canvas/MakeSauce/Table/tomato/TouchArea",
                                 "Canvas/MakeSauce/Table/salt/TouchArea"}) {
            SceneObject* area = engine.find(path);
            ASSERT_NE(area, nullptr) << path;
            EXPECT_EQ(area->activeSelf(), on) << path;
        }
    }
    game::setYoungPlayers(engine, was);
    Log::setEnabled(true);
}

} // namespace
