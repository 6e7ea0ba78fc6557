#include "app/log_recorder.hpp"
#include "platform/base/log.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::app;

namespace {

TEST(LogWords, ATextCutOutOfALongerWordIsNotFound) {
    struct Case {
        const char* line;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"MUTE", "MUTE", true},
        {"UNMUTE", "MUTE", false},
        {"MUTED", "MUTE", false},
        {"UNMUTE then MUTE", "MUTE", true},
        {"warning: no clip", "warning", true},
        {"first: started in First", "first: started", true},
        {"first: started in First", "irst: started", false},
        {"------------------------", "-----------------", true},
        {"host call: A.b(1)", "A.b(", true},
        {"Valja testo", "Valja testo", true},
        {"", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsWords(c.line, c.text), c.found) << c.line << " / " << c.text;
}

TEST(LogWords, TheRecorderFindsWholeWordsOrAnyPiece) {
    LogRecorder log;
    Log::line("UNMUTE");
    Log::line("MUTE");
    EXPECT_EQ(log.findFrom(0, "MUTE"), std::optional<std::size_t>(0));
    EXPECT_EQ(log.findWordsFrom(0, "MUTE"), std::optional<std::size_t>(1));
    EXPECT_FALSE(log.findWordsFrom(0, "UTE"));
}

} // namespace

namespace {

// A long run logs the same few lines again and again, and now and then
// one of its own: what is held stays bounded, the run's first line still
// answers expect-log, and the recent lines keep their order and frames.
TEST(LogRecorderBound, ALongRunIsHeldInBoundedMemoryAndKeepsItsAnswers) {
    LogRecorder log;
    Log::line("first line of the run");
    std::size_t held = 0;
    for (int frame = 0; frame < 20000; ++frame) {
        log.beginFrame();
        Log::line("Delivery");
        Log::line("Delivery");
        if (frame % 100 == 0) Log::line("order " + std::to_string(frame / 100));
        if (frame == 10000) held = log.bytesHeld();
    }
    EXPECT_EQ(log.count(), 1u + 40000u + 200u);
    EXPECT_LT(log.bytesHeld(), held + 2000); // only the hundred new distinct lines since
    EXPECT_TRUE(log.anyContains("first line of the run"));
    EXPECT_TRUE(log.anyContainingWords("order 7"));
    EXPECT_FALSE(log.anyContainingWords("order 1000"));

    // The early lines are gone from the ordered window, the recent are there.
    EXPECT_GT(log.firstKept(), 0u);
    EXPECT_EQ(log.line(0), "");
    EXPECT_FALSE(log.findFrom(0, "first line"));
    auto last = log.findFrom(log.count() - 1, "Delivery");
    ASSERT_TRUE(last);
    EXPECT_EQ(log.frameStartOf(*last), log.count() - 2); // the last frame's two lines
}

TEST(LogRecorderBound, EndlesslyNewLinesForgetTheOldestFirst) {
    LogRecorder log;
    const std::string pad(1000, 'x');
    for (int i = 0; i < 20000; ++i) // 20 MB of distinct text
        Log::line(std::to_string(i) + " " + pad);
    EXPECT_LE(log.bytesHeld(), LogRecorder::kRecentBytes + LogRecorder::kDistinctBytes);
    EXPECT_TRUE(log.anyContainingWords("19999 " + pad));
    EXPECT_FALSE(log.anyContainingWords("0 " + pad)); // the first went first
    EXPECT_EQ(log.line(0), "");
}

} // namespace
