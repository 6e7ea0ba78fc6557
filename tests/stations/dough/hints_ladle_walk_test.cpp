// The ladle hint's walk along all of its points, offered for binding: slow
// over the first segment, twice the pace over later ones, one segment per
// 2 s, then hidden back at the rest point with a new idle wait.
#include "core/flow_rig.hpp"

#include "kit/tutorial/ladle_tutorial.hpp"
#include "platform/render/image.hpp"
#include "platform/render/render_classes.hpp"
#include "kit/kit_classes.hpp"
#include "stations/dough/dough_classes.hpp"
#include "stations/mixing/mixing_classes.hpp"

#include <memory>

namespace {

using namespace game;
using platform::SceneObject;

class LadleHintWalk : public flow_test::FlowTest {
protected:
    LadleHintWalk() {
        registerKitClasses();
        registerMixingClasses();
        registerDoughClasses();
        // Any scene but the dough one lets the hint run without a controller.
        onScene("MakeSauce", [this](Roots& roots) {
            auto root = std::make_unique<SceneObject>("Hint");
            hand = root.get();
            hand->add<platform::Image>();
            auto& h = hand->add<LadleTutorial>();
            auto point = [&](const char* name, platform::Vec3 at) {
                auto p = std::make_unique<SceneObject>(name);
                p->setPosition(at);
                h.points.emplace_back(p.get());
                roots.push_back(std::move(p));
            };
            point("Rest", {0, 0, 0});
            point("Bowl", {4, 0, 0});
            point("Side", {4, 4, 0});
            roots.push_back(std::move(root));
        });
    }

    LadleTutorial& hint() { return *hand->get<LadleTutorial>(); }
    platform::Vec3 at() const { return hand->position(); }

    SceneObject* hand = nullptr;
};

TEST_F(LadleHintWalk, WalksEverySegmentThenRestsHidden) {
    enter("MakeSauce");
    stepFrames(2);
    hint().counter = 3;
    hint().startRoutine("ShowTutorial");
    EXPECT_EQ(hint().counter, 0);
    EXPECT_TRUE(hand->get<platform::Image>()->enabled());
    step(1.0f);
    // First segment at 0.5 t: halfway after one second.
    EXPECT_EQ(hint().index, 0);
    EXPECT_NEAR(at().x, 2.0f, 0.1f);
    step(1.8f);
    // Second segment at 2 t: at its end after half a second.
    EXPECT_EQ(hint().index, 1);
    EXPECT_NEAR(at().x, 4.0f, 1e-4f);
    EXPECT_NEAR(at().y, 4.0f, 1e-4f);
    step(1.3f);
    EXPECT_EQ(hint().index, 0);
    EXPECT_FALSE(hand->get<platform::Image>()->enabled());
    EXPECT_NEAR(at().x, 0.0f, 1e-4f);
    EXPECT_NEAR(at().y, 0.0f, 1e-4f);
    // The new idle wait shows the stir 7 s later.
    step(6.5f);
    EXPECT_FALSE(hand->get<platform::Image>()->enabled());
    step(1.0f);
    EXPECT_TRUE(hand->get<platform::Image>()->enabled());
}

} // namespace
