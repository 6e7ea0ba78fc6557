// The phone and its hint through the built `pizza`:
// tests/scripts/front/phone_hint.txt on the shipped data from a fresh store.
// What it printed, in order, says when the phone rang, when the hint hand
// came and went, and when the curtain and the dough station followed the
// order.
#include "support/pizza_run.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using pizza_test::slurp;

json componentOf(const json& printed, const std::string& type) {
    for (const json& c : printed["components"])
        if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type << " on " << printed["path"];
    return json::object();
}

TEST(Phone, RingsTwoSecondsAfterPlayAndItsHintComesEveryEightSecondsUntilTapped) {
    ASSERT_TRUE(fs::exists(std::string(PIZZA_BINARY_DIR) + "/pizza")) << "build the pizza program first";
    const fs::path dir = fs::temp_directory_path() / ("pizza-phone-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    pizza_test::Outcome ran = pizza_test::runGameScript(dir, "front/phone_hint.txt");
    ASSERT_EQ(ran.code, 0) << slurp(dir / "stderr.txt");
    const std::vector<json> p = pizza_test::printedJson(ran.out);
    ASSERT_EQ(p.size(), 14u);

    // 1.95 s after play: silent and not tappable; 2.05 s: ringing.
    EXPECT_FALSE(componentOf(p[0], "Button")["interactable"]);
    EXPECT_EQ(componentOf(p[0], "Animator")["state"], "Idle");
    EXPECT_TRUE(componentOf(p[1], "Button")["interactable"]);
    EXPECT_EQ(componentOf(p[1], "Animator")["state"], "Ringing");
    EXPECT_TRUE(componentOf(p[1], "AudioSource")["isPlaying"]);

    // The hand, seconds into the ringing: 6.85, 7.15, 8.15, 14.95, 15.25,
    // just after the tap, and 8 s after it.
    const std::vector<bool> shown{false, true, false, false, true, false, false};
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(p[2 + i]["activeSelf"].get<bool>(), shown[i]) << "hint print " << i;

    // The curtain closes 1 s after the order is taken and the scene is left
    // at 2 s at the latest (straight to the dough station, or through the
    // transition scene when the curtain is quicker).
    EXPECT_NE(componentOf(p[9], "Animator")["state"], "TransitionShow");
    EXPECT_EQ(componentOf(p[10], "Animator")["state"], "TransitionShow");
    EXPECT_EQ(p[11]["scene"], "MainScene");
    EXPECT_NE(p[12]["scene"], "MainScene");
    EXPECT_EQ(p[13]["scene"], "MakeDough");
    fs::remove_all(dir);
}

} // namespace
