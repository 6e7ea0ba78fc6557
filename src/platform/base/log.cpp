/*
 * Takes each line of text through one path, emit: under one lock it goes to standard error and an
 * optional file, then, with the lock released, to the listeners. All settings live in a single
 * object built on first use, so logging needs no setup call. The setters change that object under
 * the same lock, so a line sees each setting either before or after a change. Listeners get the
 * kind and the bare text, without the "warning: " prefix.
 */
#include "platform/base/log.hpp"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Held by shared_ptr in both the map and emit's copy of the list, so a callback removed while it
// runs is not destroyed under itself. The flag is atomic because emit reads it without the lock.
struct ListenerEntry {
    explicit ListenerEntry(Log::Listener f) : fn(std::move(f)) {}
    Log::Listener fn;
    std::atomic<bool> removed{false};
};

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    StderrLines toStderr = StderrLines::All;
    std::FILE* file = nullptr;
    std::string filePath;
    std::size_t fileLimit = 0; // 0: none
    std::size_t fileBytes = 0;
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

std::string oldPath(const std::string& path) {
    return path + ".old";
}

// Called with the lock held, before a line of `bytes` is written.
void makeRoom(LogState& s, std::size_t bytes) {
    // With a limit of 100 and 90 bytes written, a 10-byte line still fits and an 11-byte one
    // starts a new file. An empty file takes any line whole, even one longer than the limit.
    if (s.fileLimit == 0 || s.fileBytes == 0 || s.fileBytes + bytes <= s.fileLimit) return;
    std::fclose(s.file);
    std::rename(s.filePath.c_str(), oldPath(s.filePath).c_str());
    s.file = std::fopen(s.filePath.c_str(), "w");
    s.fileBytes = 0;
}

void emit(LogKind kind, std::string_view text) {
    auto& s = state();
    std::vector<std::shared_ptr<ListenerEntry>> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.enabled) {
            const char* prefix = kind == LogKind::Warning ? "warning: " : "";
            const bool toStderr = s.toStderr == StderrLines::All ||
                                  (s.toStderr == StderrLines::Warnings && kind == LogKind::Warning);
            if (toStderr)
                std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
            if (s.file) makeRoom(s, std::strlen(prefix) + text.size() + 1);
            // Tested again because makeRoom leaves a null file when reopening fails.
            if (s.file) {
                int n = std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
                if (n > 0) s.fileBytes += static_cast<std::size_t>(n);
                std::fflush(s.file);
            }
        }
        listeners.reserve(s.listeners.size());
        // The map is ordered by id and ids only rise, which gives the order of adding.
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
    // Takes no lock here: the other overload locks the mutex, which is not recursive.
    setStderr(on ? StderrLines::All : StderrLines::None);
}

void Log::setStderr(StderrLines which) {
    std::lock_guard lock(state().mutex);
    state().toStderr = which;
}

bool Log::enabled() {
    std::lock_guard lock(state().mutex);
    return state().enabled;
}

bool Log::toFile(const std::string& path, std::size_t maxBytes) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "w");
    s.filePath = path;
    s.fileLimit = maxBytes;
    s.fileBytes = 0;
    if (s.file && maxBytes > 0) std::remove(oldPath(path).c_str());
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
    // The flag reaches copies of the entry that a running emit already holds; erasing alone would
    // not.
    it->second->removed = true;
    s.listeners.erase(it);
}

} // namespace platform
