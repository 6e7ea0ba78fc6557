/*
 * Checks the host overlay in two parts. The layout tests work on plain rectangles: where the
 * panel, its buttons, the banner and the toasts go for a given window size, and which button a
 * click hits. The drawing tests put a simulated host into a state, draw the overlay over a blue
 * frame in memory and read pixels back. They recompute the same layout to know where to look and
 * click, so the drawing and the layout functions must agree.
 */
#include "app/host_overlay.hpp"
#include "app/overlay_layout.hpp"
#include "platform/host/simulated_host.hpp"
#include "platform/render/font.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

TEST(OverlayLayout, ButtonsSitInsideThePanelApartAndAreFoundByClicks) {
    const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}, {768, 1024}, {300, 300}};
    for (auto [w, h] : sizes) {
        // One to three buttons, on tall, tablet and small square windows, where space is tightest.
        for (std::size_t n = 1; n <= 3; ++n) {
            ScreenPanelLayout l = layoutScreenPanel(w, h, n);
            ASSERT_EQ(l.buttons.size(), n);
            for (std::size_t i = 0; i < n; ++i) {
                const Rect& b = l.buttons[i];
                EXPECT_GE(b.y, l.text.y + l.text.h) << w << "x" << h;
                EXPECT_LE(b.y + b.h, l.panel.y + l.panel.h) << w << "x" << h;
                EXPECT_GE(b.x, l.panel.x);
                if (i > 0) {
                    EXPECT_GT(b.y, l.buttons[i - 1].y + l.buttons[i - 1].h);
                }
                // The centre of each button must give that button's own index, so drawing order
                // and choice number stay the same thing.
                EXPECT_EQ(choiceAt(l, {b.x + b.w / 2, b.y + b.h / 2}), static_cast<int>(i));
            }
            // A point on the title gives no choice at all, which is different from choice 0.
            EXPECT_FALSE(choiceAt(l, {l.title.x + 1, l.title.y + 1}));
        }
    }
    Rect banner = bannerRect(540, 960);
    // With the banner up, the lowest toast must end at or above the banner's top edge.
    EXPECT_LE(toastRect(540, 960, 0, true).y + toastRect(540, 960, 0, true).h, banner.y);
    // Toast 1 stacks above toast 0; y grows downwards here.
    EXPECT_LT(toastRect(540, 960, 1, false).y, toastRect(540, 960, 0, false).y);
}

TEST(OverlayLayout, TheBannerInDesignPixelsSpansTheCanvasBottomOnEveryShape) {
    struct Case {
        int width, height;
        Rect design;
    };
    // The height is 8% of the window, at least 40 pixels, scaled to the canvas. 1536 x 2048 gives
    // 163.84 pixels on a 1440 wide canvas, and 163.84 * 1440 / 1536 is 153.6. 270 x 480 gives
    // 38.4, raised to 40, and times 4 is 160.
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 153.6f}}, // 8% of the height
        {540, 960, {0, 0, 1080, 153.6f}},   // the same phone, a smaller window
        {1080, 2400, {0, 0, 1080, 192}},    // a tall phone: the canvas is taller too
        {1536, 2048, {0, 0, 1440, 153.6f}}, // a tablet: the canvas is wider
        {270, 480, {0, 0, 1080, 160}},      // never under 40 screen pixels
    };
    for (const Case& c : cases) {
        const Rect b = bannerDesignRect(Screen{c.width, c.height});
        EXPECT_NEAR(b.x, c.design.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(b.y, c.design.y, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(b.w, c.design.w, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(b.h, c.design.h, 0.01f) << c.width << "x" << c.height;
    }
}

// Draws into a software surface, as the window program would over a frame.
class OverlayDrawing : public ::testing::Test {
protected:
    // The renderer draws into the surface's memory, so results can be read without a window.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        overlay = std::make_unique<HostOverlay>(host, kDefaultFontFile);
    }
    void TearDown() override {
        // The overlay goes first, since destroying an SDL renderer also frees its textures, and
        // the surface goes last because the renderer draws into it.
        overlay.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void drawOverBlue() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
        overlay->draw(renderer);
        // SDL may hold draw calls back in a batch; without the flush the surface could still show
        // the old pixels.
        SDL_RenderFlush(renderer);
    }
    SDL_Color pixel(int x, int y) {
        // RGBA32 means the bytes lie in the order r, g, b, a on any machine. The pitch is the row
        // length in bytes, which may exceed width * 4. The point must lie inside the surface.
        Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void call(const std::string& method) {
        ASSERT_TRUE(host.callStatic("com.game.common.VexelMainActivity", method, {}).ok) << method;
    }

    SimulatedHost host;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<HostOverlay> overlay;
};

TEST_F(OverlayDrawing, NothingUpLeavesTheGameAlone) {
    drawOverBlue();
    EXPECT_EQ(pixel(270, 480).b, 255);
    EXPECT_FALSE(overlay->screenShown());
    // False tells the caller the click was not used, so the game may have it.
    EXPECT_FALSE(overlay->click(renderer, {270, 480}));
}

TEST_F(OverlayDrawing, ARewardedVideoDimsTheGameAndItsButtonsAnswer) {
    call("showVideo");
    ASSERT_TRUE(overlay->screenShown());
    drawOverBlue();
    EXPECT_LT(pixel(5, 5).b, 150); // dimmed
    // Two buttons, to match the choices the rewarded video offers; another count would move the
    // rectangles.
    ScreenPanelLayout l = layoutScreenPanel(540, 960, 2);
    SDL_Color inPanel = pixel(static_cast<int>(l.panel.x + 3), static_cast<int>(l.panel.y + 3));
    // The blue behind has no red in it, so a high red value can only come from the panel.
    EXPECT_GT(inPanel.r, 200);

    // A click beside the buttons does nothing; "close early" answers the game.
    EXPECT_FALSE(overlay->click(renderer, {l.panel.x + 2, l.panel.y + 2}));
    // The choice's number is also the index of its button.
    const Rect& closeEarly = l.buttons[sim_choice::closeEarly];
    EXPECT_TRUE(overlay->click(renderer, {closeEarly.x + closeEarly.w / 2, closeEarly.y + closeEarly.h / 2}));
    EXPECT_FALSE(overlay->screenShown());
    std::vector<std::string> ops;
    for (auto& m : host.messages().drain())
        ops.push_back(m.operation);
    // Closing early reports the showing and then the close, with no other operation between or
    // after them.
    EXPECT_EQ(ops, (std::vector<std::string>{"onVideoShow", "onVideoClose"}));
}

TEST_F(OverlayDrawing, BannerAndToastsAreDrawnWithoutTakingClicks) {
    call("showBanner");
    ASSERT_TRUE(
        host.callStatic("com.game.common.VexelMainActivity", "androidToast", {std::string("已解锁")}).ok);
    drawOverBlue();
    Rect b = bannerRect(540, 960);
    EXPECT_GT(pixel(3, static_cast<int>(b.y + b.h / 2)).r, 200);
    // The last argument is true because the banner is up, which moves the toast.
    Rect t = toastRect(540, 960, 0, true);
    // The blue of 255 drops below 100 where the toast's dark box covers it.
    EXPECT_LT(pixel(static_cast<int>(t.x + 2), static_cast<int>(t.y + 2)).b, 100);
    // Neither a banner nor a toast counts as a screen, so the game keeps its clicks.
    EXPECT_FALSE(overlay->screenShown());
}

} // namespace
