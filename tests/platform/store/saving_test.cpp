// A write either lands whole or leaves the old file as it was, and a failed
// one keeps everything in memory for the next frame's retry.
#include "platform/store/key_value_store.hpp"
#include "store_test_support.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>

using platform::KeyValueStore;
using platform::StoreOpen;
using store_test::savedAtFrameEnd;
using store_test::filesIn;
using store_test::LogCapture;
using store_test::readBytes;
using store_test::TempDir;
using store_test::writeBytes;

namespace fs = std::filesystem;

namespace {

class StoreSaving : public ::testing::Test {
  protected:
    // A store on disk with one known value, as a previous session left it.
    void SetUp() override {
        KeyValueStore first;
        first.open(path);
        first.setInt("coins", 10);
        first.setString("name", "旧的");
        ASSERT_TRUE(first.save());
        oldBytes = readBytes(path);
    }

    void expectOldFileIntact() {
        EXPECT_EQ(readBytes(path), oldBytes);
        KeyValueStore check;
        EXPECT_EQ(check.open(path), StoreOpen::Loaded);
        EXPECT_EQ(check.getInt("coins"), 10);
    }

    TempDir dir;
    std::string path = dir.file("prefs.json");
    std::string oldBytes;
};

// A crash after the temporary file was begun leaves it behind; it must not
// leak into the next open, and the next save replaces it.
TEST_F(StoreSaving, AStaleTempFileFromACrashedWriteIsIgnoredAndReplaced) {
    const std::string temp = path + ".tmp";
    writeBytes(temp, R"({"ints":{"coins":99)");

    LogCapture log;
    KeyValueStore store;
    ASSERT_EQ(store.open(path), StoreOpen::Loaded);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(store.getInt("coins"), 10);

    store.setInt("coins", 11);
    ASSERT_TRUE(savedAtFrameEnd(store));
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"prefs.json"});
    KeyValueStore again;
    again.open(path);
    EXPECT_EQ(again.getInt("coins"), 11);
    EXPECT_EQ(again.getString("name"), "旧的");
}

TEST_F(StoreSaving, AStaleTempFileWithoutAStoreIsNotTakenForOne) {
    fs::remove(path);
    writeBytes(path + ".tmp", R"({"ints":{"coins":99}})");
    KeyValueStore store;
    EXPECT_EQ(store.open(path), StoreOpen::NoFile);
    EXPECT_FALSE(store.hasKey("coins"));
}

TEST_F(StoreSaving, AFailedWriteKeepsTheOldFileAndRetriesLater) {
    // Something occupying the temporary name makes the write fail before
    // the old file is touched.
    const std::string temp = path + ".tmp";
    fs::create_directory(temp);
    writeBytes(temp + "/x", "");

    LogCapture log;
    KeyValueStore store;
    store.open(path);
    store.setInt("coins", 20);
    EXPECT_FALSE(savedAtFrameEnd(store));
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("coins"), 20);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(path), std::string::npos);
    expectOldFileIntact();

    fs::remove_all(temp);
    EXPECT_TRUE(savedAtFrameEnd(store));
    EXPECT_FALSE(store.dirty());
    KeyValueStore again;
    again.open(path);
    EXPECT_EQ(again.getInt("coins"), 20);
}

// Lowers the file size limit so a write stops part-way, as a full disk would.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(StoreSaving, AWriteThatStopsHalfWayNeverReplacesTheOldFile) {
    KeyValueStore store;
    store.open(path);
    store.setString("long", std::string(64 * 1024, 'x'));
    store.setInt("coins", 30);

    LogCapture log;
    bool saved = true;
    {
        // Quiet while the limit holds: stderr may itself be a file.
        platform::Log::setEnabled(false);
        FileSizeLimit limit(4096);
        saved = store.save();
        platform::Log::setEnabled(true);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(store.dirty());
    expectOldFileIntact();
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"prefs.json"})
        << "the partial temp file is removed";

    EXPECT_TRUE(savedAtFrameEnd(store));
    KeyValueStore again;
    again.open(path);
    EXPECT_EQ(again.getString("long").size(), 64u * 1024u);
}

TEST_F(StoreSaving, SavingIntoAMissingFolderFailsUntilItExists) {
    const std::string folder = dir.file("later");
    const std::string laterPath = folder + "/prefs.json";
    LogCapture log;
    KeyValueStore store;
    ASSERT_EQ(store.open(laterPath), StoreOpen::NoFile);
    store.setInt("coins", 40);

    // Every frame retries; the log hears about it once, not every frame.
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(savedAtFrameEnd(store));
    EXPECT_FALSE(savedAtFrameEnd(store));
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("coins"), 40);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(laterPath), std::string::npos);

    fs::create_directory(folder);
    EXPECT_TRUE(savedAtFrameEnd(store));
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(log.lines.size(), 1u) << "recovery is reported";
    KeyValueStore again;
    again.open(laterPath);
    EXPECT_EQ(again.getInt("coins"), 40);
}

TEST_F(StoreSaving, AStoreThatWasNeverOpenedCannotSave) {
    LogCapture log;
    KeyValueStore store;
    store.setInt("coins", 1);
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(log.warnings.size(), 1u);
}

// Whatever sits at the temporary name is replaced, never written through.
TEST_F(StoreSaving, ASymlinkAtTheTempNameIsNotFollowed) {
    const std::string victim = dir.file("victim");
    writeBytes(victim, "untouched");
    fs::create_symlink(victim, path + ".tmp");

    KeyValueStore store;
    store.open(path);
    store.setInt("coins", 50);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readBytes(victim), "untouched");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
}

} // namespace
