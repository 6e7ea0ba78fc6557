// Log listeners: a listener removed while a line is being heard, by an
// earlier listener, is not called for that line (its owner may be gone).
#include "platform/base/log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

TEST(LogListeners, OneRemovedByAnEarlierListenerIsNotCalledAgain) {
    Log::setStderr(false);
    struct Watcher {
        std::vector<std::string> heard;
    };
    auto watcher = std::make_unique<Watcher>();
    Watcher* w = watcher.get();
    int second = 0;
    int first = Log::addListener([&](LogKind, std::string_view text) {
        if (text != "close the watcher") return;
        Log::removeListener(second);
        watcher.reset();
    });
    second = Log::addListener([w](LogKind, std::string_view text) { w->heard.emplace_back(text); });

    Log::line("seen");
    EXPECT_EQ(w->heard, std::vector<std::string>{"seen"});
    Log::line("close the watcher");
    EXPECT_EQ(watcher, nullptr);
    Log::line("after");
    Log::removeListener(first);
    Log::setStderr(true);
}

TEST(LogListeners, AListenerMayLogAndRemoveItself) {
    Log::setStderr(false);
    std::vector<std::string> heard;
    int id = 0;
    id = Log::addListener([&](LogKind, std::string_view text) {
        heard.emplace_back(text);
        if (text == "first") {
            Log::removeListener(id);
            Log::line("from the listener");
        }
    });
    Log::line("first");
    Log::line("second");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    Log::setStderr(true);
}
