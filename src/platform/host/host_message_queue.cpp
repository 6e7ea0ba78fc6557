/*
 * Carries host messages across threads through one vector guarded by a mutex: push appends while
 * there is room, and drain empties it in one step.
 */
#include "platform/host/host_message_queue.hpp"

#include "platform/base/log.hpp"

namespace platform {

bool HostMessageQueue::push(HostMessage message) {
    {
        std::lock_guard lock(mutex_);
        if (pending_.size() < capacity_) {
            pending_.push_back(std::move(message));
            return true;
        }
    }
    // Logged outside the lock: a log listener may look at the queue.
    Log::warning("host message dropped, queue full: " + message.target + "." + message.operation);
    return false;
}

std::vector<HostMessage> HostMessageQueue::drain() {
    std::vector<HostMessage> out;
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock short and leaves an empty vector for later pushes.
    out.swap(pending_);
    return out;
}

std::size_t HostMessageQueue::size() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

} // namespace platform
