// A file the store cannot use is moved aside, never lost, and the game
// starts with an empty store.
#include "platform/store/key_value_store.hpp"
#include "store_test_support.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

using platform::KeyValueStore;
using platform::StoreOpen;
using store_test::savedAtFrameEnd;
using store_test::LogCapture;
using store_test::readBytes;
using store_test::TempDir;
using store_test::writeBytes;

namespace fs = std::filesystem;

namespace {

// These tests put something unusable at the store's path, open it, and check both the store's
// state and what became of the thing that was there. A table of damages drives the main test: one
// helper creates each kind on disk and another checks that it survived under its new name, once
// after the open and once more after a save. The remaining tests cover aside names already taken,
// a file that cannot be renamed, and a path with nothing at it, which must not count as damage.
std::string allBytes() {
    std::string bytes;
    // Four rounds of 256 values make 1024 bytes, nul included. Counting down puts 0xFF first, a
    // byte that never occurs in valid UTF-8.
    for (int round = 0; round < 4; ++round)
        for (int b = 255; b >= 0; --b)
            bytes.push_back(static_cast<char>(b));
    return bytes;
}

struct Damage {
    const char* what;
    std::string bytes; // written as a file unless kind says otherwise
    // Entries that leave this out are plain files; for the other kinds the bytes stay empty and
    // unused.
    enum class Kind { File, Directory, Fifo } kind = Kind::File;
};

// Most entries mention "coins", so a store that kept part of a rejected file would show it in the
// hasKey check. The "too large" text is well-formed JSON whose string alone is kMaxFileBytes long,
// so with the text around it the file passes the limit and size is its only defect.
std::vector<Damage> damages() {
    return {
        {"torn JSON", R"({"ints":{"coins":12)"},
        {"trailing garbage", R"({"ints":{"coins":12}} x)"},
        {"empty file", ""},
        {"only whitespace", " \n\t "},
        {"JSON array", R"([{"ints":{"coins":12}}])"},
        {"JSON string", R"("coins")"},
        {"JSON number", "12"},
        {"JSON null", "null"},
        {"binary garbage", allBytes()},
        {"invalid UTF-8 in a string", "{\"strings\":{\"coins\":\"\xff\xfe\"}}"},
        {"too large", "{\"strings\":{\"coins\":\"" + std::string(KeyValueStore::kMaxFileBytes, 'x') + "\"}}"},
        {"directory at the path", "", Damage::Kind::Directory},
        {"FIFO at the path", "", Damage::Kind::Fifo},
    };
}

void make(const Damage& d, const std::string& path) {
    switch (d.kind) {
    case Damage::Kind::File:
        writeBytes(path, d.bytes);
        break;
    case Damage::Kind::Directory:
        fs::create_directory(path);
        // A file inside lets the later check see that the directory was moved with its contents,
        // not replaced by an empty one.
        writeBytes(path + "/inside", "kept");
        break;
    case Damage::Kind::Fifo:
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    }
}

void expectKeptAsideIntact(const Damage& d, const std::string& aside) {
    switch (d.kind) {
    case Damage::Kind::File:
        EXPECT_EQ(readBytes(aside), d.bytes) << d.what;
        break;
    case Damage::Kind::Directory:
        EXPECT_EQ(readBytes(aside + "/inside"), "kept") << d.what;
        break;
    // Only the type is checked, because opening a FIFO to read would block until someone writes to
    // it.
    case Damage::Kind::Fifo:
        EXPECT_TRUE(fs::is_fifo(aside)) << d.what;
        break;
    }
}

TEST(StoreRecovery, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    for (const auto& d : damages()) {
        TempDir dir;
        const std::string path = dir.file("prefs.json");
        make(d, path);

        LogCapture log;
        KeyValueStore store;
        // In the FIFO case this also shows that open does not wait for a writer; if it did, the
        // test would hang here.
        ASSERT_EQ(store.open(path), StoreOpen::KeptAside) << d.what;
        const std::string aside = store.keptAsidePath();
        EXPECT_EQ(aside, path + ".damaged-1") << d.what;
        ASSERT_EQ(log.warnings.size(), 1u) << d.what;
        EXPECT_NE(log.warnings[0].find(path), std::string::npos) << log.warnings[0];
        EXPECT_NE(log.warnings[0].find(aside), std::string::npos) << log.warnings[0];

        EXPECT_FALSE(store.hasKey("coins")) << d.what;
        EXPECT_FALSE(store.dirty()) << d.what;
        // symlink_status does not follow links, so even a dangling link left at the path would
        // count as existing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << d.what;
        expectKeptAsideIntact(d, aside);

        // The store works normally from here and leaves the kept file alone.
        store.setInt("coins", 1);
        ASSERT_TRUE(savedAtFrameEnd(store)) << d.what;
        // Checked a second time because the save has just written a new file at the old path.
        expectKeptAsideIntact(d, aside);
        KeyValueStore again;
        EXPECT_EQ(again.open(path), StoreOpen::Loaded) << d.what;
        EXPECT_EQ(again.getInt("coins"), 1) << d.what;
    }
}

TEST(StoreRecovery, EachDamagedOpenKeepsItsOwnAsideFile) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    // Left by a session long ago; must survive too.
    writeBytes(path + ".damaged-1", "oldest");

    writeBytes(path, "first damage");
    KeyValueStore store;
    ASSERT_EQ(store.open(path), StoreOpen::KeptAside);
    // Copied before the next open, which reports an aside path of its own.
    const std::string first = store.keptAsidePath();

    writeBytes(path, "second damage");
    ASSERT_EQ(store.open(path), StoreOpen::KeptAside);
    const std::string second = store.keptAsidePath();

    EXPECT_NE(first, second);
    // The number 1 is taken by the older file, so the store has to find a free name instead of
    // renaming over it.
    EXPECT_NE(first, path + ".damaged-1");
    EXPECT_EQ(readBytes(path + ".damaged-1"), "oldest");
    EXPECT_EQ(readBytes(first), "first damage");
    EXPECT_EQ(readBytes(second), "second damage");
}

// When the damaged file cannot be moved, writing over it would destroy the
// only copy; the store runs empty and refuses to save there instead.
TEST(StoreRecovery, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
    TempDir dir;
    // Long enough that "<name>.damaged-1" passes the file system's name limit
    // while "<name>.tmp" still fits.
    const std::string path = dir.file(std::string(248, 'p'));
    // With the usual limit of 255 bytes for a name, 248 + 10 for ".damaged-1" is 258 and fails,
    // while 248 + 4 for ".tmp" is 252 and fits. The refusal to save below therefore cannot be put
    // down to the temporary name being too long.
    writeBytes(path, "damaged but precious");

    LogCapture log;
    KeyValueStore store;
    ASSERT_EQ(store.open(path), StoreOpen::NotMovable);
    EXPECT_TRUE(store.keptAsidePath().empty());
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(path), std::string::npos);

    store.setInt("coins", 3);
    // The explicit save and the one at the end of the frame must both refuse, and the value stays
    // readable in memory.
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(savedAtFrameEnd(store));
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.getInt("coins"), 3);
    EXPECT_EQ(readBytes(path), "damaged but precious");
    // One entry means the refused saves left no temporary file behind.
    EXPECT_EQ(store_test::filesIn(dir.path()).size(), 1u);
}

TEST(StoreRecovery, AMissingFileOrFolderIsJustAnEmptyStore) {
    TempDir dir;
    // The second path lacks its parent folders too, which must look the same to the caller as a
    // missing file.
    for (const std::string& path : {dir.file("prefs.json"), dir.file("no/such/folder/prefs.json")}) {
        LogCapture log;
        KeyValueStore store;
        EXPECT_EQ(store.open(path), StoreOpen::NoFile) << path;
        EXPECT_TRUE(log.warnings.empty()) << path;
        EXPECT_TRUE(store.keptAsidePath().empty());
    }
    // Opening creates neither the file nor the missing folders.
    EXPECT_TRUE(store_test::filesIn(dir.path()).empty());
}

} // namespace
