/*
 * Fills in-game panels with ads described by text from the host. An enabled panel lists itself in
 * allAd, hides its background and asks through the ad manager; the answer reaches showAnswer,
 * which sets the text and starts the downloads. Each finished picture comes back through
 * takeDownload, which finds its image by the download's id in the pending map.
 */
#include "ads/native_selfad.hpp"

#include "ads/ad_manager.hpp"
#include "ads/self_ad_description.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/host/picture_downloader.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"

#include <algorithm>
#include <map>

namespace game {

using platform::Log;
using platform::Ref;
using platform::SceneObject;

namespace {

// Marks the downloader's results that belong to the self-ads.
constexpr int selfAdTag = 0x5e1f;

// Downloads under way, by the downloader's id, and the image each goes to.
std::map<int, Ref<platform::Image>>& pendingPictures() {
    static std::map<int, Ref<platform::Image>> pending;
    return pending;
}

void showObjectOf(const Ref<platform::Image>& image, bool on) {
    if (image) image->object().setActive(on);
}

} // namespace

void Native_Selfad::onEnable() {
    Log::line("Native_Selfad onEnable " + object().name());
    // Entries of panels gone with their scene would only be skipped later.
    std::erase_if(allAd, [](const Entry& e) { return !e.first || !e.second; });
    // Compared by object, so a panel that is switched off and on again is not listed twice.
    const bool known =
        std::any_of(allAd.begin(), allAd.end(), [&](const Entry& e) { return e.first.get() == &object(); });
    if (!known) allAd.emplace_back(&object(), this);
    // Stays hidden until showAnswer receives a description that is not empty.
    showObjectOf(bg, false);
    if (isDelay)
        invoke("iv", 0.01f);
    else
        iv();
}

// Asks for a new ad without hiding the background first, so the present one stays up until an
// answer replaces it.
void Native_Selfad::flushAd() {
    iv();
}

void Native_Selfad::iv() {
    ADManager* ads = ADManager::instance.get();
    if (!ads) return;
    // The panel may be gone before the host answers. The manager keeps one receiver at a time, so
    // if two panels ask in turn, an answer goes to the later one.
    Ref<Native_Selfad> self(this);
    ads->showNativeImage([self](const std::optional<std::string>& description) {
        if (self) self->showAnswer(description);
    });
}

void Native_Selfad::onAdClick() {
    if (ADManager* ads = ADManager::instance.get()) ads->nativeImageBtnClicked();
    showObjectOf(bg, false);
}

void Native_Selfad::showAnswer(const std::optional<std::string>& description) {
    // No description comes when ads are off. The panel then stays as it is: hidden after an
    // enabling, unchanged after flushAd.
    if (!description || description->empty()) return;
    showObjectOf(bg, true);
    const SelfAdDescription ad = SelfAdDescription::parse(*description);
    // Leaves one self-ad visible at a time by hiding the background of every other listed panel; a
    // panel that is gone or has no background is passed over.
    for (const Entry& e : allAd) {
        Native_Selfad* other = e.second.get();
        if (!other || other == this || !other->bg) continue;
        SceneObject& shown = other->bg->object();
        if (shown.activeSelf()) shown.setActive(false);
    }
    if (adtext) adtext->text = std::string(ad.value("clickBnText"));
    if (const std::string_view url = ad.value("logo"); isUsablePictureAddress(url)) {
        Log::line("logo:" + std::string(url));
        loadImg(logo, std::string(url));
    }
    // The large picture is preferred and the icon stands in for it, both going to bg. If neither
    // address is usable, bg keeps the picture it has.
    if (const std::string_view url = ad.value("img"); isUsablePictureAddress(url)) {
        Log::line("img：" + std::string(url));
        loadImg(bg, std::string(url));
    } else if (const std::string_view icon = ad.value("icon"); isUsablePictureAddress(icon)) {
        Log::line("icon:" + std::string(icon));
        loadImg(bg, std::string(icon));
    }
}

void Native_Selfad::loadImg(Ref<platform::Image> image, const std::string& url) {
    if (!image) return;
    auto* downloader = engine().service<platform::PictureDownloader>();
    if (!downloader) {
        Log::warning("no picture downloads here; the self-ad keeps its picture");
        return;
    }
    // The id is known only when start returns, so a result has to arrive after that for
    // takeDownload to find its image.
    pendingPictures()[downloader->start(url, selfAdTag)] = std::move(image);
}

// Returns true when the result was one of the self-ads' and has been dealt with, even if the
// download failed or its image is gone. False means another tag or an id that is not pending, and
// nothing was changed.
bool Native_Selfad::takeDownload(platform::Engine&, const platform::DownloadResult& result) {
    if (result.tag != selfAdTag) return false;
    auto& pending = pendingPictures();
    auto it = pending.find(result.id);
    if (it == pending.end()) return false;
    // Taken out of the map before the result is judged, so a failed download leaves no entry
    // behind.
    Ref<platform::Image> image = std::move(it->second);
    pending.erase(it);
    // The downloader has logged why it failed; the image keeps what it had.
    if (!result.ok || !image) return true;
    const int w = result.image.width, h = result.image.height;
    auto sprite = platform::Sprite::whole(platform::Texture::fromPixels(result.image));
    Log::line("loadImg " + result.url + " " + std::to_string(w) + "x" + std::to_string(h));
    image->sprite = std::move(sprite);
    image->setEnabled(true); // an image waiting for its first picture draws nothing
    return true;
}

// iv has to be listed because onEnable invokes it by this name when isDelay is set.
void Native_Selfad::describe(platform::ClassBuilder<Native_Selfad>& c) {
    c.field("adtext", &Native_Selfad::adtext)
        .field("logo", &Native_Selfad::logo)
        .field("bg", &Native_Selfad::bg)
        .field("isDelay", &Native_Selfad::isDelay)
        .op("flushAd", &Native_Selfad::flushAd)
        .op("onAdClick", &Native_Selfad::onAdClick)
        .op("iv", &Native_Selfad::iv);
}

} // namespace game
