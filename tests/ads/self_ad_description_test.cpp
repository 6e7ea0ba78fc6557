// The host's self-ad description: entries by ";", key and value by the
// first ",", empty keys skipped, a missing key an empty value; and what
// counts as a picture the self-ad may download. The fuzz target's entry
// point runs here over a few seeds, the way the fuzzer starts.
#include "ads/self_ad_description.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Defined by the fuzz target, which has to be linked into this test. The declaration stays outside
// the namespaces and keeps C linkage to match the name the fuzzer uses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace game {
namespace {

TEST(SelfAdDescription, ReadsEntriesSkipsEmptyKeysAndKeepsTheFirstOfTwins) {
    // The empty entry and ",orphan" have no key and are skipped, "img" without a comma is kept
    // with an empty value, and the second logo loses to the first. That leaves clickBnText, logo,
    // img and icon: four entries.
    const auto ad = SelfAdDescription::parse(
        "clickBnText,Play now;;,orphan;logo,http://a/l.png;img;icon,http://a/i.jpg;logo,http://a/other.png");
    EXPECT_EQ(ad.value("clickBnText"), "Play now");
    EXPECT_EQ(ad.value("logo"), "http://a/l.png");
    EXPECT_EQ(ad.value("img"), "");
    EXPECT_EQ(ad.value("icon"), "http://a/i.jpg");
    EXPECT_EQ(ad.value("missing"), "");
    EXPECT_EQ(ad.entries().size(), 4u);
    for (const auto& [key, value] : ad.entries())
        EXPECT_FALSE(key.empty());
}

TEST(SelfAdDescription, StaysInsideItsBounds) {
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "k" + std::to_string(i) + ",v;";
    EXPECT_EQ(SelfAdDescription::parse(many).entries().size(), maxSelfAdEntries);

    const std::string longValue = "img,http://a/" + std::string(maxSelfAdValue, 'x') + ".png";
    EXPECT_EQ(SelfAdDescription::parse(longValue).value("img"), "");

    // The separators alone use up the readable length, so the img entry starts just past it.
    const std::string pastTheEnd = std::string(maxSelfAdDescription, ';') + "img,http://a/b.png";
    EXPECT_EQ(SelfAdDescription::parse(pastTheEnd).value("img"), "") << "only the first bytes are read";

    // The explicit length of 21 is needed because building from the literal alone would stop at
    // the NUL. The parser must carry the NUL through as an ordinary character.
    const std::string withNul("clickBnText,a\0b;img,x", 21);
    EXPECT_EQ(SelfAdDescription::parse(withNul).value("clickBnText"), std::string_view("a\0b", 3));
}

TEST(SelfAdDescription, APictureAddressIsHttpAndEndsInJpgOrPng) {
    struct Case {
        const char* url;
        bool usable;
    };
    // The rejected ones each break one rule or more: the ending is case-sensitive and must be the
    // very last characters, so a query after it fails, and the host may not be empty nor the
    // address contain a space.
    const Case cases[] = {
        {"http://127.0.0.1:8080/ad.png", true},
        {"https://cdn.example/ad.jpg", true},
        {"", false},
        {"http://127.0.0.1/ad.gif", false},
        {"http://127.0.0.1/ad.png?x=1", false},
        {"http://127.0.0.1/ad.PNG", false},
        {"file:///sdcard/ad.png", false},
        {"ftp://host/ad.png", false},
        {"javascript:x.png", false},
        {"http:///ad.png", false},
        {"http://host/a d.png", false},
        {".png", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isUsablePictureAddress(c.url), c.usable) << c.url;
}

TEST(SelfAdDescriptionFuzzTarget, RunsOverItsSeeds) {
    // Covers empty input, bare separators, bytes that aren't valid UTF-8, an embedded NUL and
    // lengths past the description limit.
    const std::string seeds[] = {
        "",
        ";",
        ",",
        ";;;,,,",
        "clickBnText,Play;logo,http://127.0.0.1/l.png;img,http://127.0.0.1/i.jpg;icon,",
        std::string("\xff\xfe\0;,\x80", 6),
        std::string(maxSelfAdDescription + 10, ','),
        std::string(70000, 'k'),
    };
    for (const std::string& s : seeds)
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()), 0);
}

} // namespace
} // namespace game
