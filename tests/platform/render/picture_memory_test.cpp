// What pictures keep in memory: a picture read from a file lets its CPU
// copy go once it is on the GPU and reads the file again when its pixels
// are asked for; one whose pixels were written keeps them. On a scene
// change the library lets go of the pictures nobody holds, and a later
// scene that needs one again gets it read anew.
#include "platform/core/engine.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/sprite_texture.hpp"
#include "render_test_support.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform;
using namespace render_test;

class PictureMemory : public ::testing::Test {
protected:
    TempDir dir;
    Scene scene{dir.path()};
    PictureLibrary& library() { return *scene.render.pictures; }
};

TEST_F(PictureMemory, ADrawnPictureLetsItsCopyGoAndReadsTheFileWhenAskedAgain) {
    savePng(dir.path() / "red.png", solid(4, 4, {1, 0, 0, 1}));
    SceneObject* o = scene.ui("Red", {400, 400});
    auto& image = o->add<Image>();
    image.sprite = library().sprite("red");
    const auto& texture = image.sprite->texture();
    EXPECT_TRUE(texture->reloadable());

    EXPECT_TRUE(near(at(scene.frame(), 135, 240), {255, 0, 0, 255}));
    EXPECT_FALSE(texture->pixelsHeld()) << "on the GPU only";
    EXPECT_EQ(texture->cpuBytes(), 0u);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_TRUE(near(at(scene.frame(), 135, 240), {255, 0, 0, 255})) << "still drawn from the GPU copy";
    EXPECT_FALSE(texture->pixelsHeld());

    // Readers (the painting station's shapes, masks made in code) get the file's pixels.
    auto own = textureOfSprite(image.sprite);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getPixel(2, 2), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(texture->reloadable()) << "reading leaves it a picture of the file";
    EXPECT_EQ(texture->getPixel(0, 0), (Color{1, 0, 0, 1}));
}

// A picture only shown elsewhere (the baked pizza's base) is the picture
// itself: nothing decoded again on the frame that shows it. A part of a
// sheet is still a copy of that part.
TEST_F(PictureMemory, APictureOnlyShownIsSharedNotReadAgain) {
    savePng(dir.path() / "red.png", solid(4, 4, {1, 0, 0, 1}));
    auto& image = scene.ui("Red", {400, 400})->add<Image>();
    image.sprite = library().sprite("red");
    scene.frame();
    const auto& texture = image.sprite->texture();
    ASSERT_FALSE(texture->pixelsHeld());
    EXPECT_EQ(shownTextureOfSprite(image.sprite), texture);
    EXPECT_FALSE(texture->pixelsHeld()) << "not read again";

    auto part = Sprite::create(texture, Rect{1, 1, 2, 2});
    auto shown = shownTextureOfSprite(part);
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, texture);
    EXPECT_EQ(shown->width(), 2);
    EXPECT_EQ(shownTextureOfSprite(nullptr), nullptr);
}

TEST_F(PictureMemory, WrittenPixelsAreKeptAndDrawnAfterUpload) {
    savePng(dir.path() / "canvas.png", solid(2, 2, {1, 0, 0, 1}));
    SceneObject* o = scene.ui("Raw", {400, 400});
    auto texture = library().texture("canvas");
    o->add<RawImage>().texture = texture;
    scene.frame();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            texture->setPixel(x, y, {0, 0, 1, 1});
    texture->apply();
    EXPECT_FALSE(texture->reloadable()) << "the pixels are its own now";
    EXPECT_TRUE(near(at(scene.frame(), 135, 240), {0, 0, 255, 255}));
    EXPECT_TRUE(texture->pixelsHeld());
    EXPECT_EQ(texture->getPixel(1, 1), (Color{0, 0, 1, 1}));

    // A texture made in code has nothing to read again and keeps its copy too.
    auto made = Texture::fromPixels(solid(2, 2, {0, 1, 0, 1}));
    o->get<RawImage>()->texture = made;
    EXPECT_TRUE(near(at(scene.frame(), 135, 240), {0, 255, 0, 255}));
    EXPECT_TRUE(made->pixelsHeld());
}

// Two scenes: "first" shows "a" and "shared", "second" shows "b" and
// "shared"; a survivor holds "kept" throughout.
TEST_F(PictureMemory, ASceneChangeLetsGoWhatNobodyHoldsAndALaterSceneReadsItAgain) {
    savePng(dir.path() / "a.png", solid(2, 2, {1, 0, 0, 1}));
    savePng(dir.path() / "b.png", solid(2, 2, {0, 1, 0, 1}));
    savePng(dir.path() / "shared.png", solid(2, 2, {0, 0, 1, 1}));
    savePng(dir.path() / "kept.png", solid(2, 2, {1, 1, 1, 1}));
    scene.engine.keepAcrossLoads(scene.camera);
    scene.engine.keepAcrossLoads(scene.canvas);
    scene.canvas->createChild("Survivor")->add<Image>().sprite = library().sprite("kept");
    library().add("made", Texture::fromPixels(solid(1, 1, {0, 0, 0, 1})));
    scene.engine.setBuildList({{"first", ""}, {"second", ""}});
    scene.engine.setSceneBuilder([this](Engine&, const BuildEntry& entry) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        auto root = std::make_unique<SceneObject>(entry.name);
        for (const char* name : {entry.name == "first" ? "a" : "b", "shared"})
            root->createChild(name)->add<Image>().sprite = library().sprite(name);
        roots.push_back(std::move(root));
        return roots;
    });

    scene.engine.loadSceneNow(0);
    scene.frame();
    std::weak_ptr<Texture> firstA = library().texture("a");
    auto sharedBefore = library().texture("shared");
    library().sprite("b"); // looked at, held by nobody
    EXPECT_EQ(library().usage().pictures, 5u);

    scene.engine.loadSceneNow(1);
    EXPECT_TRUE(firstA.expired()) << "only the first scene showed it";
    EXPECT_EQ(library().texture("shared"), sharedBefore) << "held by the scene now open";
    const auto u = library().usage();
    EXPECT_EQ(u.pictures, 4u) << "b, shared, kept, and the picture made in code";
    EXPECT_EQ(u.gpuBytes, 3u * 2 * 2 * 4 + 4);
    EXPECT_EQ(library().texture("made")->getPixel(0, 0), (Color{0, 0, 0, 1}));

    sharedBefore.reset();
    scene.engine.loadSceneNow(0);
    auto againA = library().texture("a");
    EXPECT_EQ(againA->getPixel(0, 0), (Color{1, 0, 0, 1})) << "read from its file again";
    againA.reset();

    // Over the budget after a change: a warning, the pictures stay.
    library().budgetBytes = 16;
    scene.engine.loadSceneNow(1);
    EXPECT_TRUE(library().contains("kept"));
    EXPECT_EQ(library().usage().pictures, 4u);
}

// A coming scene's pictures are decoded and put on the GPU before the load
// (the curtain's second), so the frame after the load finds them ready; a
// scene that did not come after all leaves nothing held.
TEST_F(PictureMemory, AnExpectedScenesPicturesAreOnTheGpuBeforeItLoads) {
    for (const char* name : {"near1", "near2", "near3"})
        savePng(dir.path() / (std::string(name) + ".png"), solid(8, 8, {0, 1, 0, 1}));
    scene.engine.keepAcrossLoads(scene.camera);
    scene.engine.keepAcrossLoads(scene.canvas);
    scene.engine.setBuildList({{"here", ""}, {"next", ""}});
    library().setSceneLister([](int index) {
        return index == 1 ? std::vector<std::string>{"near1", "near2", "near3", "missing"}
                          : std::vector<std::string>{};
    });
    scene.engine.setSceneBuilder([this](Engine&, const BuildEntry& entry) {
        std::vector<std::unique_ptr<SceneObject>> roots;
        if (entry.name == "next") {
            auto root = std::make_unique<SceneObject>(entry.name);
            root->createChild("Near")->add<Image>().sprite = library().sprite("near2");
            roots.push_back(std::move(root));
        }
        return roots;
    });
    scene.engine.loadSceneNow(0);

    scene.engine.expectScene(1);
    scene.engine.expectScene(7); // not in the list: nothing
    auto near2 = library().texture("near2");
    EXPECT_TRUE(library().contains("near1"));
    // At least one a frame once decoded; the threads take what they take.
    for (int i = 0; i < 500 && near2->decodePending(); ++i) {
        scene.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    scene.frame();
    scene.frame();
    EXPECT_FALSE(near2->decodePending()) << "decoded ahead";
    EXPECT_FALSE(near2->pixelsHeld()) << "and on the GPU";

    scene.engine.loadSceneNow(1);
    EXPECT_EQ(scene.engine.find("Near")->get<Image>()->sprite->texture(), near2) << "the one made ready";
    EXPECT_FALSE(library().letGoUnused()) << "the others went with the change";
    EXPECT_EQ(library().usage().pictures, 1u);
    near2.reset();

    // Expected, then another scene comes: nothing stays.
    scene.engine.loadSceneNow(0);
    scene.engine.expectScene(1);
    scene.engine.loadSceneNow(0);
    EXPECT_EQ(library().usage().pictures, 0u);
}
