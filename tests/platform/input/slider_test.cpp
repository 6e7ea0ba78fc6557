/*
 * Checks the slider's value rules on a bare Slider, then its behaviour in a scene driven by
 * simulated pointer input. The fixture builds a slider with a fill and a handle child and attaches
 * two listeners, one recording the reported values and one counting calls. Tests set the value or
 * move the pointer, then compare the value, the anchors and those records. The last test covers
 * direction names in JSON and needs no scene.
 */
#include "pointer_fixture.hpp"

#include "platform/input/slider.hpp"

namespace platform::testing {
namespace {

struct ClampCase {
    float min, max;
    bool whole;
    float set, expected;
};

class SliderClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SliderClamp, ValueStaysInItsRange) {
    const ClampCase c = GetParam();
    Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
}

// With whole numbers on, 3.4 becomes 3 and 3.6 becomes 4, while 11 still ends at the maximum, 10.
INSTANTIATE_TEST_SUITE_P(Cases, SliderClamp,
                         ::testing::Values(ClampCase{0, 1, false, -1, 0}, ClampCase{0, 1, false, 2, 1},
                                           ClampCase{0, 1, false, 0.25f, 0.25f},
                                           ClampCase{-5, 5, false, -7, -5}, ClampCase{0, 10, true, 3.4f, 3},
                                           ClampCase{0, 10, true, 3.6f, 4}, ClampCase{0, 10, true, 11, 10},
                                           ClampCase{2, 8, true, -3, 2}));

class SliderTest : public PointerScene {
  protected:
    void SetUp() override {
        PointerScene::SetUp();
        SceneObject* o = box(canvas, "slider", {0, 0}, {400, 40});
        fill = o->createChild("fill");
        fill->rect = RectLayout{};
        handle = o->createChild("handle");
        handle->rect = RectLayout{};
        slider = &o->add<Slider>();
        slider->fillRect = Ref<SceneObject>(fill);
        slider->handleRect = Ref<SceneObject>(handle);
        // Both listeners are attached before the setup frame, so a notification during that frame
        // would land in values and fail the tests that compare it.
        slider->addValueListener(*slider, [this](float v) { values.push_back(v); });
        slider->onValueChanged.addListener(*slider, [this] { ++eventCalls; });
        frame();
    }

    SceneObject* fill = nullptr;
    SceneObject* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
    int eventCalls = 0;
};

// Five calls give two notifications, 0.5 and 1. The 3 is clamped to 1 before listeners hear it,
// and the 7 clamps to that same 1, so nothing has changed.
TEST_F(SliderTest, ChangesNotifyOnceWithTheClampedValueAndSameValuesNotAtAll) {
    slider->setValue(0.5f);
    slider->setValue(0.5f);
    slider->setValue(3);
    slider->setValue(7); // still 1
    slider->setValueWithoutNotify(0.2f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(eventCalls, 2);
    EXPECT_FLOAT_EQ(slider->value(), 0.2f);
}

TEST_F(SliderTest, TwentySteps0f005FillItExactly) {
    int steps = 0;
    // Twenty float additions of 0.05 could end just short of 1 and need one more step, hence the
    // check on both the count and exact equality. The limit of 100 ends the loop if the value gets
    // stuck.
    while (slider->value() < 1 && steps < 100) {
        slider->setValue(slider->value() + 0.05f);
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, NarrowingTheRangeClampsAtTheNextFrame) {
    slider->setValue(0.8f);
    // This is a plain field write, so the value of 0.8 is brought into the new range by the frame
    // that follows.
    slider->maxValue = 0.5f;
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueAlongItsDirection) {
    slider->setValue(0.3f);
    EXPECT_FLOAT_EQ(fill->rect->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(fill->rect->anchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(handle->rect->anchorMin.x, 0.3f);
    EXPECT_FLOAT_EQ(handle->rect->anchorMax.x, 0.3f);

    slider->direction = SliderDirection::BottomToTop;
    slider->setValue(0.6f);
    EXPECT_FLOAT_EQ(fill->rect->anchorMin.y, 0);
    EXPECT_FLOAT_EQ(fill->rect->anchorMax.y, 0.6f);
    // A reversed direction fills from the far end: 0.25 covers 1 - 0.25 = 0.75 up to 1.
    slider->direction = SliderDirection::RightToLeft;
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(fill->rect->anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(fill->rect->anchorMax.x, 1);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    // The slider runs from design x -200 to 200.
    down({-100, 0});
    // 100 units from the left end of 400 is 0.25.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    move({100, 5});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    move({600, 0}); // past the end, still dragging
    EXPECT_FLOAT_EQ(slider->value(), 1);
    up({600, 0});

    slider->wholeNumbers = true;
    slider->minValue = 0;
    slider->maxValue = 4;
    down({-40, 0}); // 0.4 of the way: 1.6 rounds to 2
    up({-40, 0});
    EXPECT_FLOAT_EQ(slider->value(), 2);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    down({100, 0});
    move({150, 0});
    up({150, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(values.empty());
}

TEST(SliderDirectionNames, ReadByNameAndRejectUnknownOnes) {
    SliderDirection d{};
    // Reading takes the snake_case spelling, while writing below gives the enumerator's own.
    from_json(Value("bottom_to_top"), d);
    EXPECT_EQ(d, SliderDirection::BottomToTop);
    Value out;
    to_json(out, SliderDirection::RightToLeft);
    EXPECT_EQ(out, Value("RightToLeft"));
    EXPECT_THROW(from_json(Value("sideways"), d), std::invalid_argument);
    EXPECT_THROW(from_json(Value(2), d), std::invalid_argument);
}

} // namespace
} // namespace platform::testing
