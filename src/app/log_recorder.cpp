#include "app/log_recorder.hpp"

#include "platform/base/log.hpp"

#include <cctype>

namespace platform::app {
namespace {

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

bool containsWords(std::string_view line, std::string_view text) {
    if (text.empty()) return true;
    for (std::size_t at = line.find(text); at != std::string_view::npos; at = line.find(text, at + 1)) {
        const std::size_t end = at + text.size();
        const bool startFree = at == 0 || !isWordChar(text.front()) || !isWordChar(line[at - 1]);
        const bool endFree = end == line.size() || !isWordChar(text.back()) || !isWordChar(line[end]);
        if (startFree && endFree) return true;
    }
    return false;
}

LogRecorder::LogRecorder() {
    listener_ = Log::addListener([this](LogKind kind, std::string_view text) {
        std::string line = kind == LogKind::Warning ? "warning: " + std::string(text) : std::string(text);
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    });
}

LogRecorder::~LogRecorder() {
    Log::removeListener(listener_);
}

std::size_t LogRecorder::count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::string LogRecorder::line(std::size_t i) const {
    std::lock_guard lock(mutex_);
    return i < lines_.size() ? lines_[i] : std::string();
}

bool LogRecorder::anyContains(std::string_view text) const {
    return findFrom(0, text).has_value();
}

std::optional<std::size_t> LogRecorder::findFrom(std::size_t from, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].find(text) != std::string::npos) return i;
    return std::nullopt;
}

std::optional<std::size_t> LogRecorder::findWordsFrom(std::size_t from, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = from; i < lines_.size(); ++i)
        if (containsWords(lines_[i], text)) return i;
    return std::nullopt;
}

} // namespace platform::app
