// The drag kit's item on a scene built in code: its borders and return,
// counted and uncounted targets, the three ways a target is worked, and
// what a finished item still does.
#include "kit_rig.hpp"

#include <algorithm>

namespace kit_test {
namespace {

using game::OnRub;
using game::OnTriggerEnter;
using game::OnTriggerStay;

class ItemDragTest : public KitRig {
protected:
    // Sets how a target is worked, for how long and whether it counts. Tests that skip this call
    // get the rig's default target, which is done at the touch.
    void timed(int i, game::EEffectTriggerEnum kind, float seconds, bool counted = true) {
        target(i).effectTriggerEnum = kind;
        target(i).periodOfTime = seconds;
        target(i).countTarget = counted;
    }
    // Looks through what the rig has collected since its construction, so messages logged while
    // the scene was built are included.
    bool warned(const std::string& part) const {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// Without Initialize the border is never read, so the item goes past target 0's height of 2 up to
// 5. startPos also keeps its kNotInitialised marker, and the return after the drag is skipped
// because of it.
TEST_F(ItemDragTest, AnItemNeverInitialisedHasNoBordersAndNoStartToGoBackTo) {
    ItemDrag& d = item();
    d.backToStartPosition = true;
    d.topLimitTransform = platform::Ref<SceneObject>(&targetObject(0)); // set, but never read
    beginDrag({0, 0});
    dragTo({3, 5});
    EXPECT_TRUE(near(d.object().position(), {3, 5, 0}));
    endDrag();
    frame(30);
    EXPECT_TRUE(d.startPos == ItemDrag::kNotInitialised);
    EXPECT_TRUE(near(d.object().position(), {3, 5, 0})) << "no start place to return to";
}

TEST_F(ItemDragTest, AnInitialisedItemStaysInsideItsBordersAndGoesBackAfterTheDrag) {
    ItemDrag& d = item();
    d.backToStartPosition = true;
    // This must be set before Initialize, which is where the border is read. Only the height is
    // taken from the object: a drag to (3, 5) is held at (3, 2), although target 0 stands at x -1.
    d.topLimitTransform = platform::Ref<SceneObject>(&targetObject(0)); // y 2
    d.Initialize();
    EXPECT_FALSE(warned("There is no 'TopLimit'"));
    beginDrag({0, 0});
    dragTo({3, 5});
    EXPECT_TRUE(near(d.object().position(), {3, 2, 0})) << "held under the top border";
    endDrag();
    frame(60);
    // This is where the rig placed the item, remembered by Initialize as its start.
    EXPECT_TRUE(near(d.object().position(), {-2, -3, 0}));
}

// Each finished target adds one to targetsDone, and the item finishes when that reaches
// targetsToBeDone. Finishing switches off dragging, the collider and the body together, so the
// item can no longer touch anything.
TEST_F(ItemDragTest, TwoCountedTargetsFinishTheItemOnlyWhenBothAreDone) {
    Heard& h = listen();
    ItemDrag& d = item();
    d.targetsToBeDone = 2;
    beginDrag({0, 0});
    EXPECT_TRUE(indicatorOn(0) && indicatorOn(1));
    enterTarget(0);
    EXPECT_TRUE(target(0).targetDone) << "the enter kind is done at the touch";
    EXPECT_FALSE(indicatorOn(0));
    EXPECT_TRUE(indicatorOn(1)) << "only the finished target's indicator hides";
    EXPECT_EQ(d.targetsDone, 1);
    EXPECT_FALSE(d.itemFinished);
    enterTarget(1);
    EXPECT_EQ(d.targetsDone, 2);
    EXPECT_TRUE(d.itemFinished);
    EXPECT_FALSE(d.isDraggable);
    EXPECT_FALSE(d.object().get<platform::BoxCollider>()->enabled());
    EXPECT_FALSE(d.object().get<platform::Body>()->simulated);
    EXPECT_EQ(h.end, 1) << "finishing fires the end of the drag";
    // The end of the drag is heard inside the call that finishes the item; itemDone is looked for
    // only after a frame has passed.
    frame();
    EXPECT_EQ(h.done, 1);
}

TEST_F(ItemDragTest, AnUncountedTargetIsDoneWithoutCounting) {
    ItemDrag& d = item();
    timed(0, OnTriggerEnter, 0, false);
    beginDrag({0, 0});
    enterTarget(0);
    EXPECT_TRUE(target(0).targetDone);
    EXPECT_EQ(d.targetsDone, 0);
    EXPECT_FALSE(d.itemFinished);
}

// Progress depends on how far the pointer moved since the last frame, in screen pixels. A step of
// 0.5 is too small to count and 0.8 is enough, so the limit lies between them.
TEST_F(ItemDragTest, RubbingAdvancesOnlyWhileThePointerMoves) {
    ItemDrag& d = item();
    d.progressBar = platform::Ref<platform::Image>(&bar());
    timed(0, OnRub, 1);
    beginDrag({0, 0});
    const Vec2 at = d.currentPointerPos;
    enterTarget(0);
    frame(10);
    EXPECT_FLOAT_EQ(target(0).timer, 0) << "a still finger does not rub";
    EXPECT_FLOAT_EQ(bar().fillAmount, 0);
    struct Case {
        float step;
        bool advances;
    };
    for (Case k : {Case{0.5f, false}, Case{0.8f, true}}) {
        // Read afresh on each pass, after the jump back to the start point has had its own frame.
        // Whatever that larger move added to the timer is thus left out of the comparison.
        const float before = target(0).timer;
        for (int i = 1; i <= 5; ++i) {
            dragScreen({at.x + k.step * static_cast<float>(i), at.y});
            frame();
        }
        EXPECT_EQ(target(0).timer > before, k.advances) << k.step << " pixels a step";
        dragScreen({at.x, at.y});
        frame();
    }
    EXPECT_GT(bar().fillAmount, 0);
}

// Time adds up over separate visits. The first 50 frames give 1 s, the 100 away give nothing, 45
// more make 1.9 s, and the last 10 pass the 2 s needed. No drag is begun here: being on the target
// is enough for this kind.
TEST_F(ItemDragTest, TheStayKindKeepsItsTimeAcrossInterruptionsUntilReset) {
    ItemDrag& d = item();
    d.progressBar = platform::Ref<platform::Image>(&bar());
    timed(0, OnTriggerStay, 2);
    enterTarget(0);
    frame(50); // 1 s
    leaveTarget(0);
    EXPECT_FALSE(d.onTargetPlace);
    frame(100);
    EXPECT_NEAR(target(0).timer, 1, 0.03f) << "time off the target does not count";
    EXPECT_FALSE(target(0).targetDone);
    enterTarget(0);
    frame(45);
    EXPECT_FALSE(target(0).targetDone);
    frame(10);
    EXPECT_TRUE(target(0).targetDone) << "two seconds on the target in all";
    EXPECT_FALSE(targetObject(0).get<platform::BoxCollider>()->enabled());
    EXPECT_EQ(d.targetsDone, 1);
    EXPECT_TRUE(d.itemFinished);
    // Two targets of two seconds: one done fills half the bar.
    EXPECT_NEAR(bar().fillAmount, 0.5f, 0.02f);
    // A done target has its collider off, so the reset must turn it on again as well as clear the
    // time, or the target could not be touched a second time.
    target(0).TargetReset();
    EXPECT_FLOAT_EQ(target(0).timer, 0);
    EXPECT_TRUE(targetObject(0).get<platform::BoxCollider>()->enabled());
}

// isDragging still follows the pointer on a finished item, but the begin and end events, the
// movement and the return are all held back.
TEST_F(ItemDragTest, AFinishedItemIgnoresDragsAndTheirEnds) {
    Heard& h = listen();
    ItemDrag& d = item();
    d.backToStartPosition = true;
    d.ItemDone();
    frame(10); // its own return after finishing
    const Vec3 was = d.object().position();
    // Taken after ItemDone, because finishing fires an end event of its own that must not be
    // counted against the later endDrag.
    const int ends = h.end;
    beginDrag({0, 0});
    EXPECT_TRUE(d.isDragging);
    EXPECT_EQ(h.begin, 0);
    dragTo({3, 3});
    EXPECT_TRUE(near(d.object().position(), was));
    endDrag();
    EXPECT_FALSE(d.isDragging);
    EXPECT_EQ(h.end, ends);
    EXPECT_FALSE(d.isInvoking("BackToStartPosition"));
}

// Both ways of ending a drag are switched on, and the item is released while on target 1. It
// becomes the target's child at local position zero and does not travel back to its start.
TEST_F(ItemDragTest, SnappingIntoTheTargetWinsOverGoingBack) {
    ItemDrag& d = item();
    d.backToStartPosition = true;
    d.goToTargetsPositionPosition = true;
    d.Initialize();
    beginDrag({0, 0});
    dragTo({0.8f, 1.8f});
    enterTarget(1);
    endDrag();
    frame(60);
    EXPECT_EQ(d.object().parent(), &targetObject(1));
    EXPECT_TRUE(near(d.object().localPosition(), {0, 0, 0}, 1e-4f));
}

// The drag ends with no pointer event, yet clears the flag and fires the end event once, as a
// released finger would.
TEST_F(ItemDragTest, CallEndDragEndsTheDragFromCode) {
    Heard& h = listen();
    beginDrag({0, 0});
    item().CallEndDrag();
    EXPECT_FALSE(item().isDragging);
    EXPECT_EQ(h.end, 1);
}

TEST_F(ItemDragTest, ATargetWithoutAConditionIsOneMessageNamingSceneObjectAndField) {
    targetObject(1).get<TargetCondition_FinishAfterPeriodOfTime>()->setEnabled(false);
    // Only the condition goes; the collider stays in the item's targets list, so the contact still
    // matches targets[1]. The frame lets the removal take effect before the touch.
    engine().destroy(targetObject(1).get<TargetCondition_FinishAfterPeriodOfTime>());
    frame();
    enterTarget(1);
    EXPECT_FALSE(item().currentTarget);
    const auto n = std::count_if(warnings.begin(), warnings.end(), [](const std::string& l) {
        return l.find("You are missing a TargetCondition component") != std::string::npos &&
               l.find("MakeSauce") != std::string::npos && l.find("Canvas/Item") != std::string::npos &&
               l.find("targets[1]") != std::string::npos;
    });
    EXPECT_EQ(n, 1);
}

// Entering the target makes the item listen to its done event. Once the item is destroyed the
// target must still be able to finish, without calling into it.
TEST_F(ItemDragTest, ADestroyedItemNoLongerHearsItsTarget) {
    timed(0, OnTriggerStay, 0.1f);
    enterTarget(0);
    EXPECT_EQ(target(0).event_TargetDone.listenerCount(), 1u);
    engine().destroy(&item().object());
    // The target is worked directly from here on, because enterTarget goes through the item. These
    // two calls fall between the destroy request and the next frame.
    target(0).TargetCondition(targetObject(0));
    target(0).TargetCondition(targetObject(0));
    frame(20);
    // Clears what the two earlier calls added, so the twenty below start from zero.
    target(0).TargetReset();
    for (int i = 0; i < 20; ++i)
        target(0).TargetCondition(targetObject(0));
    EXPECT_TRUE(target(0).targetDone) << "the target finished alone";
    EXPECT_EQ(count("Target done"), 0);
}

} // namespace
} // namespace kit_test
