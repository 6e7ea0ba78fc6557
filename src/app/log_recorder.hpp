// Keeps every log line of a headless run (warnings too, with their
// "warning: " prefix) so the script can wait for a line and check what was
// logged. Lines are recorded from the moment the recorder exists until it
// goes; a line logged from another thread is kept safely too.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::app {

// Whether `text` occurs in `line` with no letter or digit glued to either
// end of it (an end of `text` that is itself not a letter or digit may touch anything).
bool containsWords(std::string_view line, std::string_view text);

class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::size_t count() const;
    std::string line(std::size_t i) const; // empty past the end
    bool anyContains(std::string_view text) const;
    // The index of the first line at or after `from` that contains the text.
    std::optional<std::size_t> findFrom(std::size_t from, std::string_view text) const;
    // The same, but the text must not be cut out of a longer word: "MUTE"
    // is found in "MUTE" and "MUTE all", not in "UNMUTE".
    std::optional<std::size_t> findWordsFrom(std::size_t from, std::string_view text) const;

private:
    int listener_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace platform::app
