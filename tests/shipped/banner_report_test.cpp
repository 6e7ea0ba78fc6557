// No control of a shipped scene lies under the simulated banner, on a 9:16
// phone, a tall 9:20 phone and a 3:4 tablet: a child's tap there would hit
// the ad. Each scene is loaded in build order, as the game reaches it, and
// looked at after a few frames.
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/screen.hpp"
#include "shipped_game.hpp"
#include "support/banner_reach.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace platform;

namespace {

TEST(ShippedLayout, NoControlUnderTheBanner) {
    const shipped::ShippedGame& shipped = shipped::shippedGame();
    ASSERT_TRUE(shipped.game) << shipped.error;
    Engine& engine = shipped.game->engine();
    Log::setEnabled(false); // the scenes' own chatter
    std::ostringstream failed;
    const std::pair<int, int> shapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (auto [w, h] : shapes) {
        Screen& screen = screenOf(engine);
        screen.width = w;
        screen.height = h;
        for (std::size_t i = 0; i < engine.buildList().size(); ++i) {
            const std::string& name = engine.buildList()[i].name;
            try {
                engine.loadSceneNow(static_cast<int>(i));
                for (int frame = 0; frame < 3; ++frame)
                    engine.step(1.0f / 60);
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << " at " << w << "x" << h << ": " << e.what();
                continue;
            }
            const std::string found = pizza_test::describe(pizza_test::controlsUnderBanner(engine));
            if (found.empty()) continue;
            failed << w << "x" << h << " " << name << ":\n" << found;
        }
    }
    Log::setEnabled(true);
    EXPECT_TRUE(failed.str().empty()) << "controls under the banner:\n" << failed.str();
}

} // namespace
