/*
 * Passes snapshots from the frame to one worker thread through a single pending slot, and outcomes
 * back through another. mutex_ guards both slots and the busy and stopping flags, while encoding
 * and disk work run outside it.
 */
#include "platform/store/store_writer.hpp"

#include "platform/store/store_file.hpp"
#include "platform/store/store_json.hpp"

#include <exception>
#include <system_error>
#include <utility>

namespace platform {

StoreWriter::StoreWriter(StoreWrites writes) : writes_(writes) {}

// The worker tests pending_ before it stops, so a waiting snapshot is still written before join()
// returns.
StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

StoreWriter::Outcome StoreWriter::write(const Snapshot& snapshot) {
    Outcome out{snapshot.serial, {}};
    try {
        out.error = store_file::writeDurably(snapshot.path, store_json::encode(snapshot.values, snapshot.kept));
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

// Touches thread_ and writes_ without the lock, so calls must not overlap each other.
void StoreWriter::hand(Snapshot snapshot) {
    if (writes_ == StoreWrites::Background && !thread_.joinable()) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            writes_ = StoreWrites::Inline; // no thread to be had: write on the frame as before
        }
    }
    if (writes_ == StoreWrites::Inline) {
        Outcome done = write(snapshot);
        std::lock_guard lock(mutex_);
        outcome_ = std::move(done);
        return;
    }
    std::optional<Snapshot> overtaken; // let go outside the lock
    {
        std::lock_guard lock(mutex_);
        overtaken = std::exchange(pending_, std::move(snapshot));
    }
    wake_.notify_one();
}

void StoreWriter::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

std::optional<StoreWriter::Outcome> StoreWriter::takeOutcome() {
    std::lock_guard lock(mutex_);
    // An outcome not taken before the next write finishes is replaced by the newer one.
    return std::exchange(outcome_, std::nullopt);
}

void StoreWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return; // stopping, and nothing is left to write
        const Snapshot snapshot = std::move(*pending_);
        pending_.reset();
        // Set under the same lock that empties pending_, so wait() cannot see an idle writer
        // between the two.
        busy_ = true;
        // Unlocked during the write so that hand() can replace the pending snapshot without
        // waiting for the disk.
        lock.unlock();
        Outcome done = write(snapshot);
        lock.lock();
        busy_ = false;
        outcome_ = std::move(done);
        idle_.notify_all();
    }
}

} // namespace platform
