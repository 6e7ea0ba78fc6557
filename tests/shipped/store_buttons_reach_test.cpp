// The title's store buttons (game centre, more games, privacy policy) once
// the menu has slid in: big enough for a small finger, clear of the
// banner's strip, and over no other control, on a 9:16 phone, a tall 9:20
// phone and a 3:4 tablet. More games shows only in builds that have them,
// so its place is checked as it would be shown.
#include "app/game_modules.hpp"
#include "app/game_setup.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "shipped_game.hpp"
#include "support/banner_reach.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kTap = 250 - 0.5f; // screen rounding

TEST(ShippedLayout, StoreButtonsSuitSmallFingersAndCoverNoControl) {
    const std::string buttons[] = {"Canvas/Menu/GameCentreBtn", "Canvas/Menu/MoreGamesBtn",
                                   "Canvas/Menu/PolicyBtn"};
    const std::pair<int, int> shapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (auto [w, h] : shapes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        app::GameConfig config;
        config.dataDir = shipped::dataDir().string();
        config.screen = {w, h};
        config.registerGameClasses = app::registerGameClasses;
        app::Game game(config);
        Engine& engine = game.engine();
        Log::setEnabled(false);
        game.start();
        engine.step(1.0f / 60);
        engine.loadSceneNow(engine.buildIndexOf("MainScene"));
        for (float t = 0; t < 4.0f; t += 1.0f / 60)
            engine.step(1.0f / 60);
        Log::setEnabled(true);

        const Vec2 all{1e5f, 1e5f};
        for (const std::string& path : buttons) {
            SCOPED_TRACE(path);
            Rect r{};
            bool found = false;
            for (const auto& c : pizza_test::controlsMeeting(engine, {-all.x, -all.y, 2 * all.x, 2 * all.y}))
                if (c.path == path) {
                    r = c.rect;
                    found = true;
                }
            ASSERT_TRUE(found);
            EXPECT_GE(r.w, kTap);
            EXPECT_GE(r.h, kTap);
            EXPECT_GE(r.y, 230 - 0.5f) << "the banner's strip";
            EXPECT_GE(r.x, -0.5f) << "on screen";
            std::vector<pizza_test::CoveredControl> covered;
            for (const auto& c : pizza_test::controlsMeeting(engine, r))
                if (c.path != path && (c.active || c.path.starts_with("Canvas/Menu/"))) covered.push_back(c);
            EXPECT_TRUE(covered.empty())
                << "at " << r.x << "," << r.y << " " << r.w << "x" << r.h << " it covers:\n"
                << pizza_test::describe(covered);
        }
    }
}

} // namespace
