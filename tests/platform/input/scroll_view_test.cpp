#include "pointer_fixture.hpp"

#include "platform/input/button.hpp"
#include "platform/input/scroll_view.hpp"

namespace platform::testing {
namespace {

// Positions go through world units (192 design pixels each) and back.
constexpr float kSlack = 1e-3f;

// A 400 x 200 viewport at the centre holding a 1000 x 200 row whose left
// edge starts at the viewport's: the row may move left by 600 at most.
class ScrollTest : public PointerScene {
  protected:
    void SetUp() override {
        PointerScene::SetUp();
        view = box(canvas, "scroll", {0, 0}, {400, 200});
        content = view->createChild("content");
        content->rect = RectLayout{};
        content->rect->anchoredPosition = {300, 0};
        content->rect->sizeDelta = {1000, 200};
        scroll = &view->add<ScrollView>();
        scroll->content = Ref<SceneObject>(content);
        scroll->vertical = false;
        frame();
    }
    float x() const { return content->localPosition().x; }
    float y() const { return content->localPosition().y; }
    void drag(std::initializer_list<float> xs) {
        auto it = xs.begin();
        down({*it, 0});
        for (++it; it != xs.end(); ++it)
            move({*it, 20});
    }

    SceneObject* view = nullptr;
    SceneObject* content = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointerAlongAllowedAxes) {
    drag({0, -20, -320}); // the drag starts where the threshold was passed
    EXPECT_NEAR(x(), 0, kSlack);
    EXPECT_NEAR(y(), 0, kSlack); // vertical scrolling is off
    up({-320, 20});
    EXPECT_NEAR(x(), 0, kSlack);
}

TEST_F(ScrollTest, TheContentStaysOverTheViewport) {
    drag({0, -20, -2000});
    EXPECT_NEAR(x(), -300, kSlack); // its right edge on the viewport's
    move({3000, 20});
    EXPECT_NEAR(x(), 300, kSlack); // its left edge on the viewport's
    up({3000, 20});
}

TEST_F(ScrollTest, ContentSmallerThanTheViewportIsHeldInIt) {
    content->rect->sizeDelta = {300, 100};
    content->rect->anchoredPosition = {10, 0};
    scroll->vertical = true;
    drag({0, 30, 150});
    // Pinned on its pivot's side of the viewport: centred, for a centred pivot.
    EXPECT_NEAR(x(), 0, kSlack);
    EXPECT_NEAR(y(), 0, kSlack);
    up({150, 20});
}

TEST_F(ScrollTest, ButtonsInsideClickOnATapAndScrollOnADrag) {
    SceneObject* item = box(content, "item", {-400, 0}, {100, 100}); // at design x -100
    auto& button = item->add<Button>();
    int clicks = 0;
    button.onClick.addListener(button, [&] { ++clicks; });
    frame();
    tap({-100, 0});
    EXPECT_EQ(clicks, 1);
    drag({-100, -130, -230});
    up({-230, 20});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(x(), 200, kSlack);
}

TEST_F(ScrollTest, ContentOutsideTheViewportCannotBeTapped) {
    SceneObject* hidden = box(content, "hidden", {400, 0}, {100, 100}); // at design x 700
    record(hidden, PointerClick);
    tap({700, 0});
    EXPECT_TRUE(log.empty());
    // Scrolled into view it can.
    drag({150, 120, -380});
    up({-380, 20});
    ASSERT_NEAR(x(), -200, kSlack);
    tap({175, 0}); // it now spans 150 to 250
    EXPECT_EQ(log, (Events{"hidden.click"}));
}

TEST_F(ScrollTest, WithoutInertiaTheContentStopsAtRelease) {
    drag({0, -20, -120, -220});
    up({-220, 20});
    const float released = x();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_NEAR(x(), released, kSlack);
}

TEST_F(ScrollTest, WithInertiaItGlidesOnSlowsDownAndStaysInBounds) {
    scroll->inertia = true;
    drag({0, -20, -60, -100, -140});
    up({-140, 20});
    std::vector<float> xs{x()};
    for (int i = 0; i < 240; ++i) {
        frame();
        xs.push_back(x());
    }
    EXPECT_LT(xs[1], xs[0]);
    EXPECT_LT(xs[10], xs[1]);
    EXPECT_LT(xs[1] - xs[2], xs[0] - xs[1] + 1e-3f); // slowing
    for (float v : xs)
        EXPECT_GE(v, -300.0f);
    EXPECT_NEAR(xs.back(), -300, kSlack); // it glided to the end of the row
    EXPECT_FLOAT_EQ(xs[239], xs[240]);    // and rests there
    EXPECT_EQ(scroll->velocity(), (Vec2{}));
}

} // namespace
} // namespace platform::testing
