// Code ending a drag: the dragged object hears onEndDrag at once and
// nothing more from that press, while the finger stays down and keeps the
// press from everything else.
#include "pointer_fixture.hpp"

#include "platform/core/behaviour.hpp"
#include "platform/input/input_system.hpp"

namespace platform::testing {
namespace {

constexpr std::uint32_t kPressKinds = PointerDown | PointerUp | PointerClick | BeginDrag | Drag | EndDrag;

// Puts itself down after a frame, as a tool that snaps home would.
struct LetsGo : Behaviour {
    bool ended = false;
    Routine letGoSoon() {
        co_await nextFrame();
        ended = endDrag(object());
    }
};

class EndDrag : public PointerScene {
  protected:
    void SetUp() override {
        PointerScene::SetUp();
        shelf = box(canvas, "shelf", {0, 400}, {600, 200});
        record(shelf, kPressKinds);
        item = box(canvas, "item", {0, 0}, {200, 200});
        recorder = &record(item, kPressKinds);
        frame();
    }
    InputSystem& system() { return *engine->service<InputSystem>(); }

    SceneObject* shelf = nullptr;
    SceneObject* item = nullptr;
    Recorder* recorder = nullptr;
};

} // namespace

TEST_F(EndDrag, FromInsideADragTheItemLetsGoAndTheFingerKeepsThePress) {
    bool ended = false;
    recorder->then = [&](std::uint32_t kind, PointerEvent&) {
        if (kind == Drag && !ended) {
            ended = endDrag(*item);
            EXPECT_FALSE(endDrag(*item)); // once
        }
    };
    down({0, 0});
    move({50, 0});
    EXPECT_TRUE(ended);
    EXPECT_EQ(log, (Events{"item.down", "item.begin", "item.drag", "item.end"}));
    EXPECT_FALSE(system().dragging(0));
    move({80, 0});
    move({0, 400}); // over the shelf, still pressed
    EXPECT_TRUE(input->held());
    up({0, 400});
    EXPECT_EQ(log, (Events{"item.down", "item.begin", "item.drag", "item.end"}));
    tap({0, 400}); // a new press is the shelf's
    EXPECT_EQ(log.back(), "shelf.click");
}

TEST_F(EndDrag, FromARoutineTheDragEndsWhenItRuns) {
    auto& letsGo = item->add<LetsGo>();
    down({0, 0});
    move({50, 0});
    letsGo.startRoutine(letsGo.letGoSoon());
    frame();
    EXPECT_TRUE(letsGo.ended);
    EXPECT_EQ(log, (Events{"item.down", "item.begin", "item.drag", "item.end"}));
    move({90, 0});
    up({90, 0});
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(EndDrag, WhenNothingDragsItNothingHappens) {
    EXPECT_FALSE(endDrag(*item)); // no press at all
    down({0, 0});
    EXPECT_FALSE(endDrag(*item)); // pressed, not yet dragging
    EXPECT_FALSE(endDrag(*shelf)); // another object's drag
    up({0, 0});
    EXPECT_EQ(log, (Events{"item.down", "item.up", "item.click"}));

    Engine bare; // no input installed
    SceneObject* loose = bare.addRoot(std::make_unique<SceneObject>("loose"));
    EXPECT_FALSE(endDrag(*loose));
}

TEST_F(EndDrag, ThePressedChildOfTheDragHandlerEndsItToo) {
    SceneObject* knob = box(item, "knob", {0, 0}, {50, 50}); // handles nothing itself
    frame();
    down({0, 0});
    move({50, 0});
    EXPECT_TRUE(endDrag(*knob));
    up({50, 0});
    EXPECT_EQ(log, (Events{"item.down", "item.begin", "item.drag", "item.end"}));
}

} // namespace platform::testing
