// The store's values in memory: kinds, defaults, replacement and the dirty flag.
#include "platform/store/key_value_store.hpp"
#include "store_test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::KeyValueStore;

namespace {

// The store is never opened here, so these reads run on values in memory alone. Without a second
// argument the getters give 0, 0.0f and an empty string; with one, they hand it back. The last two
// checks follow the reads because a getter that stored its default would leave the key present or
// the store dirty.
TEST(StoreValues, MissingKeysGiveTheDefaults) {
    KeyValueStore store;
    EXPECT_EQ(store.getInt("coins"), 0);
    EXPECT_EQ(store.getInt("coins", -7), -7);
    EXPECT_EQ(store.getFloat("volume"), 0.0f);
    EXPECT_EQ(store.getFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_EQ(store.getString("name", "guest"), "guest");
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_FALSE(store.dirty());
}

// Each default differs from the value set, so a read that missed its key could not pass by luck.
// The float is compared exactly: 0.8f must come back with no rounding.
TEST(StoreValues, EachKindReadsBackAsSet) {
    KeyValueStore store;
    store.setInt("coins", 120);
    store.setFloat("volume", 0.8f);
    store.setString("name", "小明");
    EXPECT_EQ(store.getInt("coins", 5), 120);
    EXPECT_EQ(store.getFloat("volume", 5.0f), 0.8f);
    EXPECT_EQ(store.getString("name", "x"), "小明");
    EXPECT_TRUE(store.hasKey("coins"));
    EXPECT_TRUE(store.hasKey("volume"));
    EXPECT_TRUE(store.hasKey("name"));
}

// Reading a key as another kind than it holds gives the caller's default.
TEST(StoreValues, WrongKindReadsGiveTheDefault) {
    KeyValueStore store;
    store.setInt("i", 3);
    store.setFloat("f", 3.0f);
    store.setString("s", "3");

    // Nothing is converted, even where no digit would be lost: 3, 3.0f and "3" stay an int, a
    // float and a string. The defaults -1 and "d" cannot be mistaken for a converted 3.
    EXPECT_EQ(store.getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store.getString("i", "d"), "d");
    EXPECT_EQ(store.getInt("f", -1), -1);
    EXPECT_EQ(store.getString("f", "d"), "d");
    EXPECT_EQ(store.getInt("s", -1), -1);
    EXPECT_EQ(store.getFloat("s", -1.0f), -1.0f);
}

// A key holds one value of one kind. If setString left the int behind, getInt would still find 4
// instead of giving -1, and the same goes for the string once the float is set.
TEST(StoreValues, SettingAnotherKindReplacesTheValue) {
    KeyValueStore store;
    store.setInt("level", 4);
    store.setString("level", "four");
    EXPECT_EQ(store.getInt("level", -1), -1);
    EXPECT_EQ(store.getString("level"), "four");
    store.setFloat("level", 4.5f);
    EXPECT_EQ(store.getString("level", "gone"), "gone");
    EXPECT_EQ(store.getFloat("level"), 4.5f);
}

// Deleting one key must leave the others, so "b" is checked before deleteAll takes it too.
TEST(StoreValues, DeleteKeyAndDeleteAll) {
    KeyValueStore store;
    store.setInt("a", 1);
    store.setString("b", "two");
    store.deleteKey("a");
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("a", 9), 9);
    EXPECT_TRUE(store.hasKey("b"));
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("b"));
}

// The engine saves whenever the store is dirty, so a set that changes
// nothing must not cost a disk write on every frame.
TEST(StoreValues, OnlyRealChangesMakeTheStoreDirty) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; the store reaches
        // them as the argument.
        void (*change)(KeyValueStore&);
        bool dirties;
    };
    // Each change is applied to the saved values a = 1, nan = NaN, zero = 0.0f and s = "x". A
    // plain == would get two rows wrong: NaN never equals itself, so the same NaN would look new
    // on every set, and -0.0f equals 0.0f, so minus zero would go unnoticed. A new key counts as a
    // change even when its value is 0, the getter's own default.
    const Case cases[] = {
        {"same int", [](KeyValueStore& s) { s.setInt("a", 1); }, false},
        {"same NaN", [](KeyValueStore& s) { s.setFloat("nan", std::numeric_limits<float>::quiet_NaN()); },
         false},
        {"same string", [](KeyValueStore& s) { s.setString("s", "x"); }, false},
        {"delete of a missing key", [](KeyValueStore& s) { s.deleteKey("missing"); }, false},
        {"other int", [](KeyValueStore& s) { s.setInt("a", 2); }, true},
        {"minus zero", [](KeyValueStore& s) { s.setFloat("zero", -0.0f); }, true},
        {"same number, other kind", [](KeyValueStore& s) { s.setFloat("a", 1.0f); }, true},
        {"other string", [](KeyValueStore& s) { s.setString("s", "y"); }, true},
        {"new key", [](KeyValueStore& s) { s.setInt("b", 0); }, true},
        {"delete", [](KeyValueStore& s) { s.deleteKey("a"); }, true},
        {"delete all", [](KeyValueStore& s) { s.deleteAll(); }, true},
    };
    store_test::TempDir dir;
    for (const auto& c : cases) {
        KeyValueStore store;
        // All cases share one file, so from the second on the store opens what the round before
        // saved. Setting the four values again gives each case the same start.
        store.open(dir.file("s.json"));
        store.setInt("a", 1);
        store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.setFloat("zero", 0.0f);
        store.setString("s", "x");
        // The save clears the dirty flag the sets above may have raised. Without that clean start
        // the check after the change could not tell whose change it saw, hence the ASSERTs.
        ASSERT_TRUE(store.save());
        ASSERT_FALSE(store.dirty());
        c.change(store);
        EXPECT_EQ(store.dirty(), c.dirties) << c.what;
    }
}

// Text that is not valid UTF-8 is refused both as a value and as a key. A refused set leaves the
// value already there, so "name" stays "ok" through the whole loop.
TEST(StoreValues, InvalidUtf8IsRefusedWithAWarning) {
    store_test::LogCapture log;
    KeyValueStore store;
    store.setString("name", "ok");
    const char* bad[] = {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe4\xb8", "\xf4\x90\x80\x80"};
    for (const char* text : bad) {
        store.setString("name", text);
        store.setInt(text, 1);
    }
    EXPECT_EQ(store.getString("name"), "ok");
    // Each text is tried twice, once as a value and once as a key, so five texts give exactly ten
    // warnings; a silent refusal or a doubled warning both fail.
    EXPECT_EQ(log.warnings.size(), 2 * std::size(bad));
}

} // namespace
