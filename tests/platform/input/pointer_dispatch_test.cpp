/*
 * Checks which objects receive pointer events and in what order. Each test places boxes or
 * colliders, attaches recorders for the kinds of interest, feeds pointer input frame by frame and
 * compares the shared log. A press goes to the topmost object under the pointer and bubbles to the
 * nearest ancestor handling that kind; the pressed object then keeps the press until release,
 * while enter and exit follow the pointer. Movement past a threshold turns the press into a drag,
 * which replaces the click, but only if something handles drags.
 */
#include "pointer_fixture.hpp"

#include "platform/view/screen.hpp"

namespace platform::testing {
namespace {

class PointerDispatch : public PointerScene {};

// --- click, drag and the threshold ---

struct ThresholdCase {
    int width, height;
    float moveBy; // screen pixels
    bool drags;
};

class DragThreshold : public PointerScene, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThreshold, UnderItStillClicksOverItDragsAndDoesNotClick) {
    const ThresholdCase c = GetParam();
    // SetUp has already built a 1080 x 1920 scene. build() replaces the engine, input and canvas,
    // so it has to run before anything is placed; pointers from the old scene would dangle.
    build(c.width, c.height);
    SceneObject* target = box(canvas, "target", {0, 0}, {600, 600});
    record(target);
    // screenAt() assumes a centre of (540, 960), so the centre is worked out here from the size of
    // the case.
    auto at = [&](float x) {
        return Vec2{static_cast<float>(c.width) / 2 + x, static_cast<float>(c.height) / 2};
    };
    input->pointerDown(0, at(0));
    frame();
    input->pointerMove(0, at(c.moveBy));
    frame();
    input->pointerUp(0, at(c.moveBy));
    frame();
    // Crossing the threshold gives begin and the first drag in the same frame. On release, up
    // comes before end, and exit is last because the lifted pointer is no longer over anything.
    if (c.drags)
        EXPECT_EQ(log, (Events{"target.enter", "target.down", "target.begin", "target.drag", "target.up",
                               "target.end", "target.exit"}));
    else
        EXPECT_EQ(log, (Events{"target.enter", "target.down", "target.up", "target.click", "target.exit"}));
}

// 10 pixels on a 1080-wide screen, scaled with the shorter side: 5 on a
// 540-wide one, about 14.2 on a 1536 x 2048 tablet.
INSTANTIATE_TEST_SUITE_P(
    Screens, DragThreshold,
    ::testing::Values(ThresholdCase{1080, 1920, 8, false}, ThresholdCase{1080, 1920, 12, true},
                      ThresholdCase{540, 960, 4, false}, ThresholdCase{540, 960, 6, true},
                      ThresholdCase{1536, 2048, 13, false}, ThresholdCase{1536, 2048, 15, true}));

TEST_F(PointerDispatch, ThresholdScalesWithTheShorterSide) {
    build(540, 960);
    EXPECT_FLOAT_EQ(input->dragThreshold(), 5);
    // The shorter side is now the height, 1080, so the threshold is 10 again; scaling by width
    // would have given about 17.8.
    build(1920, 1080); // a landscape window
    EXPECT_FLOAT_EQ(input->dragThreshold(), 10);
}

TEST_F(PointerDispatch, DragComesOncePerFrameThePointerMoved) {
    SceneObject* target = box(canvas, "t", {0, 0}, {600, 600});
    Recorder& r = record(target, PointerDown | BeginDrag | Drag | EndDrag);
    std::vector<Vec2> deltas;
    r.then = [&](std::uint32_t kind, PointerEvent& e) {
        if (kind == Drag) deltas.push_back(e.delta);
    };
    down({0, 0});
    // Three moves before one frame become a single drag whose delta is the whole 40 pixels; the
    // threshold distance is not taken off.
    input->pointerMove(0, screenAt({20, 0}));
    input->pointerMove(0, screenAt({30, 0}));
    input->pointerMove(0, screenAt({40, 0}));
    frame();
    frame(); // no move: no drag
    // Design y 0 to 10 is screen y 960 to 950, hence the delta of -10. The release at the same
    // point adds an end but no further drag.
    move({40, 10});
    up({40, 10});
    EXPECT_EQ(log, (Events{"t.down", "t.begin", "t.drag", "t.drag", "t.end"}));
    ASSERT_EQ(deltas.size(), 2u);
    EXPECT_EQ(deltas[0], (Vec2{40, 0}));
    EXPECT_EQ(deltas[1], (Vec2{0, -10})); // screen y runs down
}

TEST_F(PointerDispatch, WithNothingToDragAMovedPressStillClicks) {
    SceneObject* target = box(canvas, "t", {0, 0}, {600, 600});
    // Only clicks are handled here, so 200 pixels of movement cannot start a drag. The box reaches
    // x 300, which keeps the release over the pressed object.
    record(target, PointerClick);
    down({0, 0});
    move({200, 0});
    up({200, 0});
    EXPECT_EQ(log, (Events{"t.click"}));
}

// --- capture, enter and leave ---

TEST_F(PointerDispatch, ThePressedObjectKeepsThePressAndEnterLeaveFollowThePointer) {
    // The boxes span x -300 to -100 and 100 to 300, so (0, 0) lies in the gap between them.
    SceneObject* a = box(canvas, "a", {-200, 0}, {200, 200});
    SceneObject* b = box(canvas, "b", {200, 0}, {200, 200});
    record(a, PointerDown | PointerUp | PointerClick | PointerEnter | PointerExit);
    record(b, PointerDown | PointerUp | PointerClick | PointerEnter | PointerExit);
    down({-200, 0});
    move({0, 0}); // over nothing
    move({200, 0});
    up({200, 0});
    // Up goes to the pressed object; a release over another object is no click.
    EXPECT_EQ(log, (Events{"a.enter", "a.down", "a.exit", "b.enter", "a.up", "b.exit"}));
}

TEST_F(PointerDispatch, LeavingAndComingBackBeforeReleaseStillClicks) {
    SceneObject* a = box(canvas, "a", {0, 0}, {100, 100});
    record(a, PointerClick | PointerEnter | PointerExit);
    down({0, 0});
    // The box ends at x 50, so this leaves it. What counts for the click is where the pointer is
    // on release, not whether it stayed inside throughout.
    move({300, 0});
    move({0, 0});
    up({0, 0});
    EXPECT_EQ(log, (Events{"a.enter", "a.exit", "a.enter", "a.click", "a.exit"}));
}

TEST_F(PointerDispatch, MovingOverChildrenOfTheEnteredObjectDoesNotLeaveIt) {
    SceneObject* area = box(canvas, "area", {0, 0}, {600, 600});
    box(area, "piece", {100, 0}, {100, 100}); // drawn on top, handles nothing
    record(area, PointerEnter | PointerExit);
    // The pointer starts beside the piece, passes over it and comes back. The piece has no
    // handler, so the entered object is still the area throughout, and the only exit comes from
    // the release.
    down({-100, 0});
    move({100, 0});
    move({-100, 0});
    up({-100, 0});
    EXPECT_EQ(log, (Events{"area.enter", "area.exit"}));
}

// --- who receives: bubbling and the top ---

TEST_F(PointerDispatch, EachKindBubblesToTheNearestAncestorHandlingItAndNoFurther) {
    SceneObject* outer = box(canvas, "outer", {0, 0}, {800, 800});
    SceneObject* middle = box(outer, "middle", {0, 0}, {400, 400});
    SceneObject* inner = box(middle, "inner", {0, 0}, {100, 100});
    record(outer, PointerDown | PointerClick);
    record(middle, PointerClick);
    tap({0, 0});
    // The innermost box is hit but handles nothing. The press skips the middle box, which takes
    // only clicks, while the click stops there and never reaches the outer one.
    EXPECT_EQ(log, (Events{"outer.down", "middle.click"}));
    // A handler on the hit object itself takes its kinds first.
    log.clear();
    record(inner, PointerDown);
    tap({0, 0});
    EXPECT_EQ(log, (Events{"inner.down", "middle.click"}));
    // A disabled handler does not count; the event goes on up.
    log.clear();
    inner->get<Recorder>()->setEnabled(false);
    middle->get<Recorder>()->setEnabled(false);
    tap({0, 0});
    EXPECT_EQ(log, (Events{"outer.down", "outer.click"}));
}

TEST_F(PointerDispatch, EveryHandlerOnTheReceivingObjectHearsIt) {
    SceneObject* o = box(canvas, "o", {0, 0}, {100, 100});
    // Both recorders would be labelled "o" after their object, so they get their own labels to
    // show that they are called in the order they were added.
    record(o, PointerClick).label = "first";
    record(o, PointerClick).label = "second";
    tap({0, 0});
    EXPECT_EQ(log, (Events{"first.click", "second.click"}));
}

TEST_F(PointerDispatch, TheLastDrawnObjectUnderThePointerWins) {
    SceneObject* below = box(canvas, "below", {0, 0}, {300, 300});
    SceneObject* above = box(canvas, "above", {50, 0}, {300, 300});
    record(below, PointerClick);
    record(above, PointerClick);
    tap({0, 0});
    // The lower box covers x -150 to 150 and the upper one -100 to 200, so -140 hits only the
    // lower.
    tap({-140, 0}); // only the lower one is there
    EXPECT_EQ(log, (Events{"above.click", "below.click"}));

    log.clear();
    // First among its siblings means drawn first, which puts this box underneath without moving
    // it.
    above->setAsFirstSibling();
    tap({0, 0});
    EXPECT_EQ(log, (Events{"below.click"}));

    // What does not catch the pointer lets it through to what lies below.
    log.clear();
    // Two separate ways to stop catching the pointer are tried in turn, which is why the flag is
    // restored before the object is deactivated. Each must give one click to the box underneath.
    below->get<Graphic>()->raycastTarget = false;
    tap({0, 0});
    below->get<Graphic>()->raycastTarget = true;
    below->setActive(false);
    tap({0, 0});
    EXPECT_EQ(log, (Events{"above.click", "above.click"}));
}

TEST_F(PointerDispatch, LaterRootsAreOnTopOfEarlierOnes) {
    SceneObject* first = box(canvas, "first", {0, 0}, {300, 300});
    auto other = std::make_unique<SceneObject>("Overlay");
    other->rect = RectLayout{};
    other->add<Canvas>();
    // This root is added after the fixture's canvas, so its box wins although both boxes cover the
    // same area.
    SceneObject* overlay = engine->addRoot(std::move(other));
    SceneObject* second = box(overlay, "second", {0, 0}, {300, 300});
    record(first, PointerClick);
    record(second, PointerClick);
    frame();
    tap({0, 0});
    EXPECT_EQ(log, (Events{"second.click"}));
}

TEST_F(PointerDispatch, CollidersAreHitThroughTheCameraConversion) {
    camera->setLocalPosition({3, -2, -10}); // off the origin, so the conversion matters
    auto thing = std::make_unique<SceneObject>("ball");
    thing->setLocalPosition({4, -1, 0});
    // The ball has no graphic, so only the collider can be hit, and its overlap test works in
    // world units rather than design pixels.
    thing->add<RoundCollider>().radius = 0.5f;
    SceneObject* ball = engine->addRoot(std::move(thing));
    record(ball, PointerClick);
    frame();
    Camera* cam = Camera::main(*engine);
    auto tapWorld = [&](Vec2 w) {
        input->pointerDown(0, cam->worldToScreen(w));
        frame();
        input->pointerUp(0, cam->worldToScreen(w));
        frame();
    };
    // The offset from the ball's centre is (0.3, -0.2), about 0.36 long and inside the radius of
    // 0.5.
    tapWorld({4.3f, -1.2f});
    EXPECT_EQ(log, (Events{"ball.click"}));
    // This one is 0.6 from the centre. The tap after it is dead on the centre but finds the
    // collider disabled, so the log keeps its single click.
    tapWorld({4.6f, -1}); // just outside
    ball->get<RoundCollider>()->setEnabled(false);
    tapWorld({4, -1});
    EXPECT_EQ(log, (Events{"ball.click"}));
}

// --- objects that go away while pressed ---

enum class Vanish { Destroyed, Deactivated, ParentDeactivated };

class PressedObjectVanishes : public PointerScene, public ::testing::WithParamInterface<Vanish> {};

TEST_P(PressedObjectVanishes, TheDragJustEndsWithNoCallsToIt) {
    SceneObject* holder = box(canvas, "holder", {0, 0}, {800, 800});
    SceneObject* item = box(holder, "item", {0, 0}, {200, 200});
    record(item);
    down({0, 0});
    // The object vanishes in the middle of a drag, when up, end and exit would all still be due to
    // it. None of them may arrive, whichever way it went.
    move({50, 0});
    switch (GetParam()) {
    case Vanish::Destroyed:
        engine->destroy(item);
        break;
    case Vanish::Deactivated:
        item->setActive(false);
        break;
    case Vanish::ParentDeactivated:
        holder->setActive(false);
        break;
    }
    move({80, 0});
    up({80, 0});
    EXPECT_EQ(log, (Events{"item.enter", "item.down", "item.begin", "item.drag"}));
    // A new press works normally.
    log.clear();
    // A destroyed item must not be touched again, so only the other two cases go on. Activating
    // both objects undoes either kind of deactivation, and the full sequence shows that nothing of
    // the old press is left.
    if (GetParam() != Vanish::Destroyed) {
        holder->setActive(true);
        item->setActive(true);
        tap({0, 0});
        EXPECT_EQ(log, (Events{"item.enter", "item.down", "item.up", "item.click", "item.exit"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, PressedObjectVanishes,
                         ::testing::Values(Vanish::Destroyed, Vanish::Deactivated,
                                           Vanish::ParentDeactivated));

TEST_F(PointerDispatch, CallbacksMayDestroyAndCreateObjectsMidDispatch) {
    SceneObject* item = box(canvas, "item", {0, 0}, {200, 200});
    Recorder& first = record(item);
    first.label = "first";
    record(item).label = "second";
    // The first handler destroys its own object on the press: the second
    // handler on it hears nothing more, and a new object appears on top.
    first.then = [&](std::uint32_t kind, PointerEvent&) {
        if (kind != PointerDown) return;
        engine->destroy(item);
        box(canvas, "fresh", {0, 0}, {200, 200});
    };
    // Both handlers hear the enter, then the first one's down destroys the object before the
    // second gets its turn. The move and release that follow have no receiver left.
    down({0, 0});
    move({60, 0});
    up({60, 0});
    EXPECT_EQ(log, (Events{"first.enter", "second.enter", "first.down"}));
    log.clear();
    // The callback does not keep the pointer to the new box, so it is looked up by name. It gets
    // its recorder only now, and a new press must reach it normally.
    SceneObject* fresh = canvas->findChild("fresh");
    ASSERT_TRUE(fresh);
    record(fresh, PointerClick);
    tap({0, 0});
    EXPECT_EQ(log, (Events{"fresh.click"}));
}

TEST_F(PointerDispatch, DestroyingTheDragTargetFromItsOwnDragEndsTheDrag) {
    SceneObject* item = box(canvas, "item", {0, 0}, {200, 200});
    Recorder& r = record(item, BeginDrag | Drag | EndDrag);
    r.then = [&](std::uint32_t kind, PointerEvent&) {
        // The handler destroys the object it belongs to while its own event is being delivered.
        // The later move and release must bring neither another drag nor an end.
        if (kind == Drag) engine->destroy(item);
    };
    down({0, 0});
    move({50, 0});
    move({90, 0});
    up({90, 0});
    EXPECT_EQ(log, (Events{"item.begin", "item.drag"}));
    EXPECT_FALSE(engine->find("Canvas/item"));
}

TEST_F(PointerDispatch, ReleaseAllEndsDragsWhereThePointersWere) {
    SceneObject* item = box(canvas, "item", {0, 0}, {400, 400});
    record(item, PointerUp | EndDrag);
    down({0, 0});
    // The move is queued without a frame, so releaseAll() has to keep it: the end event can only
    // come if the queued move first passed the threshold and began the drag.
    input->pointerMove(0, screenAt({50, 0}));
    input->releaseAll(); // the window lost focus mid-drag
    input->releaseAll(); // twice is once
    frame();
    frame();
    EXPECT_EQ(log, (Events{"item.up", "item.end"}));
    EXPECT_FALSE(input->held());
    EXPECT_FALSE(input->eventsPending());
}

// --- several pointers ---

TEST_F(PointerDispatch, WithMultiTouchOffASecondPointerIsNotSeen) {
    SceneObject* a = box(canvas, "a", {-200, 0}, {200, 200});
    SceneObject* b = box(canvas, "b", {200, 0}, {200, 200});
    record(a, PointerDown | PointerUp | PointerClick);
    record(b, PointerDown | PointerUp | PointerClick);
    // With this off, the second finger's press, move and release are all dropped and it is not
    // counted as a touch, even though it lies over a box of its own.
    screenOf(*engine).multiTouch = false;
    down({-200, 0}, 0);
    down({200, 0}, 1);
    EXPECT_EQ(input->touchCount(), 1);
    move({210, 0}, 1);
    up({210, 0}, 1);
    up({-200, 0}, 0);
    EXPECT_EQ(log, (Events{"a.down", "a.up", "a.click"}));

    log.clear();
    screenOf(*engine).multiTouch = true;
    down({-200, 0}, 0);
    down({200, 0}, 1);
    EXPECT_EQ(input->touchCount(), 2);
    // The fingers lift in the opposite order to their presses, and each release and click still
    // goes to the box that its own finger pressed.
    up({200, 0}, 1);
    up({-200, 0}, 0);
    EXPECT_EQ(log, (Events{"a.down", "b.down", "b.up", "b.click", "a.up", "a.click"}));
}

TEST_F(PointerDispatch, EventsCarryScreenWorldAndThePressedObject) {
    SceneObject* item = box(canvas, "item", {0, 0}, {400, 400});
    Recorder& r = record(item, PointerDown | Drag);
    std::vector<PointerEvent> seen;
    // The event arrives by reference, so it is copied to keep the values as they were at the time
    // of each call.
    r.then = [&](std::uint32_t, PointerEvent& e) { seen.push_back(e); };
    down({96, 0});
    move({192, 0});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].screen, screenAt({96, 0}));
    EXPECT_NEAR(seen[0].world.x, 0.5f, 1e-4f); // 192 design pixels to the unit
    EXPECT_EQ(seen[0].pressed, item);
    EXPECT_FALSE(seen[0].dragging);
    // 192 design pixels from the centre is one world unit. pressScreen stays at the original press
    // point while screen and world move with the pointer.
    EXPECT_NEAR(seen[1].world.x, 1.0f, 1e-4f);
    EXPECT_EQ(seen[1].pressScreen, screenAt({96, 0}));
    EXPECT_TRUE(seen[1].dragging);
}

} // namespace
} // namespace platform::testing
