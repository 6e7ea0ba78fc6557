// The host's answers on their way to the game. The host may answer from any
// thread (on a phone, from its UI thread); the frame loop drains the queue
// between frames and hands each message to the named scene object.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HostMessage {
    std::string target;    // scene object name, e.g. "ADManager"
    std::string operation; // the method to run on it
    std::optional<std::string> argument;
    friend bool operator==(const HostMessage&, const HostMessage&) = default;
};

class HostMessageQueue {
  public:
    static constexpr std::size_t defaultCapacity = 1024;

    explicit HostMessageQueue(std::size_t capacity = defaultCapacity) : capacity_(capacity) {}
    HostMessageQueue(const HostMessageQueue&) = delete;
    HostMessageQueue& operator=(const HostMessageQueue&) = delete;

    // Safe from any thread. A full queue (a host gone wild, or a game that
    // stopped draining) drops the message with a warning and returns false.
    bool push(HostMessage message);

    // Main thread: everything pushed so far, oldest first.
    std::vector<HostMessage> drain();

    std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::vector<HostMessage> pending_;
    std::size_t capacity_;
};

} // namespace platform
