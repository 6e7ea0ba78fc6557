// The delivery controller's spare sequence "waitFor2Sec": 3 s in it judges,
// walks a customer named "character" to the centre point and puts the
// reaction sentence into its label; other customers say nothing.
#include "front/char_move_controller.hpp"
#include "front/deliver_scene_controller.hpp"
#include "front/front_classes.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;

// The engine runs at sixty steps a second here, so every wait below is a whole number of these
// frames.
constexpr float kFrame = 1.0f / 60;

// The parameter is the customer object's name, the only thing that differs between the two runs.
class SpareReaction : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        game::registerFrontClasses();
        platform::Log::setEnabled(false);
        // The callback holds this fixture's address, so TearDown must remove it before the fixture
        // goes. It copies each text into a string because a view owns nothing.
        listener_ = platform::Log::addListener(
            [this](platform::LogKind, std::string_view text) { lines_.emplace_back(text); });
    }
    void TearDown() override {
        platform::Log::removeListener(listener_);
        platform::Log::setEnabled(true);
    }
    void step(float seconds) {
        // The small allowance absorbs float rounding in t: step(kFrame) runs exactly one frame,
        // not two.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.step(kFrame);
    }

    platform::Engine engine;
    std::vector<std::string> lines_;
    int listener_ = 0;
};

TEST_P(SpareReaction, JudgesWalksToTheCentreAndSaysTheSentence) {
    // GetParam gives a const char*, and == on two of those would compare addresses, hence the
    // string.
    const bool named = std::string(GetParam()) == "character";
    auto center = std::make_unique<SceneObject>("CenterPoint");
    center->setLocalPosition({0, -2});
    SceneObject* centerPoint = engine.addRoot(std::move(center));
    auto customer = std::make_unique<SceneObject>(GetParam());
    customer->setLocalPosition({5, -2});
    auto& walker = customer->add<game::CharMoveController>();
    auto& label = customer->createChild("Label")->add<platform::Text>();
    walker.text = platform::Ref<platform::Text>(&label);
    SceneObject* who = engine.addRoot(std::move(customer));
    auto camera = std::make_unique<SceneObject>("Main Camera");
    auto& d = camera->add<game::DeliverSceneController>();
    d.Character = platform::Ref<SceneObject>(who);
    d.centerPoint = platform::Ref<SceneObject>(centerPoint);
    engine.addRoot(std::move(camera));
    step(kFrame);
    d.startRoutine("waitFor2Sec");

    // 2.9 s stops just short of the judging; the next 1.2 s reach 4.1 s, which covers the judging
    // and the whole walk from x = 5 to 0.
    step(2.9f);
    EXPECT_NEAR(who->position().x, 5, 1e-4); // nothing before 3 s
    step(1.2f);
    EXPECT_EQ(d.reaction, "Nismo zadovoljni picom! :( :( :("); // no order to match
    EXPECT_NEAR(who->position().x, 0, 1e-3);
    // Both customers are judged and reach the centre; only the label and the REACTION line depend
    // on the name.
    EXPECT_EQ(label.text, named ? d.reaction : "");
    EXPECT_EQ(std::count(lines_.begin(), lines_.end(), "REACTION"), named ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Front, SpareReaction, ::testing::Values("character", "customer_cat"));

} // namespace
