// Pictures decoded ahead of their first draw: a few at a time within a
// budget of bytes, taken by the texture when it is drawn, let go when they
// wait too long or their texture goes; a large picture sent to the GPU over
// several calls; pixels read back after they went stay.
#include "platform/render/decode_ahead.hpp"
#include "platform/render/image.hpp"
#include "platform/render/picture_library.hpp"
#include "platform/render/picture_prefetch.hpp"
#include "platform/render/pictures_ahead.hpp"
#include "platform/render/raw_image.hpp"
#include "platform/render/renderer.hpp"
#include "render_test_support.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform;
using namespace render_test;

namespace {

void waitForThreads(const std::vector<std::filesystem::path>& files) {
    for (int i = 0; i < 2000; ++i) {
        bool busy = false;
        for (const auto& f : files)
            busy = busy || picture_prefetch::decoding(f);
        if (!busy) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

class DecodeAheadTest : public ::testing::Test {
protected:
    TempDir dir;
    Scene scene{dir.path()};
    PictureLibrary& library() { return *scene.render.pictures; }
    DecodeAhead& ahead() { return library().ahead(); }
    std::filesystem::path file(const std::string& name) { return dir.path() / (name + ".png"); }
    void picture(const std::string& name, Color c) { savePng(file(name), solid(8, 8, c)); }
};

TEST_F(DecodeAheadTest, AFewAtATimeWithinTheBudgetTakenWhenDrawnAndLetGoWhenTheyWaitTooLong) {
    picture("a", {1, 0, 0, 1});
    picture("b", {0, 1, 0, 1});
    picture("c", {0, 0, 1, 1});
    ahead().budgetBytes = 2 * 8 * 8 * 4; // two of them
    ahead().runningAtOnce = 8;
    ahead().waitSeconds = 5;
    const auto t0 = DecodeAhead::Clock::now();

    auto a = library().texture("a");
    auto b = library().texture("b");
    auto c = library().texture("c");
    EXPECT_EQ(ahead().queued(), 3u);
    ahead().pump(t0);
    EXPECT_TRUE(picture_prefetch::started(file("a")));
    EXPECT_TRUE(picture_prefetch::started(file("b")));
    EXPECT_FALSE(picture_prefetch::started(file("c"))) << "past the budget";
    EXPECT_EQ(ahead().startedBytes(), 2u * 8 * 8 * 4);
    waitForThreads({file("a"), file("b")});

    // Drawn: it takes the pixels decoded ahead, which frees room for c.
    EXPECT_EQ(a->getPixel(3, 3), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(picture_prefetch::started(file("a"))) << "taken";
    ahead().pump(t0 + std::chrono::seconds(1));
    EXPECT_TRUE(picture_prefetch::started(file("c")));
    EXPECT_EQ(ahead().queued(), 0u);

    // b waited past its time: its pixels go, and it decodes its file when drawn.
    waitForThreads({file("c")});
    ahead().pump(t0 + std::chrono::milliseconds(5500));
    EXPECT_FALSE(picture_prefetch::started(file("b")));
    EXPECT_TRUE(picture_prefetch::started(file("c"))) << "started later, still waiting";
    EXPECT_TRUE(b->decodePending());
    EXPECT_EQ(b->getPixel(0, 0), (Color{0, 1, 0, 1}));
    EXPECT_EQ(c->getPixel(0, 0), (Color{0, 0, 1, 1}));
}

TEST_F(DecodeAheadTest, AGoneTextureLetsItsPixelsGoAndALoadAgainTakesThemOver) {
    picture("gone", {1, 1, 0, 1});
    picture("back", {0, 1, 1, 1});
    const auto t0 = DecodeAhead::Clock::now();
    library().texture("gone");
    auto back = library().texture("back");
    ahead().pump(t0);
    waitForThreads({file("gone"), file("back")});

    // Gone before it was drawn: its pixels go.
    EXPECT_EQ(library().letGoUnused(), 1u);
    ahead().pump(t0);
    EXPECT_FALSE(picture_prefetch::started(file("gone")));

    // A coming scene takes a picture over: no longer let go here.
    library().setSceneLister([](int) { return std::vector<std::string>{"back"}; });
    scene.engine.setBuildList({{"here", ""}, {"next", ""}});
    library().expectScene(1);
    ahead().pump(t0 + std::chrono::hours(1));
    EXPECT_TRUE(picture_prefetch::started(file("back"))) << "the coming scene's now";
    EXPECT_EQ(back->getPixel(0, 0), (Color{0, 1, 1, 1}));

    // Let go while still queued, then loaded again: the new one is decoded ahead.
    picture("again", {1, 0, 1, 1});
    library().texture("again");
    library().letGoUnused();
    auto again = library().texture("again");
    ahead().pump(t0 + std::chrono::hours(1));
    EXPECT_TRUE(picture_prefetch::started(file("again")));
    EXPECT_EQ(again->getPixel(0, 0), (Color{1, 0, 1, 1}));
}

TEST_F(DecodeAheadTest, APictureLookedUpAgainOrHeldHiddenIsQueuedAgainWhileNotDecoded) {
    picture("mood", {1, 0, 1, 1});
    ahead().budgetBytes = 0;
    auto sprite = library().sprite("mood");
    EXPECT_EQ(ahead().queued(), 0u) << "past the budget";
    ahead().budgetBytes = std::size_t{1} << 20;
    // Held by an inactive child (a customer's other mood), not looked up.
    SceneObject* customer = scene.ui("Customer", {100, 100});
    SceneObject* hidden = scene.ui("Unhappy", {100, 100}, {}, customer);
    hidden->add<Image>().sprite = sprite;
    hidden->setActive(false);
    decodeAheadUnder(scene.engine, *customer);
    EXPECT_EQ(ahead().queued(), 1u);
    library().sprite("mood"); // looked up again, still not decoded
    EXPECT_EQ(ahead().queued(), 1u) << "once";
    ahead().pump();
    EXPECT_TRUE(picture_prefetch::started(file("mood")));
    EXPECT_EQ(sprite->texture()->getPixel(1, 1), (Color{1, 0, 1, 1}));
    EXPECT_FALSE(picture_prefetch::started(file("mood")));
}

// Each row a colour of its own, so a row sent twice or not at all shows.
TEST(UploadInBands, ALargePictureGoesOverSeveralCallsAndADrawCompletesIt) {
    TempDir dir;
    Scene scene{dir.path()};
    Renderer& renderer = *scene.render.renderer;
    auto rows = [](float shade) {
        PixelImage px = solid(4, 10, {0, 0, 0, 1});
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 4; ++x)
                px.rgba[(y * 4 + x) * 4] = static_cast<std::uint8_t>(y * 25 * shade);
        return px;
    };
    auto texture = Texture::fromPixels(rows(1));
    const std::size_t rowBytes = 4 * 4;

    std::vector<std::size_t> sent;
    for (int i = 0; i < 10; ++i) {
        Renderer::Sent s = renderer.uploadPart(*texture, rowBytes * 3);
        sent.push_back(s.bytes);
        if (s.done) break;
    }
    EXPECT_EQ(sent, (std::vector<std::size_t>{3 * rowBytes, 3 * rowBytes, 3 * rowBytes, rowBytes}));
    EXPECT_EQ(renderer.uploadPart(*texture, rowBytes).bytes, 0u) << "all there";

    // Half sent, then changed: the draw sends the new picture whole.
    auto drawn = [&](const std::shared_ptr<Texture>& t) {
        SceneObject* o = scene.ui("Rows", {4 * 270, 4 * 480});
        o->add<RawImage>().texture = t;
        PixelImage shot = scene.frame();
        scene.engine.destroy(o);
        std::vector<int> red;
        for (int y = 0; y < 10; ++y)
            red.push_back(at(shot, 135, y * 48 + 24).r);
        return red;
    };
    auto changing = Texture::fromPixels(rows(1));
    EXPECT_FALSE(renderer.uploadPart(*changing, rowBytes * 4).done);
    changing->setPixels(rows(0.5f));
    changing->apply();
    const std::vector<int> got = drawn(changing);
    for (int y = 0; y < 10; ++y)
        EXPECT_NEAR(got[y], static_cast<int>(y * 25 * 0.5f), 3) << "row " << y;
}

TEST_F(DecodeAheadTest, PixelsReadAgainAfterTheyWentStay) {
    picture("shape", {0, 0, 1, 1});
    auto texture = library().texture("shape");
    scene.render.renderer->upload(*texture);
    EXPECT_FALSE(texture->pixelsHeld()) << "drawn only: the copy went";
    EXPECT_EQ(texture->getPixel(0, 0), (Color{0, 0, 1, 1})) << "read from the file again";
    scene.render.renderer->upload(*texture);
    EXPECT_TRUE(texture->pixelsHeld()) << "read once after it went, it stays";
}
