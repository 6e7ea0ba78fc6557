// A readable file that holds what this version does not expect (keys of an
// older version outside the sections, another version's section, entries of
// the wrong type, numbers written as text) loses nothing when it is rewritten,
// and the file as it was is copied aside once before that.
#include "platform/store/key_value_store.hpp"
#include "store_test_support.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

using nlohmann::json;
using platform::KeyValueStore;
using platform::StoreOpen;
using platform::StoreValue;
using store_test::savedAtFrameEnd;
using store_test::filesIn;
using store_test::LogCapture;
using store_test::readBytes;
using store_test::TempDir;
using store_test::writeBytes;

namespace fs = std::filesystem;

namespace {

bool isSection(const std::string& name) {
    return name == "ints" || name == "floats" || name == "strings";
}

// A number written as text where a number belongs may come back as the number.
bool sameOrItsNumber(const json& was, const json& now) {
    if (was == now) return true;
    if (!was.is_string()) return false;
    const json number = json::parse(was.get<std::string>(), nullptr, false);
    return number.is_number() && number == now;
}

// Every member of the old file is in the new one: where it stood, or, for a
// key outside the sections, inside one of them.
void expectNothingDropped(const json& was, const json& now, const std::string& what) {
    for (const auto& [name, value] : was.items()) {
        if (isSection(name) && value.is_object()) {
            for (const auto& [key, entry] : value.items()) {
                const bool there =
                    now.contains(name) && now[name].contains(key) && sameOrItsNumber(entry, now[name][key]);
                EXPECT_TRUE(there) << what << ": " << name << " entry '" << key << "' = " << entry.dump()
                                   << " is gone from " << now.dump();
            }
        } else if (value.is_object() || now.contains(name)) {
            EXPECT_EQ(now.value(name, json()), value) << what << ": member '" << name << "'";
        } else {
            bool found = false;
            for (const char* section : {"ints", "floats", "strings"})
                found = found || (now[section].contains(name) && now[section][name] == value);
            EXPECT_TRUE(found) << what << ": key '" << name << "' = " << value.dump() << " is gone from "
                               << now.dump();
        }
    }
}

struct Read {
    const char* key;
    StoreValue value;
};

struct ForeignFile {
    const char* what;
    const char* text;
    std::vector<Read> reads;         // what the store gives for these keys
    std::vector<const char*> unread; // keys held only as kept entries
};

std::vector<ForeignFile> foreignFiles() {
    return {
        {"keys of an older version outside the sections",
         R"({"SoundOn":0,"toppingsUnlocked":"#bacon","volume":0.5})",
         {{"SoundOn", 0}, {"toppingsUnlocked", std::string("#bacon")}, {"volume", 0.5f}},
         {}},
        {"a section of another version",
         R"({"ints":{"coins":3},"floats":{},"strings":{},"bools":{"music":true,"n":[1,2]}})",
         {{"coins", 3}},
         {}},
        {"entries of the wrong type",
         R"({"ints":{"coins":3,"SoundOn":true,"half":1.5},"floats":{"v":null},"strings":{"name":5}})",
         {{"coins", 3}},
         {"SoundOn", "half", "v", "name"}},
        {"numbers written as text",
         R"({"ints":{"SoundOn":"0","low":"-2147483648"},"floats":{"volume":"0.25","big":"1e3"}})",
         {{"SoundOn", 0}, {"low", -2147483647 - 1}, {"volume", 0.25f}, {"big", 1000.0f}},
         {}},
        {"all of it at once",
         R"({"MusicOn":1,"flag":true,"nothing":null,"far":3000000000,
             "ints":{"SoundOn":"1","coins":2,"shared":4,"odd":"x"},
             "strings":{"shared":"four","name":"小明"},
             "later":{"ints":{"gems":9}}})",
         {{"MusicOn", 1}, {"SoundOn", 1}, {"coins", 2}, {"shared", 4}, {"name", std::string("小明")}},
         {"flag", "nothing", "far", "odd"}},
    };
}

// The key read as the kind of `like`.
StoreValue readAs(const KeyValueStore& store, const char* key, const StoreValue& like) {
    if (std::holds_alternative<std::int32_t>(like)) return store.getInt(key, -99);
    if (std::holds_alternative<float>(like)) return store.getFloat(key, -99.0f);
    return store.getString(key, "?");
}

void expectReads(const KeyValueStore& store, const ForeignFile& f) {
    for (const auto& r : f.reads) {
        EXPECT_TRUE(store.hasKey(r.key)) << f.what << ": " << r.key;
        EXPECT_TRUE(readAs(store, r.key, r.value) == r.value) << f.what << ": " << r.key;
    }
    for (const char* key : f.unread)
        EXPECT_FALSE(store.hasKey(key)) << f.what << ": " << key << " cannot be read, only kept";
}

TEST(StoreForeignFiles, NothingIsDroppedAndTheFileIsCopiedAsideOnce) {
    for (const auto& f : foreignFiles()) {
        TempDir dir;
        const std::string path = dir.file("prefs.json");
        const std::string copy = path + ".kept-1";
        writeBytes(path, f.text);

        LogCapture log;
        KeyValueStore store;
        ASSERT_EQ(store.open(path), StoreOpen::Loaded) << f.what;
        expectReads(store, f);
        EXPECT_FALSE(log.warnings.empty()) << f.what << ": the open says what it could not read";
        EXPECT_TRUE(store.keptAsidePath().empty()) << f.what << ": no copy before a rewrite";

        store.setInt("changed", 7);
        ASSERT_TRUE(savedAtFrameEnd(store)) << f.what;
        EXPECT_EQ(store.keptAsidePath(), copy) << f.what;
        EXPECT_EQ(readBytes(copy), f.text) << f.what << ": the copy is the file as it was";
        ASSERT_FALSE(log.warnings.empty());
        EXPECT_NE(log.warnings.back().find(copy), std::string::npos) << log.warnings.back();
        store.setInt("changed", 8);
        ASSERT_TRUE(savedAtFrameEnd(store)) << f.what;
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"prefs.json", "prefs.json.kept-1"}))
            << f.what;

        const json was = json::parse(f.text);
        expectNothingDropped(was, json::parse(readBytes(path)), f.what);

        // The next run reads the same, and what it still cannot read is
        // already in the copy: running again costs no second one.
        LogCapture again;
        KeyValueStore next;
        ASSERT_EQ(next.open(path), StoreOpen::Loaded) << f.what;
        EXPECT_TRUE(again.warnings.empty())
            << f.what << ": " << (again.warnings.empty() ? "" : again.warnings[0]);
        expectReads(next, f);
        EXPECT_EQ(next.getInt("changed"), 8) << f.what;
        next.setInt("changed", 9);
        ASSERT_TRUE(savedAtFrameEnd(next)) << f.what;
        EXPECT_TRUE(next.keptAsidePath().empty()) << f.what;
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"prefs.json", "prefs.json.kept-1"}))
            << f.what;
        expectNothingDropped(was, json::parse(readBytes(path)), f.what);
    }
}

TEST(StoreForeignFiles, AFileInThisVersionsOwnFormCostsNoCopy) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeBytes(path, R"({"ints":{"coins":1},"floats":{"v":2},"strings":{"s":"x"}})");
    LogCapture log;
    KeyValueStore store;
    ASSERT_EQ(store.open(path), StoreOpen::Loaded);
    store.setInt("coins", 2);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"prefs.json"});
}

TEST(StoreForeignFiles, SettingOrDeletingAKeyReplacesWhatWasKeptUnderIt) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeBytes(path, R"({"ints":{"SoundOn":true,"gone":[1]},"strings":{"MusicOn":1},"later":{"x":1}})");
    KeyValueStore store;
    store.open(path);
    EXPECT_FALSE(store.hasKey("SoundOn"));
    store.setInt("SoundOn", 1);
    store.setInt("MusicOn", 1);
    store.deleteKey("gone");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.save());
    EXPECT_EQ(json::parse(readBytes(path)),
              json::parse(R"({"ints":{"SoundOn":1,"MusicOn":1},"floats":{},"strings":{},"later":{"x":1}})"));
    EXPECT_EQ(readBytes(store.keptAsidePath()), readBytes(path + ".kept-1"));
    EXPECT_NE(readBytes(path + ".kept-1").find(R"("SoundOn":true)"), std::string::npos)
        << "the old entry is in the copy";

    // Another version's section holds none of this store's keys.
    store.deleteAll();
    ASSERT_TRUE(store.save());
    EXPECT_EQ(json::parse(readBytes(path)),
              json::parse(R"({"ints":{},"floats":{},"strings":{},"later":{"x":1}})"));
}

// Deleting a key that is only kept, and setting a kept key to a value equal
// to one already read, change the file, so they must be written.
TEST(StoreForeignFiles, ForgettingAKeptEntryMakesTheStoreDirty) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeBytes(path, R"({"ints":{"k":1,"only":true},"strings":{"k":"x"}})");
    KeyValueStore store;
    store.open(path);
    ASSERT_FALSE(store.dirty());
    store.setInt("k", 1);
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.save());
    store.deleteKey("only");
    EXPECT_TRUE(store.dirty());
    ASSERT_TRUE(store.save());
    EXPECT_EQ(json::parse(readBytes(path)), json::parse(R"({"ints":{"k":1},"floats":{},"strings":{}})"));
}

TEST(StoreForeignFiles, TheFileIsNotRewrittenUntilItsCopyIsSafe) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    const std::string text = R"({"SoundOn":0})";
    writeBytes(path, text);
    // Something in the way of the copy's temporary file makes the copy fail.
    const std::string blocker = path + ".kept-1.tmp";
    fs::create_directory(blocker);
    writeBytes(blocker + "/x", "");

    LogCapture log;
    KeyValueStore store;
    store.open(path);
    store.setInt("SoundOn", 1);
    EXPECT_FALSE(savedAtFrameEnd(store));
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(readBytes(path), text);
    EXPECT_FALSE(fs::exists(path + ".kept-1"));

    fs::remove_all(blocker);
    ASSERT_TRUE(savedAtFrameEnd(store));
    EXPECT_EQ(readBytes(path + ".kept-1"), text);
    KeyValueStore again;
    again.open(path);
    EXPECT_EQ(again.getInt("SoundOn"), 1);
}

// A copy holds the parts it was made for; a part it lacks gets a copy of its own.
TEST(StoreForeignFiles, APartNoCopyHoldsYetGetsANewCopy) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeBytes(path, R"({"ints":{"a":1},"later":{"x":1}})");
    {
        KeyValueStore store;
        store.open(path);
        store.setInt("a", 2);
        ASSERT_TRUE(store.save());
        ASSERT_EQ(store.keptAsidePath(), path + ".kept-1");
    }
    // Another version ran in between and changed its own section.
    auto doc = json::parse(readBytes(path));
    doc["later"]["x"] = 2;
    writeBytes(path, doc.dump());

    KeyValueStore store;
    store.open(path);
    store.setInt("a", 3);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(store.keptAsidePath(), path + ".kept-2");
    EXPECT_EQ(json::parse(readBytes(path))["later"], json::parse(R"({"x":2})"));
}

// "ints" can only be the section in the file: a top member of that name that
// is neither a section nor a readable key survives in the copy alone.
TEST(StoreForeignFiles, ATopMemberNamedLikeASectionIsReadOrKeptInTheCopy) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    writeBytes(path, R"({"ints":5,"strings":[1],"floats":{"v":1.5}})");
    KeyValueStore store;
    ASSERT_EQ(store.open(path), StoreOpen::Loaded);
    EXPECT_EQ(store.getInt("ints"), 5);
    EXPECT_FALSE(store.hasKey("strings"));
    ASSERT_TRUE(store.save());
    EXPECT_EQ(json::parse(readBytes(path)),
              json::parse(R"({"ints":{"ints":5},"floats":{"v":1.5},"strings":{}})"));
    EXPECT_EQ(readBytes(path + ".kept-1"), R"({"ints":5,"strings":[1],"floats":{"v":1.5}})");
}

} // namespace
