// Whole frames drawn by the software renderer and read back: placement
// through the camera and canvas, tint, rotation, world sprites, text, and
// masks clipping to a picture's alpha (also on the GPU path when the machine
// has Mesa's offscreen GL).
#include "platform/render/image.hpp"
#include "platform/render/mask.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text.hpp"
#include "render_test_support.hpp"

#include <SDL.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;
using namespace render_test;

namespace {

// What a pixel reads where nothing was drawn.
constexpr Rgba kBlack{0, 0, 0, 255};
// The middle of the screen, from which the tests measure. Design pixels are four to a screen
// pixel, and design y grows upwards while image y grows downwards, so an offset of {0, 600} lands
// at kCy - 150.
constexpr int kCx = Scene::kWidth / 2, kCy = Scene::kHeight / 2;

// Counts bright pixels in a range that leaves out x1 and y1. The three channels must add up to
// more than 300, so faint glyph edges are passed over, and so is pure red, green or blue at 255.
int litPixels(const PixelImage& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba c = at(img, x, y);
            if (c.r + c.g + c.b > 300) ++n;
        }
    return n;
}

} // namespace

class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        savePng(art.path() / "red.png", solid(10, 10, {1, 0, 0, 1}));
        savePng(art.path() / "white.png", solid(10, 10, {1, 1, 1, 1}));
        savePng(art.path() / "circle.png", disc(64));
    }
    std::shared_ptr<Sprite> picture(const char* name) {
        return scene.engine.service<PictureLibrary>()->sprite(name);
    }
    // Declared before the scene because the scene is built from its path; members are destroyed in
    // reverse, so the folder also outlives the scene that reads from it.
    TempDir art;
    Scene scene{art.path()};
};

TEST_F(Frame, RedPictureAtTheCentreAndTextWrittenToPng) {
    // 200 design pixels are 50 screen pixels here.
    scene.ui("Red", {200, 200})->add<Image>().sprite = picture("red");
    SceneObject* label = scene.ui("Label", {800, 200}, {0, 600});
    auto& text = label->add<Text>();
    text.text = "Pizza";
    text.fontSize = 100;
    text.alignment = TextAnchor::middleCenter;
    scene.engine.step(1.0f / 60, true);

    TempDir out;
    auto file = out.path() / "shot.png";
    ASSERT_TRUE(scene.render.renderer->writePng(file.string()));
    // The checks use the file read back, so they cover writing the PNG as well as drawing the
    // frame.
    PixelImage shot = readPictureFile(file);
    ASSERT_EQ(shot.width, Scene::kWidth);
    ASSERT_EQ(shot.height, Scene::kHeight);

    // The picture reaches 25 pixels from the centre each way: 24 is just inside its edge and 27,
    // in the next loop, just outside.
    for (auto [x, y] : {std::pair{kCx, kCy}, {kCx - 24, kCy - 24}, {kCx + 24, kCy + 24}})
        EXPECT_TRUE(near(at(shot, x, y), {255, 0, 0, 255})) << x << "," << y << " " << show(at(shot, x, y));
    for (auto [x, y] : {std::pair{kCx - 27, kCy}, {kCx + 27, kCy}, {kCx, kCy - 27}, {5, 5}})
        EXPECT_TRUE(near(at(shot, x, y), kBlack)) << x << "," << y << " " << show(at(shot, x, y));
    // The label's rectangle is 200 x 50 screen pixels centred 150 above the centre.
    EXPECT_GT(litPixels(shot, kCx - 100, kCy - 175, kCx + 100, kCy - 125), 50);
    // The label's rectangle begins 175 pixels above the centre; from 180 upwards nothing may be
    // lit.
    EXPECT_EQ(litPixels(shot, 0, 0, Scene::kWidth, kCy - 180), 0) << "text stays in its line";
}

TEST_F(Frame, TintRotationAndTreeOrder) {
    SceneObject* blue = scene.ui("Blue", {200, 200}, {-300, 0});
    auto& b = blue->add<Image>();
    b.sprite = picture("white");
    b.color = {0, 0, 1, 1};
    SceneObject* half = scene.ui("Half", {200, 200}, {300, 0});
    // Half-transparent red over black gives 255 x 0.5, about 128, which is checked below.
    half->add<Image>().color = {1, 0, 0, 0.5f}; // no picture: plain colour
    SceneObject* bar = scene.ui("Bar", {400, 80});
    // Unturned, the bar is 100 x 20 screen pixels. After the turn it reaches 50 up and down but
    // only 10 to the sides, so the point 40 above the centre is green and the point 30 to the
    // right is black. Without the rotation both checks would fail.
    bar->localRotation = 90;
    bar->add<Image>().color = {0, 1, 0, 1};
    SceneObject* over = scene.ui("Over", {40, 40}, {0, 0}); // later sibling draws on top
    over->add<Image>().color = {1, 1, 1, 1};

    PixelImage f = scene.frame();
    EXPECT_TRUE(near(at(f, kCx - 75, kCy), {0, 0, 255, 255})) << show(at(f, kCx - 75, kCy));
    EXPECT_TRUE(near(at(f, kCx + 75, kCy), {128, 0, 0, 255})) << show(at(f, kCx + 75, kCy));
    EXPECT_TRUE(near(at(f, kCx, kCy - 40), {0, 255, 0, 255})) << "rotated bar stands upright";
    EXPECT_TRUE(near(at(f, kCx + 30, kCy), kBlack)) << "and is narrow across";
    EXPECT_TRUE(near(at(f, kCx, kCy), {255, 255, 255, 255}));

    // The point 40 above the centre was covered by the bar alone, so with the bar inactive it has
    // to fall back to black.
    bar->setActive(false);
    f = scene.frame();
    EXPECT_TRUE(near(at(f, kCx, kCy - 40), kBlack)) << "inactive objects are not drawn";
}

TEST_F(Frame, WorldSpriteIsPlacedThroughTheCamera) {
    // 480 screen pixels over 10 world units: 48 pixels per unit.
    SceneObject* o = scene.engine.addRoot(std::make_unique<SceneObject>("Pepper"));
    o->setLocalPosition({1, 0, 0});
    auto& sr = o->add<SpriteRenderer>();
    // Ten texels at 10 texels a unit make one unit, or 48 screen pixels. Around the middle pivot
    // that is 24 each way, so offsets of 20 are inside and 27 is outside.
    sr.sprite = Sprite::create(picture("red")->texture(), {0, 0, 10, 10}, {0.5f, 0.5f}, 10); // one unit
    PixelImage f = scene.frame();
    EXPECT_TRUE(near(at(f, kCx + 48, kCy), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(f, kCx + 48 + 20, kCy - 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(f, kCx + 48 + 27, kCy), kBlack));
    EXPECT_TRUE(near(at(f, kCx, kCy), kBlack));
}

TEST_F(Frame, TextIsRasterisedOncePerChange) {
    auto& text = scene.ui("Label", {800, 200})->add<Text>();
    text.text = "你好";
    text.fontSize = 120;
    text.alignment = TextAnchor::middleCenter;
    PixelImage f = scene.frame();
    EXPECT_GT(litPixels(f, kCx - 100, kCy - 25, kCx + 100, kCy + 25), 100) << "Chinese glyphs drawn";
    auto first = text.rendered();
    ASSERT_TRUE(first);
    // The number is copied, not read through `first` later, because the texture may be updated in
    // place and would then show its new version.
    unsigned version = first->version();
    scene.frame();
    EXPECT_EQ(text.rendered()->version(), version) << "unchanged text is not rasterised again";
    text.color = {1, 0, 0, 1};
    scene.frame();
    EXPECT_EQ(text.rendered()->version(), version) << "colour is a tint, not a new picture";
    text.text = "你好吗";
    scene.frame();
    EXPECT_NE(text.rendered()->version(), version);
}

namespace {

// A label inside a pop-up of the given scale, `y` design pixels above the
// centre; upper left so that its place on screen depends on its offsets.
Text& popUpLabel(Scene& s, const std::string& name, float y, float scale) {
    // The scale sits on the pop-up and not on the label, so the label is scaled through its
    // parent, as when a whole window grows, and its own fields stay as they are.
    SceneObject* pop = s.ui(name, {400, 200}, {0, y});
    pop->localScale = {scale, scale, 1};
    auto& text = s.ui("Label", {400, 120}, {}, pop)->add<Text>();
    text.text = "Pizza";
    text.fontSize = 60;
    text.alignment = TextAnchor::upperLeft;
    return text;
}

// Expects a label made by popUpLabel: it scales the parent and leaves the text object untouched.
void setScale(Text& text, float scale) {
    text.object().parent()->localScale = {scale, scale, 1};
}

// Starts inside out, so the first lit pixel sets all four edges. If none is lit, right and bottom
// stay at -1.
struct LitBox {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// The smallest box around the lit pixels of rows y0 up to, not including, y1, with the same
// brightness limit as litPixels. The edges found are themselves lit.
LitBox litBox(const PixelImage& img, int y0, int y1) {
    LitBox b;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < img.width; ++x) {
            Rgba c = at(img, x, y);
            if (c.r + c.g + c.b <= 300) continue;
            b.left = std::min(b.left, x);
            b.right = std::max(b.right, x);
            b.top = std::min(b.top, y);
            b.bottom = std::max(b.bottom, y);
        }
    return b;
}

} // namespace

TEST_F(Frame, GrowingTextIsRasterisedAtTheLimitsAndOnceAtRest) {
    Text& text = popUpLabel(scene, "Grow", 400, 1);
    scene.frame();
    unsigned version = text.rendered()->version();
    // 5% a frame: past the picture's scale by 1.25 at the fifth and tenth.
    std::vector<int> rasterisedAt;
    float scale = 1;
    // The growth compounds: 1.05 to the fourth is 1.216, still under 1.25, and to the fifth 1.276,
    // past it. The new picture is the next starting point, so the tenth frame is the second time.
    // After the twelfth the text is drawn about 1.10 times its picture's size, which leaves
    // something to make exact at rest.
    for (int i = 1; i <= 12; ++i) {
        setScale(text, scale *= 1.05f);
        scene.frame();
        if (text.rendered()->version() != version) rasterisedAt.push_back(i);
        // Taken anew each time round, so one rasterisation is noted for one frame and not for all
        // that follow.
        version = text.rendered()->version();
    }
    EXPECT_EQ(rasterisedAt, (std::vector<int>{5, 10}));

    scene.frame(); // the same scale as the frame before
    EXPECT_NE(text.rendered()->version(), version) << "at rest the picture is made exact";
    version = text.rendered()->version();
    // A label first drawn at the final scale has the size an exact picture should have; the grown
    // one is held against it.
    Text& fresh = popUpLabel(scene, "Fresh", -400, scale);
    scene.frame();
    EXPECT_EQ(text.rendered()->width(), fresh.rendered()->width());
    EXPECT_EQ(text.rendered()->height(), fresh.rendered()->height());
    scene.frame();
    EXPECT_EQ(text.rendered()->version(), version) << "and then kept";
}

TEST_F(Frame, ScaledTextLandsWhereTheExactOneWould) {
    for (float scale : {1.2f, 0.7f}) {
        SCOPED_TRACE(scale);
        // A scene for each scale, so that labels of the earlier round cannot add lit pixels to
        // this one.
        Scene s{art.path()};
        Text& text = popUpLabel(s, "Grow", 400, 1);
        s.frame();
        unsigned version = text.rendered()->version();
        setScale(text, scale);
        // The exact label is built at this scale from the start, in the lower half of the screen,
        // while the scaled one is in the upper half. Splitting the frame at kCy therefore measures
        // each alone.
        popUpLabel(s, "Fresh", -400, scale);
        PixelImage f = s.frame();
        ASSERT_EQ(text.rendered()->version(), version) << "drawn scaled, not rasterised";
        // The two pop-ups' centres are 200 screen pixels apart.
        LitBox scaled = litBox(f, 0, kCy), exact = litBox(f, kCy, Scene::kHeight);
        // Two blank halves would have equal boxes and pass the comparisons below; this makes sure
        // that there is text to compare.
        ASSERT_GE(exact.right, 0);
        EXPECT_NEAR(scaled.left, exact.left, 2);
        EXPECT_NEAR(scaled.right, exact.right, 2);
        EXPECT_NEAR(scaled.top + 200, exact.top, 2);
        EXPECT_NEAR(scaled.bottom + 200, exact.bottom, 2);
    }
}

TEST_F(Frame, LayoutChangeWhileScalingRasterisesAtOnce) {
    // Each entry changes one thing that alters the text's layout or the room it has. The lambdas
    // capture nothing, so they convert to plain function pointers.
    const std::pair<const char*, void (*)(Text&)> changes[] = {
        {"text", [](Text& t) { t.text = "Pizzas"; }},
        {"font size", [](Text& t) { t.fontSize = 64; }},
        {"bold", [](Text& t) { t.bold = true; }},
        {"line spacing", [](Text& t) { t.lineSpacing = 2; }},
        {"alignment", [](Text& t) { t.alignment = TextAnchor::upperRight; }},
        {"wrap", [](Text& t) { t.wrap = false; }},
        {"rectangle",
         [](Text& t) {
             t.object().rect->sizeDelta = {440, 120};
         }},
    };
    for (auto [name, change] : changes) {
        SCOPED_TRACE(name);
        Scene s{art.path()};
        Text& text = popUpLabel(s, "Grow", 0, 1);
        s.frame();
        unsigned version = text.rendered()->version();
        // A small step drawn from the old picture, which shows that scaling alone does not
        // rasterise here.
        setScale(text, 1.05f);
        s.frame();
        ASSERT_EQ(text.rendered()->version(), version) << "drawn scaled";
        // The scale moves again in the same frame as the change, and 1.1 is still under the 1.25
        // limit. Neither coming to rest nor growing too far can then explain a new version, only
        // the layout change.
        setScale(text, 1.1f);
        change(text);
        s.frame();
        EXPECT_NE(text.rendered()->version(), version);
    }
}

// Mask tests run on the software renderer and, where it exists, on GL.
void buildMaskScene(Scene& s, const std::shared_ptr<Sprite>& circle, bool showMask) {
    // Four levels take part: a round mask 100 screen pixels wide, a green child of 200 that
    // overhangs it on all sides, and a glaze of 40 inside that child, centred 30 below the middle.
    // The glaze is the mask's grandchild, so clipping has to reach past direct children.
    SceneObject* m = s.ui("Mask", {400, 400}); // 100 x 100 screen pixels
    auto& img = m->add<Image>();
    img.sprite = circle;
    // Blue occurs nowhere else in the scene, so a blue pixel can only come from the mask's own
    // graphic.
    img.color = {0, 0, 1, 1};
    m->add<Mask>().showMaskGraphic = showMask;
    SceneObject* sauce = s.ui("Sauce", {800, 800}, {}, m);
    sauce->add<Image>().color = {0, 1, 0, 1};
    SceneObject* glaze = s.ui("Glaze", {160, 160}, {0, -120}, sauce);
    glaze->add<Image>().color = {1, 0, 0, 0.5f}; // half see-through over the green
}

// Each point tests one thing. At 40 from the centre the circle, of radius 50, still lets the child
// through. The corner at 45, 45 is about 64 away, outside the circle but inside its square, so
// clipping to the rectangle alone would leave it green. Below the middle, half red over green
// gives 128, 128, 0.
void expectCircleClip(const PixelImage& f, bool showMask) {
    EXPECT_TRUE(near(at(f, kCx, kCy - 30), {0, 255, 0, 255})) << show(at(f, kCx, kCy - 30));
    EXPECT_TRUE(near(at(f, kCx + 40, kCy), {0, 255, 0, 255})) << "inside the circle";
    EXPECT_TRUE(near(at(f, kCx, kCy + 30), {128, 128, 0, 255}, 3)) << show(at(f, kCx, kCy + 30));
    Rgba corner = at(f, kCx + 45, kCy - 45); // inside the mask's square, outside its circle
    EXPECT_TRUE(near(corner, kBlack)) << show(corner);
    EXPECT_TRUE(near(at(f, kCx + 80, kCy), kBlack)) << "the child is larger than the mask";
    (void)showMask;
}

TEST_F(Frame, MaskClipsChildrenToThePicturesAlpha) {
    buildMaskScene(scene, picture("circle"), false);
    expectCircleClip(scene.frame(), false);
}

TEST_F(Frame, MaskGraphicCanShowUnderItsChildren) {
    buildMaskScene(scene, picture("circle"), true);
    SceneObject* sauce = scene.engine.find("Canvas/Mask/Sauce");
    // The child now reaches 25 pixels from the centre, so the point at 40 is past it but within
    // the circle and shows the mask's blue. The corner stays black because the graphic too is
    // drawn with its picture's alpha.
    sauce->rect->sizeDelta = {200, 200}; // 50 pixels: the blue circle shows around it
    PixelImage f = scene.frame();
    EXPECT_TRUE(near(at(f, kCx, kCy), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(f, kCx + 40, kCy), {0, 0, 255, 255})) << show(at(f, kCx + 40, kCy));
    EXPECT_TRUE(near(at(f, kCx + 45, kCy - 45), kBlack));
}

TEST_F(Frame, MaskedPointerHitsStayInsideTheMask) {
    buildMaskScene(scene, picture("circle"), false);
    auto* sauce = scene.engine.find("Canvas/Mask/Sauce")->get<Image>();
    scene.frame();
    Vec2 centre = scene.engine.find("Canvas/Mask")->position().xy();
    // The child is asked directly, so the two answers differ only by where the point lies relative
    // to the mask.
    EXPECT_TRUE(sauce->hitTest(centre));
    // 300 design pixels right: inside the sauce's rectangle, outside the mask's.
    Vec2 outside = scene.engine.find("Canvas/Mask")->transformPoint({300, 0});
    // The child reaches 400 design pixels from the centre and the mask 200, so a point at 300
    // would be a hit if the mask were not asked.
    EXPECT_FALSE(sauce->hitTest(outside));
}

TEST(FrameOnGl, MaskClipsTheSameWithGpuBlends) {
    SDL_Renderer* r = glRenderer();
    // Machines without a GL renderer skip the test rather than fail it.
    if (!r) GTEST_SKIP() << "no GL renderer: " << SDL_GetError();
    {
        TempDir art;
        savePng(art.path() / "circle.png", disc(64));
        Scene scene(art.path(), createRenderer(r, false));
        buildMaskScene(scene, scene.engine.service<PictureLibrary>()->sprite("circle"), false);
        PixelImage f = scene.frame();
        // Confirms that the masks went through the GPU path; the pixel checks alone would pass
        // just as well with another way of masking.
        EXPECT_TRUE(scene.render.renderer->gpuMasks());
        expectCircleClip(f, false);
    }
    // The scene draws through `r`, so the inner block ends first and takes the scene with it
    // before the renderer is destroyed.
    SDL_DestroyRenderer(r);
    // The window and video stay up: closing them unloads Mesa, whose own
    // allocations then read as leaks to the sanitizer.
}
