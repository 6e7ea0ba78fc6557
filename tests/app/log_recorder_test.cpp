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
