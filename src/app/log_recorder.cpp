/*
 * Each logged line is stored in two places: a numbered queue of recent lines, which answers
 * questions about order and frames, and a list of distinct lines, which answers whether something
 * was logged at all. The log listener feeds both through record(). One mutex covers them, and
 * remember() relies on its caller holding it.
 */
#include "app/log_recorder.hpp"

#include "platform/base/log.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace platform::app {
namespace {

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

bool containsWords(std::string_view line, std::string_view text) {
    if (text.empty()) return true;
    // A refused hit does not end the search: for "MUTE" in "UNMUTE MUTE" the hit at 2 follows an
    // N, and the one at 7 is accepted.
    for (std::size_t at = line.find(text); at != std::string_view::npos; at = line.find(text, at + 1)) {
        const std::size_t end = at + text.size();
        const bool startFree = at == 0 || !isWordChar(text.front()) || !isWordChar(line[at - 1]);
        const bool endFree = end == line.size() || !isWordChar(text.back()) || !isWordChar(line[end]);
        if (startFree && endFree) return true;
    }
    return false;
}

LogRecorder::LogRecorder() {
    // The listener holds this object's address, so the destructor has to remove it.
    listener_ = Log::addListener([this](LogKind kind, std::string_view text) {
        record(kind == LogKind::Warning ? "warning: " + std::string(text) : std::string(text));
    });
}

LogRecorder::~LogRecorder() {
    Log::removeListener(listener_);
}

void LogRecorder::record(std::string line) {
    std::lock_guard lock(mutex_);
    // The distinct copy and the byte count are taken first, as the move below empties the line.
    remember(line);
    recentBytes_ += line.size();
    recent_.push_back({std::move(line), frameStart_});
    // The byte limit leaves the last line alone, so a single oversized line is still kept. Raising
    // first_ with each line dropped keeps the numbers of the others unchanged.
    while (recent_.size() > kRecentLines || (recentBytes_ > kRecentBytes && recent_.size() > 1)) {
        recentBytes_ -= recent_.front().text.size();
        recent_.pop_front();
        ++first_;
    }
}

void LogRecorder::remember(const std::string& line) {
    if (auto at = distinctIndex_.find(line); at != distinctIndex_.end()) {
        // splice relinks the node without moving its string, so the iterator and the key in the
        // index stay valid.
        distinct_.splice(distinct_.end(), distinct_, at->second); // seen again: the newest now
        return;
    }
    distinct_.push_back(line);
    // The key is a view of the string inside the list, not of the argument, which does not outlive
    // the call.
    distinctIndex_.emplace(distinct_.back(), std::prev(distinct_.end()));
    distinctBytes_ += line.size();
    while (distinctBytes_ > kDistinctBytes && distinct_.size() > 1) {
        distinctBytes_ -= distinct_.front().size();
        // Must come before the pop, since the index key views the string about to be destroyed.
        distinctIndex_.erase(distinct_.front());
        distinct_.pop_front();
    }
}

void LogRecorder::beginFrame() {
    std::lock_guard lock(mutex_);
    // This is the number the next line will get, even if the frame logs nothing.
    frameStart_ = first_ + recent_.size();
}

std::size_t LogRecorder::count() const {
    std::lock_guard lock(mutex_);
    return first_ + recent_.size();
}

std::size_t LogRecorder::firstKept() const {
    std::lock_guard lock(mutex_);
    return first_;
}

std::string LogRecorder::line(std::size_t i) const {
    std::lock_guard lock(mutex_);
    return i >= first_ && i - first_ < recent_.size() ? recent_[i - first_].text : std::string();
}

std::size_t LogRecorder::frameStartOf(std::size_t i) const {
    std::lock_guard lock(mutex_);
    return i >= first_ && i - first_ < recent_.size() ? recent_[i - first_].frameStart : i;
}

std::optional<std::size_t> LogRecorder::findFrom(std::size_t from, std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Turns a line number into a queue position without going below zero: with first_ at 100, from
    // 40 starts at 0 and from 120 at 20.
    for (std::size_t i = std::max(from, first_) - first_; i < recent_.size(); ++i)
        if (recent_[i].text.find(text) != std::string::npos) return first_ + i;
    return std::nullopt;
}

std::optional<std::size_t> LogRecorder::findWordsFrom(std::size_t from, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = std::max(from, first_) - first_; i < recent_.size(); ++i)
        if (containsWords(recent_[i].text, text)) return first_ + i;
    return std::nullopt;
}

bool LogRecorder::anyContains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const std::string& l : distinct_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::optional<std::string> LogRecorder::anyContainingWords(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // The result is a copy, so it stays good after the lock is released and the list changes.
    for (const std::string& l : distinct_)
        if (containsWords(l, text)) return l;
    return std::nullopt;
}

std::size_t LogRecorder::bytesHeld() const {
    std::lock_guard lock(mutex_);
    // A line held in both stores counts twice.
    return recentBytes_ + distinctBytes_;
}

} // namespace platform::app
