// The native self-ad panel against a local picture server: the host's
// description is shown, its pictures downloaded into the panel, one panel
// visible at a time; and what the host or a server may get wrong (no ad,
// addresses that are not pictures or not http, pictures too big or not
// pictures at all, a server that never answers) leaves the old picture.
#include "ad_test_scene.hpp"

#include "ads/native_selfad.hpp"
#include "platform/host/picture_downloader.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "test_pictures.hpp"
#include "tiny_http_server.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace game::testing {
namespace {

using namespace platform;

// Copies byte for byte, zeros included, so a binary picture survives as an HTTP body.
std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The addresses the tests can reach. A path with no entry, such as /missing.png, stands for the
// server that has no such picture.
std::map<std::string, TinyHttpServer::Handler> routes() {
    std::map<std::string, TinyHttpServer::Handler> r;
    r["/main.png"] = TinyHttpServer::serve("image/png", asText(test_pictures::png(12, 6)));
    r["/icon.png"] = TinyHttpServer::serve("image/png", asText(test_pictures::png(5, 5)));
    r["/logo.jpg"] = TinyHttpServer::serve("image/jpeg", asText(test_pictures::jpeg(8, 8)));
    r["/garbage.png"] = TinyHttpServer::serve("image/png", "this is not a picture at all");
    // Only a header claiming 9000 by 9000, so the reply itself is small and must be turned down
    // for its claimed size, not its bytes.
    r["/huge.png"] = TinyHttpServer::serve("image/png", asText(test_pictures::pngHeaderOnly(9000, 9000)));
    // 40 * 1024 is 40960 bytes, past the 32768 the fixture's downloader accepts.
    r["/big.png"] = TinyHttpServer::serve("image/png", std::string(40 * 1024, 'x'));
    // Answers the head and then nothing more.
    r["/silent.png"] = [](int fd, const std::atomic<bool>& stopping) {
        // Promises 5000 bytes and sends none. That is below the byte limit, so only the time limit
        // can end this download.
        TinyHttpServer::sendAll(fd, TinyHttpServer::head(200, "Content-Length: 5000\r\n"));
        // Holds the connection open; closing it here would end the download with a short body
        // instead of a timeout.
        TinyHttpServer::waitForHangUp(fd, stopping, 8000);
    };
    return r;
}

// Plain pointers into objects the engine owns. They dangle once the root is destroyed, so a test
// must not read them after that.
struct Panel {
    SceneObject* root = nullptr;
    Native_Selfad* ad = nullptr;
    Image* bg = nullptr;
    Image* logo = nullptr;
    Text* text = nullptr;
};

class SelfAd : public ::testing::Test {
protected:
    // A proxy set in the environment could take the requests meant for the server on 127.0.0.1.
    // Cleared once, before the first fixture builds its downloader.
    static void SetUpTestSuite() {
        for (const char* name :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }

    // The level is what the scripted host reports for ads; the ads-off fixture below passes 0. The
    // downloader becomes a service before the first frame runs.
    explicit SelfAd(std::optional<int> level = 3) : scene(SceneOptions{.hostLevel = level}) {
        scene.engine.setService<PictureDownloader>(downloader);
        scene.frames(1);
    }

    // A panel as the scenes hold it: the main picture's object is the ad.
    Panel addPanel(const std::string& name, bool active = true) {
        auto o = std::make_unique<SceneObject>(name);
        // Kept inactive while it is put together: the ad component asks the host when it is
        // enabled, and by then bg, logo and adtext must be set.
        o->setActive(false);
        Panel p;
        p.root = scene.engine.addRoot(std::move(o));
        p.bg = &p.root->createChild("bg")->add<Image>();
        p.logo = &p.root->createChild("logo")->add<Image>();
        p.text = &p.root->createChild("text")->add<Text>();
        // Both images start with the same sprite object, so comparing pointers later shows whether
        // either was replaced.
        p.bg->sprite = oldPicture;
        p.logo->sprite = oldPicture;
        p.ad = &p.root->add<Native_Selfad>();
        p.ad->bg = p.bg;
        p.ad->logo = p.logo;
        p.ad->adtext = p.text;
        // Enabling sends the request at once, without waiting for a frame.
        if (active) p.root->setActive(true);
        return p;
    }

    // Plays the host's reply: key,value pairs parted by semicolons, such as
    // "clickBnText,Play;img,". Sending only queues it; the frame after it delivers it to the
    // panel.
    void answer(const std::string& description) {
        scene.host->send("onRetrurnBtnStr", description);
        scene.frames(1);
    }

    // Hands the finished downloads to the panels, as the program does each frame.
    void deliverDownloads() {
        // Waits for real network work, so that a poll too early does not miss a result. A failed
        // ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(downloader->waitUntilIdle(std::chrono::seconds(30)));
        for (const DownloadResult& r : downloader->poll())
            EXPECT_TRUE(Native_Selfad::takeDownload(scene.engine, r)) << r.url;
    }

    std::string url(std::string_view path) const { return server.url(path); }

    // Members are destroyed in reverse order, so the server declared first outlives the scene and
    // the downloader that may still be talking to it.
    TinyHttpServer server{routes()};
    // Small limits keep the bad cases quick: 32768 bytes and 400 ms, both exceeded on purpose by
    // routes above.
    std::shared_ptr<PictureDownloader> downloader =
        std::make_shared<PictureDownloader>(DownloadLimits{32 * 1024, std::chrono::milliseconds(400), 2048});
    AdScene scene;
    // 3 by 3 is a size no route serves, so it cannot be mistaken for a download.
    std::shared_ptr<Sprite> oldPicture = Sprite::whole(Texture::create(3, 3));
};

// An image without a sprite gives a zero size, so a comparison fails instead of crashing the test.
Vec2 pixels(const Image* image) {
    return image->sprite ? image->sprite->pixelSize() : Vec2{};
}

TEST_F(SelfAd, ShowsTheTextDownloadsThePicturesAndHidesEveryOtherVisibleSelfAd) {
    Panel first = addPanel("SelfAdA");
    // An img key with no address still counts as an ad: the panel shows with its text alone.
    answer("clickBnText,Play;img,");
    ASSERT_TRUE(first.bg->object().activeSelf());

    Panel second = addPanel("SelfAdB");
    EXPECT_FALSE(second.bg->object().activeSelf()) << "hidden until its ad arrives";
    // One request from each panel, the second made inside addPanel.
    EXPECT_EQ(scene.calls("showNativeImage_self"), 2u);
    answer("clickBnText,Go!;logo," + url("/logo.jpg") + ";img," + url("/main.png"));
    deliverDownloads();

    EXPECT_TRUE(second.bg->object().activeSelf());
    EXPECT_FALSE(first.bg->object().activeSelf()) << "one self-ad at a time";
    EXPECT_EQ(second.text->text, "Go!");
    EXPECT_EQ(pixels(second.bg), (Vec2{12, 6}));
    EXPECT_EQ(pixels(second.logo), (Vec2{8, 8}));
    EXPECT_EQ(second.bg->sprite->pivot(), (Vec2{0.5f, 0.5f}));
    // This log line has a full-width colon after img, while the icon line in the next test has an
    // ASCII one; the match needs the exact character.
    EXPECT_TRUE(scene.hasLine("img：" + url("/main.png")));
    // The list keeps the first panel although it is now hidden.
    EXPECT_EQ(Native_Selfad::allAd.size(), 2u);
}

TEST_F(SelfAd, TheIconStandsInForAnUnusableMainPictureAndWithNeitherOnlyTextAndLogoChange) {
    Panel p = addPanel("SelfAd");
    // The .gif address is turned down by its ending, so the icon takes the main picture's place
    // and bg becomes 5 by 5.
    answer("clickBnText,Try;img," + url("/main.gif") + ";icon," + url("/icon.png"));
    deliverDownloads();
    EXPECT_EQ(pixels(p.bg), (Vec2{5, 5}));
    EXPECT_TRUE(scene.hasLine("icon:" + url("/icon.png")));

    // Neither img nor icon is usable now: one is empty and the other is ftp. The logo is judged on
    // its own and still changes.
    answer("clickBnText,Again;logo," + url("/logo.jpg") + ";img,;icon,ftp://127.0.0.1/icon.png");
    deliverDownloads();
    EXPECT_EQ(p.text->text, "Again");
    EXPECT_EQ(pixels(p.logo), (Vec2{8, 8}));
    EXPECT_EQ(pixels(p.bg), (Vec2{5, 5})) << "the main picture keeps what it had";
}

TEST_F(SelfAd, AnEmptyAnswerLeavesThePanelHiddenAndATapHidesTheAd) {
    Panel p = addPanel("SelfAd");
    answer("");
    EXPECT_FALSE(p.bg->object().activeSelf());
    answer("clickBnText,Play");
    ASSERT_TRUE(p.bg->object().activeSelf());
    // The tap both tells the host and hides the panel, with no frame needed in between.
    p.ad->onAdClick();
    EXPECT_EQ(scene.calls("nativeImageBtnClicked_self"), 1u);
    EXPECT_FALSE(p.bg->object().activeSelf());
}

TEST_F(SelfAd, BadPicturesAndSilentServersKeepTheOldPictureAndPlayGoesOn) {
    const std::string bad[] = {
        url("/garbage.png"),              // not a picture
        url("/huge.png"),                 // claims too many pixels
        url("/big.png"),                  // too many bytes
        url("/silent.png"),               // times out
        url("/missing.png"),              // 404
        "http://127.0.0.1:1/refused.png", // nobody listens
        "file:///etc/hosts.png",          // not http
        "javascript:alert(1).png",        // not http
        url("/main.png") + "?size=big",   // does not end in .png
        url("/main.PNG"),                 // nor this
    };
    // One panel serves all the addresses, so a picture wrongly accepted in one round would also
    // fail the rounds after it.
    Panel p = addPanel("SelfAd");
    for (const std::string& address : bad) {
        SCOPED_TRACE(address);
        // The same address goes to both pictures, so the logo's path and the main picture's path
        // are each tried.
        answer("clickBnText,Play;logo," + address + ";img," + address);
        deliverDownloads();
        // Compares the sprite objects, not their sizes. The panel itself still shows, because its
        // text arrived.
        EXPECT_EQ(p.bg->sprite, oldPicture);
        EXPECT_EQ(p.logo->sprite, oldPicture);
        EXPECT_TRUE(p.bg->object().activeSelf());
    }
    scene.frames(2); // still running
}

TEST_F(SelfAd, APanelGoneBeforeItsPictureArrivesIsLeftAlone) {
    Panel p = addPanel("SelfAd");
    answer("clickBnText,Play;img," + url("/main.png"));
    // Destroyed while the download is under way; the result then names a panel that is no longer
    // there, and takeDownload must still return true for it.
    scene.engine.destroy(p.root);
    scene.frames(1);
    deliverDownloads(); // taken, and dropped
    Panel next = addPanel("SelfAdNext");
    answer("clickBnText,Play");
    EXPECT_TRUE(next.bg->object().activeSelf());
    EXPECT_EQ(Native_Selfad::allAd.size(), 1u) << "the gone panel's entry went";
}

TEST_F(SelfAd, ADelayedPanelAsksAMomentLater) {
    // Built by hand because isDelay has to be set before the object is activated. No answer is
    // sent, so the picture and text fields stay unset.
    auto o = std::make_unique<SceneObject>("SelfAd");
    o->setActive(false);
    SceneObject* root = scene.engine.addRoot(std::move(o));
    auto& ad = root->add<Native_Selfad>();
    ad.isDelay = true;
    root->setActive(true);
    // No frame has run since activation, so a request here would mean the delay was ignored.
    EXPECT_EQ(scene.calls("showNativeImage_self"), 0u);
    scene.frames(1);
    EXPECT_EQ(scene.calls("showNativeImage_self"), 1u);
}

class SelfAdWithAdsOff : public SelfAd {
protected:
    // Level 0 turns the ads off; the rest of the fixture is unchanged.
    SelfAdWithAdsOff() : SelfAd(0) {}
};

TEST_F(SelfAdWithAdsOff, AnEnabledPanelStaysHidden) {
    Panel p = addPanel("SelfAd");
    scene.frames(2);
    EXPECT_FALSE(p.bg->object().activeSelf());
    // The panel does not merely stay hidden: it never asks the host.
    EXPECT_EQ(scene.calls("showNativeImage_self"), 0u);
}

} // namespace
} // namespace game::testing
