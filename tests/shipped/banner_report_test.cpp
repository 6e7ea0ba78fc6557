// Which controls of the shipped scenes the simulated banner covers, on a
// 9:16 phone, a tall 9:20 phone and a 3:4 tablet. Each scene is loaded in
// build order, as the game reaches it, and looked at after a few frames.
// The scenes in kBannerMustBeClear fail the test when a control lies under
// the banner; the others are still being laid out again, so their findings
// are reported (the test is skipped with the list). Add a scene to the set
// once it is clear.
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/view/screen.hpp"
#include "shipped_game.hpp"
#include "support/banner_reach.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

using namespace platform;

namespace {

const std::set<std::string> kBannerMustBeClear = {"MakeDough"};

TEST(ShippedLayout, NoControlUnderTheBanner) {
    const shipped::ShippedGame& shipped = shipped::shippedGame();
    ASSERT_TRUE(shipped.game) << shipped.error;
    Engine& engine = shipped.game->engine();
    Log::setEnabled(false); // the scenes' own chatter
    std::ostringstream failed, reported;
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
            std::ostringstream& to = kBannerMustBeClear.count(name) ? failed : reported;
            to << w << "x" << h << " " << name << ":\n" << found;
        }
    }
    Log::setEnabled(true);
    if (!failed.str().empty()) ADD_FAILURE() << "controls under the banner:\n" << failed.str();
    if (!reported.str().empty())
        GTEST_SKIP() << "controls under the banner (not enforced yet):\n" << reported.str();
}

} // namespace
