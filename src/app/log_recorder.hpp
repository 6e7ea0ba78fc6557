// Keeps the log lines of a headless run (warnings too, with their
// "warning: " prefix) so the script can wait for a line and check what was
// logged. Lines are recorded from the moment the recorder exists until it
// goes; a line logged from another thread is kept safely too.
//
// Memory stays flat however long the run: the recent lines are kept in
// order (the last kRecentLines, at most kRecentBytes), each with the first
// line of the frame it was logged in; for the whole run only the distinct
// lines are kept (at most kDistinctBytes; past that the one seen longest
// ago goes first). A game logs few distinct lines many times over, so the
// whole-run questions keep their answers.
#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::app {

// Whether `text` occurs in `line` with no letter or digit glued to either
// end of it (an end of `text` that is itself not a letter or digit may touch anything).
bool containsWords(std::string_view line, std::string_view text);

class LogRecorder {
public:
    static constexpr std::size_t kRecentLines = 20000;
    static constexpr std::size_t kRecentBytes = 4u << 20;
    static constexpr std::size_t kDistinctBytes = 4u << 20;

    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Lines logged from now on belong to a new frame.
    void beginFrame();

    // Lines are numbered from 0 in the order logged, over the whole run.
    std::size_t count() const;
    // The first line still kept in order; earlier ones are gone.
    std::size_t firstKept() const;
    std::string line(std::size_t i) const; // empty past the end or once gone
    // The first line of the frame line `i` was logged in (`i` itself once gone).
    std::size_t frameStartOf(std::size_t i) const;
    // The index of the first kept line at or after `from` that contains the text.
    std::optional<std::size_t> findFrom(std::size_t from, std::string_view text) const;
    // The same, but the text must not be cut out of a longer word: "MUTE"
    // is found in "MUTE" and "MUTE all", not in "UNMUTE".
    std::optional<std::size_t> findWordsFrom(std::size_t from, std::string_view text) const;

    // Over the whole run: a line containing the text, or one containing it
    // as whole words.
    bool anyContains(std::string_view text) const;
    std::optional<std::string> anyContainingWords(std::string_view text) const;

    // What is held, in bytes of text (for the memory bound's test).
    std::size_t bytesHeld() const;

private:
    struct Recent {
        std::string text;
        std::size_t frameStart = 0;
    };
    void record(std::string line);
    void remember(const std::string& line);

    int listener_ = 0;
    mutable std::mutex mutex_;
    std::deque<Recent> recent_;
    std::size_t first_ = 0; // the index of recent_.front()
    std::size_t recentBytes_ = 0;
    std::size_t frameStart_ = 0;      // the first line of the frame now running
    std::list<std::string> distinct_; // seen longest ago first
    std::unordered_map<std::string_view, std::list<std::string>::iterator> distinctIndex_;
    std::size_t distinctBytes_ = 0;
};

} // namespace platform::app
