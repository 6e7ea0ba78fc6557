/*
 * Checks how back key presses and releases, queued between frames, turn into a one-frame "went
 * down" and a lasting "held".
 */
#include "pointer_fixture.hpp"

using namespace platform;
using namespace platform::testing;

namespace {

struct BackKeyTest : PointerScene {};

} // namespace

TEST_F(BackKeyTest, HeldFromItsPressUntilItComesUpAndATapIsHeldForItsFrame) {
    input->backKey();
    frame();
    EXPECT_TRUE(input->backKeyWentDown());
    EXPECT_TRUE(input->backKeyHeld());
    frame();
    EXPECT_FALSE(input->backKeyWentDown());
    EXPECT_TRUE(input->backKeyHeld());
    input->backKeyUp();
    frame();
    EXPECT_FALSE(input->backKeyHeld());

    input->backKey();
    // Press and release both arrive before the frame, yet the key must read as held for that one
    // frame, or a quick tap would be lost.
    input->backKeyUp();
    frame();
    EXPECT_TRUE(input->backKeyHeld());
    frame();
    EXPECT_FALSE(input->backKeyHeld());
}

TEST_F(BackKeyTest, LosingTheFocusLetsTheKeyUp) {
    input->backKey();
    frame();
    input->releaseAll();
    frame();
    EXPECT_FALSE(input->backKeyHeld());
    input->releaseAll(); // nothing held: nothing queued
    EXPECT_FALSE(input->eventsPending());
}
