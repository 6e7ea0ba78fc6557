/*
 * Runs the downloader against a small local HTTP server whose routes each provoke one outcome: a
 * good picture, a redirect, or a broken limit. The fixture's download helper starts a transfer,
 * waits until the downloader is idle and polls the single result, while a log listener gathers
 * warnings. Separate tests cover refusal before connecting, several results at once, and shutdown
 * with transfers still running.
 */
#include "platform/host/picture_downloader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/log.hpp"
#include "test_pictures.hpp"
#include "tiny_http_server.hpp"

namespace platform {
namespace {

using ::testing::HasSubstr;

constexpr std::size_t testMaxBytes = 64 * 1024;
const auto waitLimit = std::chrono::seconds(30); // a hang fails the test instead of stalling it

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::map<std::string, TinyHttpServer::Handler> routes() {
    std::map<std::string, TinyHttpServer::Handler> r;
    r["/small.png"] = TinyHttpServer::serve("image/png", asText(test_pictures::png(3, 2)));
    r["/small.jpg"] = TinyHttpServer::serve("image/jpeg", asText(test_pictures::jpeg(16, 8)));
    // At 3013 bytes this is well under the size limit, so only the content can be the reason for
    // refusal, whatever the declared type says.
    r["/garbage.png"] = TinyHttpServer::serve("image/png", std::string(3000, '\x5a') + "not a picture");
    // A small body that claims 5000x5000, above the 4096 side limit, so it passes the byte limit
    // and fails on dimensions.
    r["/huge.png"] = TinyHttpServer::serve("image/png", asText(test_pictures::pngHeaderOnly(5000, 5000)));
    // One byte over the limit.
    r["/big-declared.png"] = TinyHttpServer::serve("image/png", std::string(testMaxBytes + 1, 'x'));
    // No length given: the limit has to hold while the body streams in.
    r["/big-streamed.png"] = [](int fd, const std::atomic<bool>&) {
        TinyHttpServer::sendAll(fd, TinyHttpServer::head(200, "Content-Type: image/png\r\n"));
        const std::string block(4096, 'y');
        // Sends 33 blocks of 4096, 135168 bytes in all and about twice the limit, unless the
        // client stops earlier.
        for (std::size_t sent = 0; sent <= 2 * testMaxBytes; sent += block.size())
            TinyHttpServer::sendAll(fd, block);
    };
    r["/slow.png"] = [](int fd, const std::atomic<bool>& stopping) {
        // Promises 1000 bytes but sends only ten, then holds the connection open, so the client's
        // own time limit has to end the transfer.
        TinyHttpServer::sendAll(fd, TinyHttpServer::head(200, "Content-Length: 1000\r\n"));
        TinyHttpServer::sendAll(fd, "0123456789");
        TinyHttpServer::waitForHangUp(fd, stopping, 8000);
    };
    r["/to-file.png"] = [](int fd, const std::atomic<bool>&) {
        // The first request is plain http; the scheme check has to hold for the redirect target
        // too.
        TinyHttpServer::sendAll(
            fd, TinyHttpServer::head(302, "Location: file:///etc/passwd\r\nContent-Length: 0\r\n"));
    };
    r["/to-small.png"] = [](int fd, const std::atomic<bool>&) {
        // The location is relative, so the client must resolve it against the address it first
        // asked for.
        TinyHttpServer::sendAll(fd,
                                TinyHttpServer::head(302, "Location: /small.png\r\nContent-Length: 0\r\n"));
    };
    return r;
}

// server_ is declared before downloader_, so the downloader is destroyed first, while the server
// it may still be talking to exists.
class PictureDownloaderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Only the local server is ever asked; keep any proxy out of the way.
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }

    void SetUp() override {
        // The listener captures this, so TearDown must remove it before the fixture goes away.
        // Other log kinds are ignored.
        listener_ = Log::addListener([this](LogKind kind, std::string_view text) {
            if (kind == LogKind::Warning) warnings_.emplace_back(text);
        });
    }
    void TearDown() override { Log::removeListener(listener_); }

    // Expects exactly one result, so earlier results must have been polled already. The tag 7 is
    // arbitrary and must come back unchanged with the id from start.
    DownloadResult download(const std::string& url) {
        const int id = downloader_.start(url, 7);
        EXPECT_TRUE(downloader_.waitUntilIdle(waitLimit));
        std::vector<DownloadResult> results = downloader_.poll();
        EXPECT_EQ(results.size(), 1u);
        // EXPECT does not stop the function, so this guards the indexing below.
        if (results.empty()) return {};
        EXPECT_EQ(results[0].id, id);
        EXPECT_EQ(results[0].tag, 7);
        return results[0];
    }

    TinyHttpServer server_{routes()};
    // Up to 65536 bytes, 1000 milliseconds and 4096 pixels a side. The short time keeps the slow
    // route's case quick.
    PictureDownloader downloader_{DownloadLimits{testMaxBytes, std::chrono::milliseconds(1000), 4096}};
    std::vector<std::string> warnings_;
    int listener_ = 0;
};

TEST_F(PictureDownloaderTest, DecodesAPngIntoRgbaPixels) {
    const DownloadResult r = download(server_.url("/small.png"));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.image.width, 3);
    ASSERT_EQ(r.image.height, 2);
    ASSERT_EQ(r.image.rgba.size(), 3u * 2u * 4u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const std::uint32_t c = test_pictures::colourAt(x, y);
            // Rows are packed without padding, top row first: pixel (1, 1) of this 3 wide picture
            // starts at (1 * 3 + 1) * 4 = 16.
            const std::uint8_t* p = &r.image.rgba[static_cast<std::size_t>((y * 3 + x) * 4)];
            // colourAt packs red into the highest byte and alpha into the lowest.
            EXPECT_EQ(p[0], c >> 24) << x << "," << y;
            EXPECT_EQ(p[1], (c >> 16) & 0xff) << x << "," << y;
            EXPECT_EQ(p[2], (c >> 8) & 0xff) << x << "," << y;
            EXPECT_EQ(p[3], c & 0xff) << x << "," << y;
        }
    EXPECT_TRUE(warnings_.empty());
}

// Loading the library ahead is no download: nothing is delivered for it,
// and downloads then go on as before, asked for twice or not.
TEST_F(PictureDownloaderTest, PreparingAheadDeliversNothingAndDownloadsStillWork) {
    downloader_.prepare();
    downloader_.prepare();
    EXPECT_TRUE(downloader_.waitUntilIdle(waitLimit));
    EXPECT_TRUE(downloader_.poll().empty());
    const DownloadResult r = download(server_.url("/small.png"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.image.width, 3);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(PictureDownloaderTest, AcceptsJpegAnUpperCaseSchemeAndHttpRedirects) {
    for (const char* path : {"/small.jpg", "/to-small.png"}) {
        const DownloadResult r = download(server_.url(path));
        EXPECT_TRUE(r.ok) << path << ": " << r.error;
        EXPECT_FALSE(r.image.empty()) << path;
    }
    // Written out by hand to get the scheme in capitals, which URLs treat the same as lower case.
    const DownloadResult upper =
        download("HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/small.png");
    EXPECT_TRUE(upper.ok) << upper.error;
}

TEST_F(PictureDownloaderTest, RefusesWhatBreaksTheLimits) {
    struct Case {
        const char* path;
        const char* reason; // part of the logged reason
    };
    const Case cases[] = {
        {"/big-declared.png", "larger than"},
        {"/big-streamed.png", "larger than"},
        {"/slow.png", "longer than"},
        {"/garbage.png", "not a PNG or JPEG"},
        {"/huge.png", "too large"},
        {"/to-file.png", "not http or https"},
        {"/missing.png", "404"},
    };
    for (const Case& c : cases) {
        // Warnings pile up across cases, so they are cleared for the count of exactly one below to
        // concern this case alone.
        warnings_.clear();
        const DownloadResult r = download(server_.url(c.path));
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_TRUE(r.image.empty()) << c.path;
        EXPECT_THAT(r.error, HasSubstr(c.reason)) << c.path;
        ASSERT_EQ(warnings_.size(), 1u) << c.path;
        // The warning must contain the path that was asked for, also when a redirect caused the
        // refusal.
        EXPECT_THAT(warnings_[0], HasSubstr(c.path));
    }
}

TEST_F(PictureDownloaderTest, RefusesOtherSchemesWithoutConnecting) {
    const std::string port = std::to_string(server_.port());
    // Besides other schemes, the list has a space inside the address, a leading space and an empty
    // string.
    const std::string refused[] = {
        "ftp://127.0.0.1:" + port + "/small.png",   "file:///etc/passwd",
        "gopher://127.0.0.1:" + port + "/",         "http://127.0.0.1:" + port + "/a b.png",
        " http://127.0.0.1:" + port + "/small.png", "",
    };
    for (const std::string& url : refused) {
        const int id = downloader_.start(url);
        // Refused on the spot: the result is there before any transfer could run.
        const std::vector<DownloadResult> results = downloader_.poll();
        ASSERT_EQ(results.size(), 1u) << url;
        EXPECT_EQ(results[0].id, id);
        EXPECT_FALSE(results[0].ok) << url;
    }
    EXPECT_TRUE(downloader_.waitUntilIdle(waitLimit));
    // The count confirms that the refused addresses pointing at this server never reached it.
    EXPECT_EQ(server_.connections(), 0);
}

TEST_F(PictureDownloaderTest, DeliversSeveralResultsEachOnce) {
    const int a = downloader_.start(server_.url("/small.png"), 1);
    const int b = downloader_.start(server_.url("/garbage.png"), 2);
    const int c = downloader_.start(server_.url("/small.jpg"), 3);
    ASSERT_TRUE(downloader_.waitUntilIdle(waitLimit));
    std::vector<DownloadResult> results = downloader_.poll();
    ASSERT_EQ(results.size(), 3u);
    // Transfers may finish in any order, so results are matched by id and not by position.
    std::map<int, std::pair<int, bool>> byId;
    for (const DownloadResult& r : results)
        byId[r.id] = {r.tag, r.ok};
    EXPECT_EQ(byId[a], std::make_pair(1, true));
    EXPECT_EQ(byId[b], std::make_pair(2, false));
    EXPECT_EQ(byId[c], std::make_pair(3, true));
    // The first poll handed over all three results, so none may appear again.
    EXPECT_TRUE(downloader_.poll().empty());
}

// The server lives outside the inner block, so it is still running while the downloader is
// destroyed with work in hand.
TEST(PictureDownloaderShutdown, StopsWithTransfersPending) {
    TinyHttpServer server{routes()};
    {
        // With 8000 milliseconds allowed, the slow transfers cannot time out during the 200
        // millisecond wait below, so the downloader is still busy when it is destroyed.
        PictureDownloader downloader{DownloadLimits{testMaxBytes, std::chrono::milliseconds(8000), 4096}};
        downloader.start(server.url("/slow.png"));
        downloader.start(server.url("/slow.png"));
        downloader.start(server.url("/small.png"));
        EXPECT_FALSE(downloader.waitUntilIdle(std::chrono::milliseconds(200)));
    } // must abort the slow transfer and drop the others without crashing
    SUCCEED();
}

} // namespace
} // namespace platform
