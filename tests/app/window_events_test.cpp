/*
 * Feeds hand-made SDL events to WindowEvents and checks where they end up: in the game's Input, in
 * the hooks of a host screen lying over the game, or as a pause of the scene. Presses are queued
 * by handle and become visible in Input after the engine's next step, so the tests alternate
 * between the two. Where a press goes depends on whether a screen is up when it starts. The
 * fixture stands in for the host with a flag, a list of clicks and two counters.
 */
#include "app/window_events.hpp"
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/input_classes.hpp"
#include "platform/view/view_classes.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

// Keeps the pauses in order, so a doubled pause or a missing resume shows up in the list.
struct PauseCounter : Component {
    std::vector<bool> seen;
    void onApplicationPause(bool paused) override { seen.push_back(paused); }
};

// SDL reports touches a second time as mouse events whose which is SDL_TOUCH_MOUSEID; the default
// 0 stands for a real mouse. Positions are in window units.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A key press; SDL sets repeat on the further events that come while the key is held.
SDL_Event key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// events is declared after engine, so it is destroyed before the engine it was built with.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        installView(engine, 540, 960);
        input = &installInput(engine);
        auto o = std::make_unique<SceneObject>("Listener");
        pauses = &o->add<PauseCounter>();
        engine.addRoot(std::move(o));
        // The hooks, in order: is a host screen up, a click on that screen, the size changed, and
        // save now. They read and write the fixture's members, so a test steers them by setting
        // screenUp.
        events = std::make_unique<WindowEvents>(
            engine, *input,
            WindowEvents::Hooks{[this] { return screenUp; }, [this](Vec2 at) { clicks.push_back(at); },
                                [this] { ++resizes; }, [this] { ++saves; }});
    }
    // Queued input is taken in by a step, and questions such as wentDown answer for that frame.
    void frame() { engine.step(1.0f / 60); }

    Engine engine;
    Input* input = nullptr;
    PauseCounter* pauses = nullptr;
    std::unique_ptr<WindowEvents> events;
    bool screenUp = false;
    std::vector<Vec2> clicks;
    int resizes = 0, saves = 0;
};

TEST_F(WindowEventsTest, TheMouseIsTheFingerAndTouchesAreNotCountedTwice) {
    events->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
    events->handle(motion(11, 21, SDL_TOUCH_MOUSEID));
    // Nothing may be queued for the copies made from touches, or a single tap would count as two
    // presses.
    EXPECT_FALSE(input->eventsPending());
    events->setScale({2, 2}); // a high-DPI window: output pixels are twice the window's
    events->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    frame();
    EXPECT_TRUE(input->wentDown());
    // The scale is applied on the way in: (10, 20) in the window becomes (20, 40) in output
    // pixels.
    EXPECT_EQ(input->position(), (Vec2{20, 40}));
    events->handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    frame();
    EXPECT_TRUE(input->wentUp());
}

TEST_F(WindowEventsTest, FingersOfATouchScreenArePointersOfTheirOwn) {
    // Needed to turn fractions into pixels: (0.5, 0.25) of 540 x 960 is (270, 240).
    events->setOutputSize(540, 960);
    events->handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    events->handle(finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    frame();
    ASSERT_EQ(input->touchCount(), 2);
    // SDL's own finger numbers, 77 and 78, are replaced by small ids counted from 1, in the order
    // the fingers go down.
    EXPECT_EQ(input->touch(0).id, 1);
    EXPECT_EQ(input->touch(0).position, (Vec2{270, 240}));
    EXPECT_EQ(input->touch(1).id, 2);
    events->handle(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    frame();
    // A second frame passes after the lift before the id is handed out again.
    frame();
    // The freed id goes to the next finger down.
    events->handle(finger(SDL_FINGERDOWN, 79, 0.2f, 0.2f));
    frame();
    // The touches are searched rather than read by place, as their order is not part of the check.
    // The new finger at (0.2, 0.2) is at (108, 192).
    bool sawOne = false;
    for (auto& t : input->touches())
        sawOne = sawOne || (t.id == 1 && t.position == Vec2{108, 192});
    EXPECT_TRUE(sawOne);

    // With a host screen up, a finger's press and lift give one click on it, in pixels, and the
    // game hears nothing.
    screenUp = true;
    events->handle(finger(SDL_FINGERDOWN, 80, 0.5f, 0.5f));
    events->handle(finger(SDL_FINGERUP, 80, 0.5f, 0.5f));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Vec2{270, 480}));
    EXPECT_FALSE(input->eventsPending());
}

TEST_F(WindowEventsTest, AHostScreenTakesNewPressesButAGamePressEndsInTheGame) {
    events->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5));
    frame();
    // The screen opens while the button is held. The release must still reach the game, or the
    // game would believe the finger is down for good.
    screenUp = true;
    events->handle(motion(6, 6));
    events->handle(mouseButton(SDL_MOUSEBUTTONUP, 6, 6));
    frame();
    EXPECT_TRUE(input->wentUp());
    EXPECT_TRUE(clicks.empty());

    events->handle(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
    events->handle(motion(31, 41));
    events->handle(mouseButton(SDL_MOUSEBUTTONUP, 31, 41));
    EXPECT_FALSE(input->eventsPending());
    ASSERT_EQ(clicks.size(), 1u);
    // The click is reported where the press began, (30, 40), not at (31, 41) where it was let go,
    // and it comes once for the whole press.
    EXPECT_EQ(clicks[0], (Vec2{30, 40}));
}

TEST_F(WindowEventsTest, BackKeysReachTheGameUnlessAScreenIsUp) {
    events->handle(key(SDL_SCANCODE_ESCAPE));
    frame();
    EXPECT_TRUE(input->backKeyWentDown());
    events->handle(key(SDL_SCANCODE_AC_BACK));
    frame();
    EXPECT_TRUE(input->backKeyWentDown());
    events->handle(key(SDL_SCANCODE_ESCAPE, true)); // a held key repeats: not a new press
    // Set before the second, real press, which must therefore be kept from the game; the repeat
    // before it must leave nothing behind either.
    screenUp = true;
    events->handle(key(SDL_SCANCODE_ESCAPE));
    frame();
    EXPECT_FALSE(input->backKeyWentDown());
}

// Minimising a window usually costs it the focus as well, so two events arrive for one pause. The
// game must hear a single true, and a single false on the way back.
TEST_F(WindowEventsTest, FocusAndMinimisingPauseOnceAndResume) {
    events->handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    events->handle(window(SDL_WINDOWEVENT_MINIMIZED));
    frame();
    events->handle(window(SDL_WINDOWEVENT_RESTORED));
    events->handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    frame();
    EXPECT_EQ(pauses->seen, (std::vector<bool>{true, false}));
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    events->handle(bg);
    // Going to the background saves from inside handle, without waiting for a frame that may not
    // come.
    EXPECT_EQ(saves, 1);
    events->handle(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(resizes, 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A false result tells the caller that the player wants to quit.
    EXPECT_FALSE(events->handle(quit));
}

} // namespace
