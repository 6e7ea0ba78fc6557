// A store file that cannot be opened or read for a reason outside it
// (permissions, a disk error, no descriptors left) is left alone: the game
// plays on an empty store in memory, saving is refused so the file is never
// written over, and the file is tried again; once it opens its values come in.
// The faults are injected into the store's file calls (CI runs as root, where
// chmod 000 would not stop anything).
#include "platform/store/key_value_store.hpp"
#include "platform/store/store_file.hpp"
#include "store_test_support.hpp"

#include <gtest/gtest.h>

#include <cerrno>

using platform::KeyValueStore;
using platform::StoreOpen;
namespace store_file = platform::store_file;
using store_test::filesIn;
using store_test::LogCapture;
using store_test::readBytes;
using store_test::TempDir;
using store_test::writeBytes;

namespace {

const std::string kFile = R"({"ints":{"coins":120,"SoundOn":1},"strings":{"unlocked":"#bacon#olives"}})";

// Makes one kind of call on the store's file fail with one errno while it lives.
class Fault {
public:
    Fault(store_file::Call call, int err) {
        store_file::setFault(
            [call, err, this](store_file::Call c, const std::string&) { return on && c == call ? err : 0; });
    }
    ~Fault() { store_file::setFault({}); }
    bool on = true;
};

struct Transient {
    const char* what;
    store_file::Call call;
    int err;
};

const Transient kTransients[] = {
    {"permission denied", store_file::Call::OpenRead, EACCES},
    {"not permitted", store_file::Call::OpenRead, EPERM},
    {"too many open files", store_file::Call::OpenRead, EMFILE},
    {"too many files in the system", store_file::Call::OpenRead, ENFILE},
    {"a disk error while reading", store_file::Call::Read, EIO},
};

bool warned(const LogCapture& log, const std::string& part) {
    for (const auto& w : log.warnings)
        if (w.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(UnavailableStoreFile, IsLeftAloneNeverWrittenOverAndComesInOnceItOpens) {
    for (const Transient& t : kTransients) {
        SCOPED_TRACE(t.what);
        TempDir dir;
        const std::string path = dir.file("prefs.json");
        writeBytes(path, kFile);
        LogCapture log;
        Fault fault(t.call, t.err);

        KeyValueStore store;
        EXPECT_EQ(store.open(path), StoreOpen::Unavailable);
        EXPECT_TRUE(store.waitingForFile());
        EXPECT_EQ(store.getInt("coins", -1), -1) << "the game plays on an empty store";
        EXPECT_TRUE(warned(log, "cannot be opened"));

        // Play goes on in memory; nothing reaches the disk.
        store.setInt("coins", 5);
        store.setInt("stars", 3);
        EXPECT_FALSE(store.save());
        for (int frame = 0; frame < 2 * KeyValueStore::kRetryEvery; ++frame)
            EXPECT_FALSE(store.saveIfChanged());
        EXPECT_TRUE(warned(log, "not written over"));
        EXPECT_EQ(readBytes(path), kFile);
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"prefs.json"}) << "nothing kept aside";

        // The fault passes: within kRetryEvery frames the file is open again.
        fault.on = false;
        for (int frame = 0; frame < KeyValueStore::kRetryEvery && store.waitingForFile(); ++frame)
            store.saveIfChanged();
        EXPECT_FALSE(store.waitingForFile());
        EXPECT_EQ(store.getInt("coins"), 120) << "the file's value wins over one set meanwhile";
        EXPECT_EQ(store.getString("unlocked"), "#bacon#olives");
        EXPECT_EQ(store.getInt("stars"), 3) << "a key the file did not hold keeps what was set meanwhile";
        EXPECT_TRUE(warned(log, "'coins'")) << "the log names the value that gave way";

        EXPECT_TRUE(store.save());
        KeyValueStore reread;
        EXPECT_EQ(reread.open(path), StoreOpen::Loaded);
        EXPECT_EQ(reread.getInt("coins"), 120);
        EXPECT_EQ(reread.getInt("SoundOn"), 1);
        EXPECT_EQ(reread.getInt("stars"), 3);
    }
}

TEST(UnavailableStoreFile, AnExplicitSaveTriesTheFileAtOnce) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeBytes(path, kFile);
    LogCapture log;
    Fault fault(store_file::Call::OpenRead, EMFILE);
    KeyValueStore store;
    ASSERT_EQ(store.open(path), StoreOpen::Unavailable);
    store.setString("unlocked", "#ham");
    fault.on = false;
    EXPECT_TRUE(store.save()); // on pause or quit: no waiting for the next retry
    EXPECT_EQ(store.getString("unlocked"), "#bacon#olives");
    KeyValueStore reread;
    reread.open(path);
    EXPECT_EQ(reread.getInt("coins"), 120);
}

TEST(UnavailableStoreFile, OnlyAFileReadAndFoundDamagedIsKeptAside) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeBytes(path, R"({"ints":{"coins":12)");
    LogCapture log;
    KeyValueStore store;
    EXPECT_EQ(store.open(path), StoreOpen::KeptAside);
    EXPECT_FALSE(store.waitingForFile());
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"prefs.json.damaged-1"});
}
