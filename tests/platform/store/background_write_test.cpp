// The store writes on a thread of its own: the frame hands over a copy and
// goes on, a write that waits for the disk is overtaken by the newest values
// only (never a queue), what the writer reports reaches the log from the
// frame, and nothing handed over is lost when the store goes away.
#include "platform/store/key_value_store.hpp"
#include "platform/store/store_file.hpp"
#include "store_test_support.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

using platform::KeyValueStore;
using platform::StoreWrites;
namespace store_file = platform::store_file;
using store_test::LogCapture;
using store_test::TempDir;

namespace {

// Holds each write of the store's file at its start until opened, as slow
// flash would, and counts the writes. It opens by itself after a while so a
// store that waits for it fails the test instead of hanging it.
class WriteGate {
  public:
    explicit WriteGate(bool open = false) : open_(open) {
        store_file::setFault([this](store_file::Call call, const std::string&) {
            if (call != store_file::Call::OpenWrite) return 0;
            std::unique_lock lock(mutex_);
            ++writes_;
            changed_.notify_all();
            if (!changed_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; })) open_ = true;
            return failWith_;
        });
    }
    ~WriteGate() {
        open();
        store_file::setFault({});
    }
    WriteGate(const WriteGate&) = delete;
    WriteGate& operator=(const WriteGate&) = delete;

    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool isOpen() {
        std::lock_guard lock(mutex_);
        return open_;
    }
    int writes() {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    // Returns once the writer has begun its n-th write.
    void awaitWrite(int n) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [this, n] { return writes_ >= n; });
    }
    // The errno the writes fail with from now on, 0 to let them land.
    void failWith(int err) {
        std::lock_guard lock(mutex_);
        failWith_ = err;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_;
    int writes_ = 0;
    int failWith_ = 0;
};

int coinsOnDisk(const std::string& path) {
    KeyValueStore disk(StoreWrites::Inline);
    disk.open(path);
    return disk.getInt("coins", -1);
}

} // namespace

TEST(StoreBackgroundWrite, FramesGoOnWhileTheDiskIsSlowAndOnlyTheNewestValuesFollow) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    WriteGate gate;
    KeyValueStore store(StoreWrites::Background);
    store.open(path);

    store.setInt("coins", 1);
    EXPECT_TRUE(store.saveIfChanged());
    gate.awaitWrite(1);
    for (int coins = 2; coins <= 30; ++coins) {
        store.setInt("coins", coins);
        store.setString("frame", std::to_string(coins));
        EXPECT_TRUE(store.saveIfChanged());
    }
    EXPECT_FALSE(gate.isOpen()) << "a frame waited for the disk";
    EXPECT_FALSE(store.dirty()) << "all was handed over";

    gate.open();
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(gate.writes(), 2) << "the first write, then the newest values once";
    EXPECT_EQ(coinsOnDisk(path), 30);
    KeyValueStore disk(StoreWrites::Inline);
    disk.open(path);
    EXPECT_EQ(disk.getString("frame"), "30");
}

TEST(StoreBackgroundWrite, AFailedWriteIsReportedFromTheFrameAndWrittenAgain) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    WriteGate gate(true);
    LogCapture log;
    KeyValueStore store(StoreWrites::Background);
    store.open(path);

    gate.failWith(EIO);
    store.setInt("coins", 5);
    store.saveIfChanged();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(store.dirty()) << "its changes wait for the next frame";
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(path), std::string::npos);
    for (int frame = 0; frame < 3; ++frame) {
        store.saveIfChanged();
        store.flush();
    }
    EXPECT_EQ(log.warnings.size(), 1u) << "the same failure is reported once";
    EXPECT_EQ(gate.writes(), 4) << "every frame tries again";

    gate.failWith(0);
    store.saveIfChanged();
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(coinsOnDisk(path), 5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("after failing before"), std::string::npos);
}

// The newer copy holds every change of the failed one, so the failure costs
// no extra write once the newer lands.
TEST(StoreBackgroundWrite, AFailedWriteOvertakenByANewerOneIsNotWrittenAgain) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    WriteGate gate;
    LogCapture log;
    KeyValueStore store(StoreWrites::Background);
    store.open(path);

    gate.failWith(ENOSPC);
    store.setInt("coins", 1);
    store.saveIfChanged();
    gate.awaitWrite(1);
    store.setInt("coins", 2);
    store.saveIfChanged();
    gate.failWith(0); // the disk has room again by the time the newer copy is written
    gate.open();
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(gate.writes(), 2);
    EXPECT_EQ(coinsOnDisk(path), 2);
    EXPECT_TRUE(store.saveIfChanged());
    EXPECT_EQ(gate.writes(), 2) << "nothing left to write";
}

TEST(StoreBackgroundWrite, WhatWasHandedOverIsWrittenBeforeTheStoreGoes) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    WriteGate gate;
    {
        KeyValueStore store(StoreWrites::Background);
        store.open(path);
        store.setInt("coins", 1);
        store.saveIfChanged();
        gate.awaitWrite(1);
        store.setInt("coins", 2);
        store.saveIfChanged(); // waits behind the write under way
        gate.open();
    }
    EXPECT_EQ(gate.writes(), 2);
    EXPECT_EQ(coinsOnDisk(path), 2);
}

// Reopening (another file, or the same one again) reads only once the writes
// handed over are on disk.
TEST(StoreBackgroundWrite, OpeningAgainWaitsForTheWriteUnderWay) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    WriteGate gate(true);
    KeyValueStore store(StoreWrites::Background);
    store.open(path);
    store.setInt("coins", 7);
    store.saveIfChanged();
    store.open(path);
    EXPECT_EQ(store.getInt("coins"), 7);
}

// Without threads (or chosen so) the frame writes, and knows how it went, at once.
TEST(StoreBackgroundWrite, InlineTheWriteIsDoneWhenTheFrameEnds) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    WriteGate gate(true);
    KeyValueStore store(StoreWrites::Inline);
    store.open(path);
    store.setInt("coins", 3);
    EXPECT_TRUE(store.saveIfChanged());
    EXPECT_EQ(coinsOnDisk(path), 3);

    gate.failWith(EIO);
    store.setInt("coins", 4);
    EXPECT_FALSE(store.saveIfChanged());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(coinsOnDisk(path), 3);
}
