/*
 * Checks which addresses may be opened and which may be downloaded. One table feeds both the rule
 * functions and openUrl(), so the two can't drift apart unnoticed. For openUrl() the real opener
 * is swapped for one that records what it is given.
 */
#include "platform/host/url_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/url_opener.hpp"

namespace platform {
namespace {

// Two flags, because a market address may be opened but not downloaded.
struct UrlCase {
    std::string url;
    bool openable;
    bool downloadable;
};

const std::vector<UrlCase>& urlCases() {
    static const std::vector<UrlCase> cases = {
        {"http://example.com/a.png", true, true},
        {"https://example.com/a?b=c&d=e", true, true},
        {"HTTPS://Example.com/", true, true},
        {"hTTp://example.com", true, true},
        {"market://details?id=com.example.game", true, false},
        {"MARKET://details?id=x", true, false},
        {"market:", false, false},
        {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"FILE:///etc/passwd", false, false},
        {"ftp://example.com/a.png", false, false},
        {"http://a b", false, false},
        {"http://a\tb", false, false},
        {"http://a\nb", false, false},
        {std::string("http://a\0b", 10), false, false},
        {"http://a\x7f", false, false},
        {" http://a", false, false},
        {"http:a", false, false},
        {"http://", false, false},
        {"http:///etc/passwd", false, false},
        {"", false, false},
        {"; rm -rf", false, false},
        {"; rm -rf /; http://a", false, false},
        {"-http://a", false, false},
        {"httpx://a", false, false},
        {"//example.com", false, false},
        {"http://" + std::string(maxUrlLength, 'a'), false, false},
    };
    return cases;
}

TEST(UrlRules, AllowOnlyTheKnownSchemes) {
    for (const UrlCase& c : urlCases()) {
        EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
        EXPECT_EQ(isDownloadableUrl(c.url), c.downloadable) << c.url;
    }
}

class OpenUrlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The recorder captures this fixture, so TearDown() puts the previous opener back before
        // the fixture goes.
        previous_ = setUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override { setUrlOpener(std::move(previous_)); }

    std::vector<std::string> opened_;
    UrlOpener previous_;
};

TEST_F(OpenUrlTest, HandsOnlyAllowedAddressesToTheOpenerUnchanged) {
    std::vector<std::string> expected;
    for (const UrlCase& c : urlCases()) {
        EXPECT_EQ(openUrl(c.url), c.openable) << c.url;
        if (c.openable) expected.push_back(c.url);
    }
    // Comparing whole lists catches a refused address that got through as well as one that was
    // altered.
    EXPECT_EQ(opened_, expected);
}

TEST_F(OpenUrlTest, ReportsAFailingOpener) {
    // The returned recorder is dropped on purpose: previous_ still holds the opener from before
    // SetUp(), which TearDown() restores.
    setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(openUrl("https://example.com"));
}

} // namespace
} // namespace platform
