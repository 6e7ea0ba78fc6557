// The painting station on a scene built in code: a 70-pixel shape shown
// two world units wide, the brush on "Canvas", the bowl and its hint. What
// the station hands on, what a return from the cheese scene finds, and how
// the finger, the bowl and the frame's end meet in the painting surface.
#include "core/flow_rig.hpp"

#include "kit/kit_classes.hpp"
#include "kit/tutorial/paint_tutorial.hpp"
#include "platform/anim/animator.hpp"
#include "platform/base/log.hpp"
#include "platform/render/image.hpp"
#include "platform/render/mask.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/sprite.hpp"
#include "platform/view/camera.hpp"
#include "stations/paint/bowl_with_sauce_paint.hpp"
#include "stations/paint/brush_controller.hpp"
#include "stations/paint/paint_classes.hpp"
#include "stations/paint/paint_sauce_scene_controller.hpp"
#include "stations/paint/paint_surface.hpp"

#include <memory>

namespace {

using namespace game;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Runs the painting scene through the flow rig: it opens the scene, drags the bowl by hand and
// steps the frames itself. The rig's constructor registers the classes and a builder for the
// scene, and open() enters it, so a test sets withPattern before that call. The drag helpers feed
// both the pointer input and the bowl's own handlers, and go in the order takeBowlAt, fingerTo,
// lift. The tests then compare the station and its surface with the manager, whose values outlive
// a change of scene. With 35 pixels to a world unit, x = 0.8 falls on column 35 + 28 = 63.
constexpr int kShapePixels = 70;

// Opaque cream inside a circle, transparent outside.
std::shared_ptr<platform::Sprite> shapePicture() {
    auto tex = platform::Texture::create(kShapePixels, kShapePixels);
    for (int y = 0; y < kShapePixels; ++y)
        for (int x = 0; x < kShapePixels; ++x) {
            const float dx = x - 35.0f, dy = y - 35.0f;
            // The radius of 30 leaves a clear border: at column 65 the sum is 900, which is not
            // below 900, so the row through the centre is filled from 6 to 64.
            if (dx * dx + dy * dy < 30 * 30) tex->setPixel(x, y, {1, 0.95f, 0.85f, 1});
        }
    return platform::Sprite::whole(tex);
}

// One opaque red throughout, so a painted spot differs from the cream whichever pixel of the tile
// it came from.
std::shared_ptr<platform::Sprite> sauceTile() {
    auto tex = platform::Texture::create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tex->setPixel(x, y, {0.85f, 0.15f, 0.1f, 1});
    return platform::Sprite::whole(tex);
}

// The parent owns the child; the returned pointer is only borrowed. The size is a sizeDelta: the
// object's own size while its anchors coincide, an addition to the parent's size once a caller
// spreads them.
SceneObject* uiChild(SceneObject& parent, const char* name, Vec2 size) {
    SceneObject* o = parent.createChild(name);
    o->rect = platform::RectLayout{};
    o->rect->sizeDelta = size;
    return o;
}

class PaintStationRig : public flow_test::FlowTest {
protected:
    PaintStationRig() {
        registerKitClasses();
        registerPaintClasses();
        // The builder captures the rig and runs when the scene is entered, so it sees the fields
        // as they are then, and a second visit gets new objects.
        onScene("PaintWithSauce", [this](Roots& roots) { build(roots); });
        onScene("CheesesAndToppings", [](Roots& roots) { roots.push_back(camera()); });
        manager().ShapeMask = shapePicture();
        // Both names share one sprite, whose texture later serves the tests as the unpainted
        // picture.
        manager().mask = manager().ShapeMask;
        manager().pizza.shape = Shapes::circle;
    }

    void build(Roots& roots) {
        auto cam = camera();
        auto& c = cam->add<PaintSauceSceneController>();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        if (withPattern)
            canvas->add<BrushController>().pattern = sauceTile();
        else
            canvas->add<BrushController>();
        c.paintController = platform::Ref<BrushController>(canvas->get<BrushController>());
        SceneObject* shape = uiChild(*canvas, "circle", {2, 2});
        shape->add<platform::Image>();
        SceneObject* clip = uiChild(*shape, "Clip", {0, 0});
        // Anchors at the parent's corners with a zero sizeDelta make the clip, and the surface
        // inside it, as large as the 2 by 2 shape. The pixel numbers in the tests rest on that.
        clip->rect->anchorMin = {0, 0};
        clip->rect->anchorMax = {1, 1};
        clip->add<platform::Image>();
        clip->add<platform::Mask>();
        SceneObject* surface = uiChild(*clip, "CanvasMachine", {0, 0});
        surface->rect->anchorMin = {0, 0};
        surface->rect->anchorMax = {1, 1};
        surface->add<platform::RawImage>();
        surface->add<PaintSurface>();
        c.shapes = {platform::Ref<SceneObject>(shape)};
        c.CanvasMachine = platform::Ref<SceneObject>(surface);
        c.picturePaint = platform::Ref<SceneObject>(shape);
        c.drawPicture = platform::Ref<SceneObject>(uiChild(*canvas, "DrawPicture", {2, 2}));
        SceneObject* picture = uiChild(*canvas, "Picture", {2, 2});
        picture->add<platform::Image>();
        c.picture = platform::Ref<SceneObject>(picture);
        // The bowl's ceiling at y = 1. The bowl itself starts above it at y = 3, so its height
        // tells a resting bowl from a dragged one.
        canvas->createChild("topy")->setPosition({0, 1, 0});
        SceneObject* bowl = canvas->createChild("SauceBowl");
        bowl->setPosition({0, 3, 0});
        bowl->add<bowlWithSaucePaint>().sauceImage = platform::Ref<SceneObject>(bowl->createChild("Stream"));
        c.btnSauce = platform::Ref<SceneObject>(bowl);
        SceneObject* hint = canvas->createChild("PaintHint");
        hint->add<platform::Image>();
        hint->add<PaintTutorial>();
        addAnimator(*hint, "hint_paint");
        c.tutorial = platform::Ref<SceneObject>(hint);
        // Moving the pointers leaves the objects where they are in memory, so the references taken
        // above still hold. Nothing may go through cam or canvas after this.
        roots.push_back(std::move(cam));
        roots.push_back(std::move(canvas));
    }

    void open() {
        enter("PaintWithSauce");
        stepFrames(1);
    }

    // Looked up afresh at each call, because another visit brings other objects. This and the next
    // two need the station's scene to be open, as the results are dereferenced unchecked.
    PaintSauceSceneController& station() { return *PaintSauceSceneController::of(engine()); }
    PaintSurface& surface() { return *engine().find("CanvasMachine")->get<PaintSurface>(); }
    bowlWithSaucePaint& bowl() { return *engine().find("SauceBowl")->get<bowlWithSaucePaint>(); }
    Vec2 screenOf(Vec2 world) { return platform::Camera::main(engine())->worldToScreen(world); }

    // The finger takes the bowl (its first drag movement arms the painting)
    // and goes down at a world point of the canvas.
    void takeBowlAt(Vec2 world) {
        input().pointerDown(0, screenOf(world));
        // The press gets a frame before the drag begins. No frame follows the drag, so a caller
        // can still read the state before the first frame with the brush armed.
        stepFrames(1);
        platform::PointerEvent e;
        e.screen = screenOf(world);
        bowl().onBeginDrag(e);
        bowl().onDrag(e);
    }
    void fingerTo(Vec2 world) {
        // The pointer and the drag event must name the same place before the frame runs, since the
        // bowl follows one and the painting reads the other.
        input().pointerMove(0, screenOf(world));
        platform::PointerEvent e;
        e.screen = screenOf(world);
        bowl().onDrag(e);
        stepFrames(1);
    }
    void lift(Vec2 world) {
        input().pointerUp(0, screenOf(world));
        // The event is left without a position; the place of the lift reaches the game through the
        // pointer input alone.
        platform::PointerEvent e;
        bowl().onEndDrag(e);
        stepFrames(2);
    }

    // Read by build(), so a change after open() does not touch the scene already standing.
    bool withPattern = true;
};

// Whether the two textures hold the same pixels.
bool samePixels(const platform::Texture& a, const platform::Texture& b) {
    // The sizes are compared as well because the pixel list alone cannot tell a 2 by 8 texture
    // from an 8 by 2 one. The match is exact, with no tolerance.
    return a.width() == b.width() && a.height() == b.height() && a.pixels().rgba == b.pixels().rgba;
}

TEST_F(PaintStationRig, AVisitWithoutPaintingHandsOnTheBareCopyAndNoSauce) {
    open();
    ASSERT_NE(station().tex, nullptr);
    EXPECT_NE(station().tex, station().tex2) << "two copies";
    station().tempFunc2();
    // With no stroke made, tex is what goes on; after a stroke it is the surface's own texture, as
    // the next test shows.
    EXPECT_EQ(manager().textura, station().tex);
    EXPECT_TRUE(samePixels(*manager().textura, *manager().ShapeMask->texture()));
    EXPECT_FALSE(manager().pizza.putSauceOnPizza);
    ASSERT_NE(manager().sprite, nullptr);
    EXPECT_EQ(manager().sprite->texture(), manager().textura);
    EXPECT_EQ(engine().find("Picture")->get<platform::Image>()->sprite, manager().sprite);
}

TEST_F(PaintStationRig, AStrokeCountsWhenTheFingerLiftsAndTheLiveTextureIsHandedOn) {
    open();
    takeBowlAt({-0.5f, 0});
    EXPECT_TRUE(station().btnPaintPressed) << "armed by the first movement";
    EXPECT_TRUE(surface().drawEnabled);
    fingerTo({0.5f, 0});
    fingerTo({0.5f, -0.5f});
    EXPECT_FALSE(manager().pizza.putSauceOnPizza) << "not before the finger lifts";
    EXPECT_EQ(count("Stavljen sos"), 0);
    lift({0.5f, -0.5f});
    EXPECT_TRUE(manager().pizza.putSauceOnPizza);
    EXPECT_EQ(count("Stavljen sos"), 1);
    // Three finger positions within one press make a single stroke.
    EXPECT_EQ(surface().strokes, 1);
    // tex2 can stand for the bare shape only while the surface paints on a separate texture; were
    // they one object, this check would fail.
    EXPECT_FALSE(samePixels(*surface().drawingTexture(), *station().tex2)) << "something was painted";

    station().tempFunc2();
    EXPECT_EQ(manager().textura, surface().drawingTexture()) << "the painted texture itself";
}

TEST_F(PaintStationRig, TheFingerAloneOverTheBasePaintsNothing) {
    open();
    // Set up by hand, so that a brush not yet ready cannot be the reason why nothing is painted.
    engine().find("Canvas")->get<BrushController>()->setUpBrush();
    // A copy of the pixels, not a reference, which would only be compared with itself later.
    const auto before = surface().drawingTexture()->pixels().rgba;
    input().pointerDown(0, screenOf({-0.5f, 0}));
    stepFrames(1);
    // The bound lies past 0.5 so that rounding in the repeated additions cannot drop the last
    // position. Only the pointer moves here; the bowl's handlers are not called.
    for (float x = -0.5f; x < 0.6f; x += 0.1f) {
        input().pointerMove(0, screenOf({x, 0.2f}));
        stepFrames(1);
    }
    input().pointerUp(0, screenOf({0.5f, 0.2f}));
    stepFrames(2);
    EXPECT_EQ(surface().drawingTexture()->pixels().rgba, before);
    EXPECT_FALSE(manager().pizza.putSauceOnPizza);
    EXPECT_EQ(count("Stavljen sos"), 0);
}

TEST_F(PaintStationRig, PaintingIsSentToTheTextureOnceAtTheFramesEndAsItsRectangle) {
    open();
    takeBowlAt({0, 0});
    const unsigned before = surface().drawingTexture()->version();
    // A jump of half the canvas: a disc at the finger and a line back to
    // where it was, all in one rectangle and one upload.
    input().pointerMove(0, screenOf({0.8f, 0}));
    platform::PointerEvent e;
    e.screen = screenOf({0.8f, 0});
    bowl().onDrag(e);
    engine().step(flow_test::kFrame);
    const auto& tex = *surface().drawingTexture();
    // One version step for the whole frame, however many discs the line took.
    EXPECT_EQ(tex.version(), before + 1);
    // The brush reaches 15 pixels each way: rows 35 - 15 = 20 to 50 make 31, and the first disc at
    // column 44 starts at 29. The disc at 63 would reach 78, so the width stops at 70.
    const auto changed = tex.changedSince(before);
    ASSERT_TRUE(changed.has_value());
    // From the line's first disc (9 pixels right of 35) to the disc at 63,
    // cut off by the texture's right edge.
    EXPECT_EQ(*changed, (platform::PixelRect{29, 20, 70 - 29, 31}));
    EXPECT_TRUE(surface().pendingChange().empty());
}

TEST_F(PaintStationRig, ComingBackFromTheCheeseSceneStartsUnpainted) {
    open();
    takeBowlAt({-0.5f, 0});
    fingerTo({0.5f, 0});
    lift({0.5f, 0});
    // Leaves a painted texture with the manager, which the next visit must not pick up.
    station().tempFunc2();
    ASSERT_TRUE(manager().pizza.putSauceOnPizza);
    enter("CheesesAndToppings");
    // Set by hand because the cheese scene here is only a camera; opening the station has to bring
    // it back to 5.
    manager().indexOfScene = 6;
    open();
    EXPECT_FALSE(manager().pizza.putSauceOnPizza);
    EXPECT_FALSE(station().btnPaintPressed);
    EXPECT_TRUE(samePixels(*station().tex2, *manager().ShapeMask->texture())) << "a fresh copy of the shape";
    EXPECT_EQ(engine().find("CanvasMachine")->get<platform::RawImage>()->texture, station().tex2);
    EXPECT_EQ(manager().indexOfScene, 5);
}

TEST_F(PaintStationRig, TheBowlNeverRisesAboveTopyWhateverTheFingerDoes) {
    open();
    takeBowlAt({0, 0});
    struct Case {
        Vec2 finger;
        Vec2 bowl;
    };
    // One drag runs through all cases in turn. The bowl goes to the finger itself, with no offset
    // from where it was grabbed; x is free and only y is cut, so a finger at (1, 4) gives (1, 1).
    for (const Case& c : {Case{{0.3f, 0.5f}, {0.3f, 0.5f}}, Case{{-2, 1}, {-2, 1}}, Case{{1, 4}, {1, 1}},
                          Case{{-1.5f, 9}, {-1.5f, 1}}}) {
        fingerTo(c.finger);
        EXPECT_NEAR(bowl().object().position().x, c.bowl.x, 1e-4f);
        EXPECT_NEAR(bowl().object().position().y, c.bowl.y, 1e-4f);
    }
}

TEST_F(PaintStationRig, APauseMidDragPutsTheBowlBackAtOnceWithItsStreamHidden) {
    open();
    takeBowlAt({0, 0});
    fingerTo({0.5f, 0.5f});
    // Switched on by hand, so that finding it hidden afterwards proves the pause did it.
    bowl().sauceImage->setActive(true);
    ASSERT_NE(bowl().object().position().y, 3.0f);
    // No lift comes first: the pause alone has to end the drag while the finger is still down.
    engine().applicationPause(true);
    stepFrames(1);
    EXPECT_EQ(bowl().object().position(), (Vec3{0, 3, 0}));
    EXPECT_EQ(bowl().object().rotation(), 0.0f);
    EXPECT_FALSE(bowl().sauceImage->activeSelf());
    EXPECT_FALSE(bowl().draging);
    EXPECT_TRUE(station().tutorial->activeSelf()) << "the hint is back";
}

TEST_F(PaintStationRig, WithoutAPatternTheBrushIsNeverSetUpAndNothingPaints) {
    // Must come before open(), which builds the scene from it.
    withPattern = false;
    open();
    takeBowlAt({-0.5f, 0});
    fingerTo({0.5f, 0});
    lift({0.5f, 0});
    EXPECT_FALSE(surface().drawEnabled);
    EXPECT_FALSE(manager().pizza.putSauceOnPizza);
}

TEST_F(PaintStationRig, ASecondSetUpOnTheSameTextureKeepsWhatWasPainted) {
    open();
    takeBowlAt({-0.5f, 0});
    fingerTo({0.5f, 0});
    lift({0.5f, 0});
    const auto painted = surface().drawingTexture()->pixels().rgba;
    engine().find("Canvas")->get<BrushController>()->setUpBrush(); // the bowl's button, later
    EXPECT_EQ(surface().drawingTexture()->pixels().rgba, painted);
}

TEST_F(PaintStationRig, TheHintShowsAfterSevenIdleSecondsAndEveryTouchStartsTheWaitAgain) {
    open();
    SceneObject& hint = *station().tutorial;
    auto& h = *hint.get<PaintTutorial>();
    const auto& anim = *hint.get<platform::Animator>();
    // The two steps stand either side of the seven seconds: 6.8, then 7.2 in all.
    step(6.8f);
    EXPECT_FALSE(anim.isPlaying("PaintTutorial"));
    step(0.4f);
    EXPECT_TRUE(anim.isPlaying("PaintTutorial"));
    EXPECT_TRUE(h.showing());
    EXPECT_TRUE(hint.get<platform::Image>()->enabled());
    // Its end starts the next wait; a finger held down keeps the count at 0
    // and the hand hidden.
    step(3.5f);
    EXPECT_FALSE(h.showing());
    // The point lies outside the shape, which ends at 1 and -1, so a touch away from the canvas
    // counts too.
    input().pointerDown(0, screenOf({2, -2}));
    step(9);
    EXPECT_FALSE(h.showing());
    EXPECT_FALSE(hint.get<platform::Image>()->enabled());
    EXPECT_EQ(hint.get<PaintTutorial>()->counter, 0);
    input().pointerUp(0, screenOf({2, -2}));
    // The wait is counted from the lift, not from the press nine seconds earlier: still hidden at
    // 6.5, shown by 7.5.
    step(6.5f);
    EXPECT_FALSE(h.showing());
    step(1);
    EXPECT_TRUE(h.showing());
}

TEST_F(PaintStationRig, TheHintRunsOnlyInTheFirstVisitOfARun) {
    open();
    // The first visit uses the flag up. It lives in the manager, so the second visit finds it off
    // although its scene is new.
    EXPECT_FALSE(manager().TutorialEnabledOnPaintScene);
    enter("CheesesAndToppings");
    open();
    EXPECT_FALSE(station().tutorialsEnabled);
    step(10);
    EXPECT_FALSE(station().tutorial->get<PaintTutorial>()->showing());
    EXPECT_FALSE(station().tutorial->get<platform::Animator>()->isPlaying("PaintTutorial"));
}

} // namespace
