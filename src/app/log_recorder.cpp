#include "app/log_recorder.hpp"

#include "platform/base/log.hpp"

namespace platform::app {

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

} // namespace platform::app
