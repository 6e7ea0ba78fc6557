// The task checklists of the dough and sauce stations cover no control and
// keep clear of the banner's strip, on a 9:16 phone, a tall 9:20 phone and
// a 3:4 tablet.
#include "app/game_modules.hpp"
#include "app/game_setup.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "shipped_game.hpp"
#include "support/banner_reach.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(ShippedLayout, ChecklistsCoverNoControlAndKeepClearOfTheBanner) {
    const char* scenes[] = {"MakeDough", "MakeSauce"};
    const std::pair<int, int> shapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const char* scene : scenes)
        for (auto [w, h] : shapes) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            app::GameConfig config;
            config.dataDir = shipped::dataDir().string();
            config.screen = {w, h};
            config.registerGameClasses = app::registerGameClasses;
            app::Game game(config);
            Engine& engine = game.engine();
            Log::setEnabled(false);
            game.start();
            engine.step(1.0f / 60);
            engine.loadSceneNow(engine.buildIndexOf(scene));
            for (int i = 0; i < 30; ++i)
                engine.step(1.0f / 60);
            Log::setEnabled(true);
            // The dough's list shows once a dough is chosen: its choice gives way to the table.
            if (SceneObject* choice = engine.find("Canvas/DoughType")) choice->setActive(false);
            if (SceneObject* table = engine.findIncludingInactive("DoughMaking")) table->setActive(true);

            const SceneObject* list =
                engine.findIncludingInactive("Checklist"); // the dough's waits for the choice
            ASSERT_NE(list, nullptr);
            const Rect r = pizza_test::designRect(engine, *list);
            EXPECT_GE(r.w, 600.0f) << "readable";
            EXPECT_GE(r.y, 230 - 0.5f) << "the banner's strip";
            // What is on screen with it: what is shown now, and its own panel's
            // controls still to come (the dough's stirring and forward button).
            // A control drawn after it (a pop-up over the table) lies on top and
            // is not covered.
            std::map<std::string, int> drawn;
            std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
                drawn.emplace(o.path(), static_cast<int>(drawn.size()));
                for (const auto& child : o.children())
                    walk(*child);
            };
            for (const auto& root : engine.roots())
                walk(*root);
            const int listAt = drawn.at(list->path());
            const std::string panel = list->parent()->path() + "/";
            std::vector<pizza_test::CoveredControl> covered;
            for (const auto& c : pizza_test::controlsMeeting(engine, r))
                if ((c.active || c.path.starts_with(panel)) && drawn.at(c.path) < listAt) covered.push_back(c);
            EXPECT_TRUE(covered.empty())
                << "the checklist at " << r.x << "," << r.y << " " << r.w << "x" << r.h << " covers:\n"
                << pizza_test::describe(covered);
        }
}

} // namespace
