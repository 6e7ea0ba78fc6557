// Writes the store's file away from the frame. The frame hands over a copy of
// the values; one thread turns it into the file's text and writes it through
// store_file::writeDurably (temporary file, fsync, rename, directory fsync).
// A copy handed over while an earlier one still waits replaces it, so frames
// that change something faster than the disk keeps up cost one write each
// time the disk is free, never a queue. Inline (or built with PIZZA_THREADS
// off, where there are no threads) the write runs inside hand().
//
// The writer never logs: what came of a write is taken back on the frame's
// thread (takeOutcome), which reports it.
#pragma once

#include "platform/store/store_value.hpp"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#ifndef PIZZA_THREADS
#define PIZZA_THREADS 1
#endif

namespace platform {

enum class StoreWrites { Inline, Background };

inline constexpr StoreWrites kDefaultStoreWrites = PIZZA_THREADS ? StoreWrites::Background : StoreWrites::Inline;

class StoreWriter {
  public:
    struct Snapshot {
        std::string path;
        StoreValues values;
        StoreKept kept;
        std::uint64_t serial = 0; // grows with each hand-over
    };
    struct Outcome {
        std::uint64_t serial = 0;
        std::string error; // empty when the file landed
    };

    explicit StoreWriter(StoreWrites writes);
    // Finishes what was handed over before the thread ends.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    StoreWrites writes() const { return writes_; }
    // Replaces a snapshot still waiting; never waits for a write under way.
    void hand(Snapshot snapshot);
    // Returns once nothing handed over is waiting or being written.
    void wait();
    // What came of the latest write finished since the last call.
    std::optional<Outcome> takeOutcome();

  private:
    static Outcome write(const Snapshot& snapshot);
    void run();

    StoreWrites writes_;
    std::mutex mutex_;
    std::condition_variable wake_; // a snapshot waits, or the writer is to stop
    std::condition_variable idle_; // a write finished
    std::optional<Snapshot> pending_;
    std::optional<Outcome> outcome_;
    bool busy_ = false;
    bool stopping_ = false;
    // Started with the first write, so a store only read costs no thread.
    std::thread thread_;
};

} // namespace platform
