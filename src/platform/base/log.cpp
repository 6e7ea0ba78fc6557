#include "platform/base/log.hpp"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct ListenerEntry {
    explicit ListenerEntry(Log::Listener f) : fn(std::move(f)) {}
    Log::Listener fn;
    std::atomic<bool> removed{false};
};

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::map<int, std::shared_ptr<ListenerEntry>> listeners;
    int nextId = 1;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

void emit(LogKind kind, std::string_view text) {
    auto& s = state();
    std::vector<std::shared_ptr<ListenerEntry>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.enabled) {
            const char* prefix = kind == LogKind::Warning ? "warning: " : "";
            if (s.toStderr)
                std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
            if (s.file) {
                std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
                std::fflush(s.file);
            }
        }
        listeners.reserve(s.listeners.size());
        for (auto& [id, entry] : s.listeners)
            listeners.push_back(entry);
    }
    // Called outside the lock so a listener may log or remove itself. One
    // removed by an earlier listener is skipped: its owner may be gone.
    for (auto& entry : listeners)
        if (!entry->removed) entry->fn(kind, text);
}

} // namespace

void Log::line(std::string_view text) {
    emit(LogKind::Line, text);
}
void Log::warning(std::string_view text) {
    emit(LogKind::Warning, text);
}

void Log::setEnabled(bool on) {
    std::lock_guard lock(state().mutex);
    state().enabled = on;
}

void Log::setStderr(bool on) {
    std::lock_guard lock(state().mutex);
    state().toStderr = on;
}

bool Log::enabled() {
    std::lock_guard lock(state().mutex);
    return state().enabled;
}

bool Log::toFile(const std::string& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "w");
    return s.file != nullptr;
}

int Log::addListener(Listener listener) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners[id] = std::make_shared<ListenerEntry>(std::move(listener));
    return id;
}

void Log::removeListener(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto it = s.listeners.find(id);
    if (it == s.listeners.end()) return;
    it->second->removed = true;
    s.listeners.erase(it);
}

} // namespace platform
