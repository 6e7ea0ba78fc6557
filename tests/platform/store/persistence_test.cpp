// What the store writes comes back exactly on the next open, and only
// changes cost a write.
#include "platform/store/key_value_store.hpp"
#include "store_test_support.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

using platform::KeyValueStore;
using platform::StoreOpen;
using store_test::savedAtFrameEnd;
using store_test::LogCapture;
using store_test::TempDir;

namespace {

// These tests write a preferences file, either through the store's setters and a save or as raw
// JSON text, then open it and compare what is read with what was put in. Each works in a temporary
// directory of its own, so no file carries over from another. Reopening mostly uses a second
// KeyValueStore, so a value it returns must have come from the file and not from the first store's
// memory. Warnings are captured as well, since a plain reopen has to be silent while an entry the
// store cannot use must be reported.
std::uint32_t bits(float f) {
    // Comparing bit patterns tells -0.0f from 0.0f, which == calls equal: the first is 0x80000000,
    // the second 0.
    return std::bit_cast<std::uint32_t>(f);
}

TEST(StorePersistence, EveryKindSurvivesAReopenExactly) {
    // The values sit where a float to text to float trip tends to lose something:
    // std::nextafter(1.0f, 2.0f) is about 1.00000012 and turns into 1 if too few digits are
    // written, and denorm_min is the smallest positive float. JSON has no number literal for the
    // infinities and NaN, so they need another spelling in the file.
    const float floats[] = {
        0.1f,
        1.0f / 3.0f,
        3.14159265f,
        -0.0f,
        16777216.0f,
        std::numeric_limits<float>::denorm_min(),
        FLT_MIN,
        FLT_MAX,
        std::numeric_limits<float>::lowest(),
        std::nextafter(1.0f, 2.0f),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
    };
    const std::int32_t ints[] = {0, -1, 1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // The fourth and later strings need escaping in JSON. The one with a nul is built with its
    // length, 3 + 1 + 6 = 10, because the constructor without a length would stop at the nul and
    // test only "nul".
    const std::string strings[] = {
        "",
        "小明的披萨",
        "emoji 🍕",
        "quotes \" back\\slash / new\nline \t tab",
        std::string("nul\0inside", 10),
        "\x01\x1f control",
    };

    TempDir dir;
    const std::string path = dir.file("prefs.json");
    {
        // The inner scope destroys the writing store before the file is reopened, so nothing below
        // can depend on it.
        KeyValueStore store;
        ASSERT_EQ(store.open(path), StoreOpen::NoFile);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store.setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store.setInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store.setString("s" + std::to_string(i), strings[i]);
        // Keys have to be escaped just like values, so this one mixes non-ASCII characters with
        // quotes.
        store.setInt("钥匙 \"key\"", 42);
        ASSERT_TRUE(store.save());
    }
    // Capture starts only after the save, so the empty list checked below speaks for the reopen
    // alone.
    LogCapture log;
    KeyValueStore store;
    ASSERT_EQ(store.open(path), StoreOpen::Loaded);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_FALSE(store.dirty());
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        // The fallback is a number absent from the table, so a lost key fails the comparison
        // instead of passing by luck. The int and string loops choose their fallbacks the same
        // way.
        const float back = store.getFloat("f" + std::to_string(i), 12345.0f);
        // NaN compares unequal even to itself, and only its being NaN is required here, not its
        // exact bits.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            EXPECT_EQ(bits(back), bits(floats[i])) << "float " << floats[i];
        }
    }
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store.getInt("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store.getString("s" + std::to_string(i), "default"), strings[i]);
    EXPECT_EQ(store.getInt("钥匙 \"key\""), 42);
}

// An int and a float of the same number must come back as the kinds they were.
TEST(StorePersistence, KindsStayApartInTheFile) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    {
        KeyValueStore store;
        store.open(path);
        store.setInt("whole", 3);
        store.setFloat("real", 3.0f);
        store.setString("text", "3");
        ASSERT_TRUE(store.save());
    }
    // The parsed documents are compared, so spacing and member order do not matter. nlohmann also
    // counts 3 and 3.0 as equal, so it is the section, not the spelling of the number, that keeps
    // the kinds apart.
    const auto doc = nlohmann::json::parse(store_test::readBytes(path));
    EXPECT_EQ(doc,
              nlohmann::json::parse(R"({"ints":{"whole":3},"floats":{"real":3.0},"strings":{"text":"3"}})"));

    KeyValueStore store;
    store.open(path);
    EXPECT_EQ(store.getInt("whole"), 3);
    // Asking for a key as another kind gives the fallback: 3 is stored under "whole" as an int,
    // and getFloat returns -1.0f rather than converting it.
    EXPECT_EQ(store.getFloat("whole", -1.0f), -1.0f);
    EXPECT_EQ(store.getFloat("real"), 3.0f);
    EXPECT_EQ(store.getInt("real", -1), -1);
    EXPECT_EQ(store.getString("text"), "3");
}

TEST(StorePersistence, DeletionsArePersistedToo) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    KeyValueStore store;
    store.open(path);
    store.setInt("keep", 1);
    store.setInt("drop", 2);
    // Saving first puts "drop" in the file, so the later save has to take it out again, not merely
    // leave out a key that was never written.
    ASSERT_TRUE(store.save());
    store.deleteKey("drop");
    ASSERT_TRUE(savedAtFrameEnd(store));

    KeyValueStore again;
    again.open(path);
    EXPECT_TRUE(again.hasKey("keep"));
    EXPECT_FALSE(again.hasKey("drop"));

    again.deleteAll();
    ASSERT_TRUE(savedAtFrameEnd(again));
    KeyValueStore third;
    // An emptied store still has a file, so this open reports Loaded and not NoFile.
    EXPECT_EQ(third.open(path), StoreOpen::Loaded);
    EXPECT_FALSE(third.hasKey("keep"));
}

// A clean store must not touch the disk; a dirty one writes once and is clean.
TEST(StorePersistence, SaveIfChangedWritesOnlyWhenDirty) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    KeyValueStore store;
    store.open(path);
    // With nothing to write the result is still true: false is kept for a save that was needed and
    // failed.
    EXPECT_TRUE(savedAtFrameEnd(store));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed, nothing written";

    store.setInt("coins", 5);
    EXPECT_TRUE(savedAtFrameEnd(store));
    EXPECT_FALSE(store.dirty());
    ASSERT_TRUE(std::filesystem::exists(path));

    // Removing the file behind the store's back shows whether it writes again.
    std::filesystem::remove(path);
    // Setting the value already held leaves the store clean, so the removed file must not come
    // back.
    store.setInt("coins", 5);
    EXPECT_TRUE(savedAtFrameEnd(store));
    EXPECT_FALSE(std::filesystem::exists(path));

    // A different value makes the store dirty, and the save creates the missing file again.
    store.setInt("coins", 6);
    EXPECT_TRUE(savedAtFrameEnd(store));
    KeyValueStore again;
    again.open(path);
    EXPECT_EQ(again.getInt("coins"), 6);
}

TEST(StorePersistence, OpenReplacesUnsavedValues) {
    TempDir dir;
    KeyValueStore store;
    store.open(dir.file("a.json"));
    store.setInt("coins", 5);
    // The second open drops the unsaved 5 and also clears the dirty flag; otherwise the next save
    // could write into b.json for a change made to a.json.
    EXPECT_EQ(store.open(dir.file("b.json")), StoreOpen::NoFile);
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.path(), dir.file("b.json"));
}

// A file edited by hand may hold entries the store cannot use; those are
// kept to be written back (foreign_file_test.cpp), each with a warning, a
// number written as text is read as the number, and the rest of the file is
// loaded as usual.
TEST(StorePersistence, WrongTypedEntriesAreNotReadButWarnedAbout) {
    struct Case {
        const char* what;
        const char* text;
        // The exact number of warnings expected from one open, so both a missing and a repeated
        // warning fail the case.
        std::size_t warnings;
        bool badRead; // the entry "bad" is read after all
    };
    // "good" marks what must still load beside the bad entry. The range cases lie just outside the
    // limits: 2147483648 is one above the largest int32, -2147483649 one below the smallest, and
    // 1e39 is beyond FLT_MAX, about 3.4e38.
    const Case cases[] = {
        {"integer in floats is a float", R"({"floats":{"good":2}})", 0, false},
        {"nan spelled as text", R"({"floats":{"good":"nan"}})", 0, false},
        {"no sections at all", R"({})", 0, false},
        {"fraction in ints", R"({"ints":{"good":1,"bad":1.5}})", 1, false},
        {"int past int32", R"({"ints":{"good":1,"bad":2147483648}})", 1, false},
        {"int below int32", R"({"ints":{"good":1,"bad":-2147483649}})", 1, false},
        {"number as text in ints", R"({"ints":{"good":1,"bad":"1"}})", 1, true},
        {"other text in ints", R"({"ints":{"good":1,"bad":"one"}})", 1, false},
        {"bool in floats", R"({"floats":{"good":1.5,"bad":true}})", 1, false},
        {"float past float", R"({"floats":{"good":1.5,"bad":1e39}})", 1, false},
        {"number as text in floats", R"({"floats":{"good":1.5,"bad":"1.5"}})", 1, true},
        {"number in strings", R"({"strings":{"good":"x","bad":1}})", 1, false},
        {"null in strings", R"({"strings":{"good":"x","bad":null}})", 1, false},
        {"object in strings", R"({"strings":{"good":"x","bad":{}}})", 1, false},
        {"section not an object", R"({"ints":{"good":1},"strings":["bad"]})", 1, false},
        {"unknown section", R"({"ints":{"good":1},"bools":{"bad":true}})", 1, false},
        {"key in two sections", R"({"ints":{"good":1},"strings":{"good":"x"}})", 1, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("prefs.json");
        store_test::writeBytes(path, c.text);
        LogCapture log;
        KeyValueStore store;
        // Unusable entries do not make the file damaged: the result stays Loaded, and only the
        // warnings tell of them.
        EXPECT_EQ(store.open(path), StoreOpen::Loaded) << c.what;
        EXPECT_EQ(log.warnings.size(), c.warnings) << c.what;
        for (const auto& warning : log.warnings)
            EXPECT_NE(warning.find(path), std::string::npos) << warning;
        EXPECT_EQ(store.hasKey("bad"), c.badRead) << c.what;
        // The case with no sections has no "good" entry to look for.
        if (std::string(c.text) != "{}") {
            EXPECT_TRUE(store.hasKey("good")) << c.what;
        }
        EXPECT_TRUE(std::filesystem::exists(path)) << "a readable file stays where it is: " << c.what;
    }
}

TEST(StorePersistence, FirstSectionWinsForARepeatedKey) {
    TempDir dir;
    const std::string path = dir.file("prefs.json");
    // "strings" is written first in the text, yet the int is expected to win, so the place in the
    // file does not decide. The losing entry must not be readable as a string either.
    store_test::writeBytes(path, R"({"strings":{"k":"x"},"ints":{"k":4}})");
    KeyValueStore store;
    store.open(path);
    EXPECT_EQ(store.getInt("k"), 4);
    EXPECT_EQ(store.getString("k", "none"), "none");
}

} // namespace
