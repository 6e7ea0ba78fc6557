// Picture downloads in the page, through the browser's fetch: the same
// addresses refused, the same bounds (bytes, time, picture size), results
// handed back between frames by poll. Everything runs on the main thread;
// the browser calls back when a transfer ends.
#include "platform/host/picture_downloader.hpp"

#include <emscripten/fetch.h>

#include <SDL_image.h>

#include <cstring>
#include <map>
#include <set>
#include <span>

#include "platform/base/log.hpp"
#include "platform/host/picture_decoder.hpp"
#include "platform/host/url_rules.hpp"

namespace platform {
namespace {

std::string printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// A transfer's own record, found again from the fetch's user data. The
// downloader it belongs to may be gone by the time the browser calls back.
struct Transfer {
    PictureDownloader* owner = nullptr;
    DownloadResult result;
    std::size_t maxBytes = 0;
    int maxSide = 0;
    bool tooLarge = false;
};

std::map<PictureDownloader*, std::vector<DownloadResult>*>& liveOwners() {
    static std::map<PictureDownloader*, std::vector<DownloadResult>*> owners;
    return owners;
}

std::set<const Transfer*>& underWay() {
    static std::set<const Transfer*> transfers;
    return transfers;
}

void finish(emscripten_fetch_t* fetch, bool transferred) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    DownloadResult& r = t->result;
    if (t->tooLarge) {
        r.error = "larger than " + std::to_string(t->maxBytes) + " bytes";
    } else if (!transferred) {
        r.error = fetch->status ? "server answered " + std::to_string(fetch->status)
                                : std::string("no answer in time, or no connection");
    } else if (fetch->status < 200 || fetch->status >= 300) {
        r.error = "server answered " + std::to_string(fetch->status);
    } else if (fetch->numBytes > t->maxBytes) {
        r.error = "larger than " + std::to_string(t->maxBytes) + " bytes";
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(fetch->data);
        DecodedPicture picture =
            decodePicture(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(fetch->numBytes)),
                          t->maxSide);
        if (picture.ok) {
            r.ok = true;
            r.image = std::move(picture.image);
        } else {
            r.error = std::move(picture.error);
        }
    }
    emscripten_fetch_close(fetch);
    underWay().erase(t);
    auto owner = liveOwners().find(t->owner);
    if (owner != liveOwners().end()) owner->second->push_back(std::move(r));
    delete t;
}

void onSuccess(emscripten_fetch_t* fetch) { finish(fetch, true); }
void onError(emscripten_fetch_t* fetch) { finish(fetch, false); }

// Marks a transfer that says, or shows, that it is too big; its bytes are
// dropped when it ends (within the time bound).
void onProgress(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (fetch->totalBytes > t->maxBytes || fetch->dataOffset + fetch->numBytes > t->maxBytes)
        t->tooLarge = true;
}

} // namespace

PictureDownloader::PictureDownloader(DownloadLimits limits) : limits_(limits) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    liveOwners()[this] = &done_;
}

PictureDownloader::~PictureDownloader() {
    // Transfers under way finish into nothing.
    liveOwners().erase(this);
}

int PictureDownloader::start(const std::string& url, int tag) {
    const int id = nextId_++;
    if (!isDownloadableUrl(url)) {
        done_.push_back({id, tag, url, false, {}, "only http and https addresses are downloaded"});
        return id;
    }
    auto* t = new Transfer{this, {id, tag, url, false, {}, {}}, limits_.maxBytes, limits_.maxSide, false};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(limits_.timeout.count());
    attr.userData = t;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    attr.onprogress = onProgress;
    underWay().insert(t);
    emscripten_fetch(&attr, url.c_str());
    return id;
}

std::vector<DownloadResult> PictureDownloader::poll() {
    std::vector<DownloadResult> out;
    out.swap(done_);
    for (const DownloadResult& r : out)
        if (!r.ok) Log::warning("picture download failed: " + printable(r.url) + ": " + r.error);
    return out;
}

// The page cannot block: the transfers finish between frames. Idle when
// none of this downloader's is under way.
bool PictureDownloader::waitUntilIdle(std::chrono::milliseconds) {
    for (const Transfer* t : underWay())
        if (t->owner == this) return false;
    return true;
}

void PictureDownloader::prepare() {} // the browser fetches

void PictureDownloader::run() {}

DownloadResult PictureDownloader::fetch(const Request& request) {
    return {request.id, request.tag, request.url, false, {}, "fetched by the browser"};
}

} // namespace platform
