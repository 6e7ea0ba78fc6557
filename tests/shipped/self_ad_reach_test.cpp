// The self-ad panels of the main scene (at rest, after the menu slid in)
// and of the paint station cover no control that is on screen, are big
// enough for a child's finger and keep clear of the bottom edge, on a 9:16
// phone, a tall 9:20 phone and a 3:4 tablet.
#include "app/game_modules.hpp"
#include "app/game_setup.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/screen.hpp"
#include "shipped_game.hpp"
#include "support/banner_reach.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

constexpr float kTap = 250 - 0.5f; // screen rounding

struct Place {
    const char* scene;
    const char* panel; // the panel's picture, the ad's button
    float settle;      // seconds until it is at rest
};

TEST(ShippedLayout, SelfAdsCoverNoControlAndSuitSmallFingers) {
    const Place places[] = {{"MainScene", "Canvas/Menu/SelfAdHolder/SelfAd/bg", 4.0f},
                            {"PaintWithSauce", "Canvas/SelfAd/bg", 0.1f}};
    const std::pair<int, int> shapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const Place& place : places)
        for (auto [w, h] : shapes) {
            SCOPED_TRACE(std::string(place.scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            app::GameConfig config;
            config.dataDir = shipped::dataDir().string();
            config.screen = {w, h};
            config.registerGameClasses = app::registerGameClasses;
            app::Game game(config);
            Engine& engine = game.engine();
            Log::setEnabled(false);
            game.start(); // the managers
            engine.step(1.0f / 60);
            engine.loadSceneNow(engine.buildIndexOf(place.scene));
            for (float t = 0; t < place.settle; t += 1.0f / 60)
                engine.step(1.0f / 60);
            Log::setEnabled(true);

            const Vec2 canvas{1e5f, 1e5f};
            const std::string panel = place.panel;
            Rect ad{};
            bool found = false;
            for (const auto& c :
                 pizza_test::controlsMeeting(engine, {-canvas.x, -canvas.y, 2 * canvas.x, 2 * canvas.y}))
                if (c.path == panel) {
                    ad = c.rect;
                    found = true;
                }
            ASSERT_TRUE(found) << panel;
            EXPECT_GE(ad.w, kTap);
            EXPECT_GE(ad.h, kTap);
            EXPECT_GE(ad.y, 230 - 0.5f) << "the banner's strip";
            std::vector<pizza_test::CoveredControl> covered;
            const std::string holder = panel.substr(0, panel.rfind('/'));
            for (const auto& c : pizza_test::controlsMeeting(engine, ad))
                if (c.active && !c.path.starts_with(holder)) covered.push_back(c);
            EXPECT_TRUE(covered.empty())
                << "the self-ad at " << ad.x << "," << ad.y << " " << ad.w << "x" << ad.h << " covers:\n"
                << pizza_test::describe(covered);
        }
}

} // namespace
