/*
 * Pins down the values a host call carries and a host that answers from a table. The tests put
 * answers and fields in, call through the static and the activity entry points, and compare
 * results, recorded calls and queued messages with exact lists. Calls are recorded whether or not
 * an answer exists; field reads leave no record.
 */
#include "platform/host/scripted_host.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

const std::string activityClass = "com.game.common.VexelMainActivity";

TEST(HostArg, AStringLiteralStaysAString) {
    // A pointer must not quietly become the bool alternative.
    const HostArg arg = "showBanner";
    // Pointer to bool is a built-in conversion, which overload resolution ranks above the
    // user-defined one to std::string.
    EXPECT_TRUE(std::holds_alternative<std::string>(arg));
}

TEST(HostResult, ReadsValuesOnlyOfTheRightKind) {
    EXPECT_EQ(HostResult::success(3).asInt(), 3);
    EXPECT_EQ(HostResult::success(std::string("2")).asInt(), 2);
    EXPECT_EQ(HostResult::success(std::string("-7")).asInt(), -7);
    // Text counts as an int only when all of it parses and fits: a trailing letter, a leading
    // space, a fraction or too many digits give no value, not a partial one.
    for (const char* notInt : {"", "2x", " 2", "1.5", "99999999999"})
        EXPECT_FALSE(HostResult::success(std::string(notInt)).asInt()) << notInt;
    EXPECT_FALSE(HostResult::success(true).asInt());
    EXPECT_FALSE(HostResult::failure("no").asInt());
    EXPECT_EQ(HostResult::success(2).asFloat(), 2.0f);
    EXPECT_FALSE(HostResult::success(std::string("a")).asBool());
    EXPECT_EQ(HostResult::success(std::string("a")).asString(), "a");
}

TEST(ScriptedHost, RecordsEveryCallInOrderAndAnswersFromItsTable) {
    ScriptedHost host;
    host.setAnswer("getGGtype", 2);
    host.setAnswer("showBanner");

    const HostResult level = host.callActivity("getGGtype", {});
    const HostResult banner = host.callStatic(activityClass, "showBanner", {});
    const HostResult native = host.callStatic(activityClass, "showNative", {10, 20, 64});
    const HostResult toast = host.callStatic(activityClass, "androidToast", {std::string("hi")});

    EXPECT_EQ(level.asInt(), 2);
    EXPECT_TRUE(banner.ok);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(banner.value));
    // Not in the table: an error value, as a missing host method is.
    EXPECT_FALSE(native.ok);
    EXPECT_NE(native.error.find("showNative"), std::string::npos);
    EXPECT_FALSE(toast.ok);

    // An activity call is recorded with an empty class name and true in the last field.
    const std::vector<HostCall> expected = {
        {"", "getGGtype", {}, true},
        {activityClass, "showBanner", {}, false},
        {activityClass, "showNative", {10, 20, 64}, false},
        {activityClass, "androidToast", {std::string("hi")}, false},
    };
    EXPECT_EQ(host.calls(), expected);
    EXPECT_EQ(describe(host.calls()[2]), activityClass + ".showNative(10, 20, 64)");
    EXPECT_EQ(describe(host.calls()[3]), activityClass + ".androidToast(\"hi\")");
    EXPECT_EQ(describe(host.calls()[0]), "activity.getGGtype()");
    EXPECT_EQ(host.callsTo("showNative").size(), 1u);

    host.clearAnswer("getGGtype");
    EXPECT_FALSE(host.callActivity("getGGtype", {}).ok);
}

TEST(ScriptedHost, ReadsOnlyFieldsItWasGiven) {
    ScriptedHost host;
    host.setField("Player", "currentActivity", std::string("main"));
    EXPECT_EQ(host.getStaticField("Player", "currentActivity").asString(), "main");
    EXPECT_FALSE(host.getStaticField("Other", "currentActivity").ok);
    // Only method calls enter the record, so reading fields must leave it empty.
    EXPECT_TRUE(host.calls().empty());
}

TEST(ScriptedHost, SentAnswersGoToTheAdManagerInOrder) {
    ScriptedHost host;
    host.send("onVideoShow");
    host.send("onRetrurnBtnStr", "clickBnText,Go;img,http://x/a.png");
    // A message sent without an argument holds nullopt, which is distinct from an empty string.
    const std::vector<HostMessage> expected = {
        {"ADManager", "onVideoShow", std::nullopt},
        {"ADManager", "onRetrurnBtnStr", "clickBnText,Go;img,http://x/a.png"},
    };
    EXPECT_EQ(host.messages().drain(), expected);
    EXPECT_TRUE(host.messages().drain().empty());
}

} // namespace
} // namespace platform
