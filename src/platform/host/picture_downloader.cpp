/*
 * Runs picture downloads one at a time on a single worker thread. A request goes from start into a
 * queue, run takes it out, fetch transfers it with curl and decodes it, and the result waits in a
 * second list until poll collects it. One mutex guards both lists and the flags, but is released
 * during a transfer so that callers are not held up by the network. The stopping flag is atomic as
 * well, because curl's progress callback reads it without the mutex.
 */
#include "platform/host/picture_downloader.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/base/log.hpp"
#include "platform/host/curl_library.hpp"
#include "platform/host/picture_decoder.hpp"
#include "platform/host/url_rules.hpp"

namespace platform {
namespace {

// Carries the function table because curl is called through it. unique_ptr skips the deleter for a
// null handle, so a null table is not dereferenced here.
struct EasyFree {
    const CurlLibrary* api;
    void operator()(CURL* c) const { api->easy_cleanup(c); }
};

// State that one transfer shares with its curl callbacks. The body never grows past maxBytes,
// which the subtraction in onBody relies on.
struct Transfer {
    std::vector<std::uint8_t> body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Compares with the room left, so no sum can overflow. With maxBytes 100 and 90 bytes held, a
    // block of 10 fits and one of 11 stops the transfer.
    if (n > t->maxBytes - t->body.size()) {
        t->tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    t->body.insert(t->body.end(), data, data + n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* t = static_cast<const Transfer*>(user);
    // A nonzero answer makes curl abort, which lets the destructor end a transfer early.
    return t->stopping->load() ? 1 : 0;
}

std::string printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

} // namespace

PictureDownloader::PictureDownloader(DownloadLimits limits) : limits_(limits) {
    // Loads the decoders here, on the main thread, rather than lazily on the worker.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    worker_ = std::thread([this] { run(); });
}

PictureDownloader::~PictureDownloader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker cannot test its wait condition, miss this change and
        // then sleep through the notification. The join waits for a running fetch to return.
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

int PictureDownloader::start(const std::string& url, int tag) {
    std::lock_guard lock(mutex_);
    // Refused addresses use up an id too, so each result can be matched to its start call.
    const int id = nextId_++;
    if (!isDownloadableUrl(url)) {
        done_.push_back({id, tag, url, false, {}, "only http and https addresses are downloaded"});
        return id;
    }
    queue_.push_back({id, tag, url});
    wake_.notify_one();
    return id;
}

std::vector<DownloadResult> PictureDownloader::poll() {
    std::vector<DownloadResult> out;
    {
        std::lock_guard lock(mutex_);
        // Only the swap needs the mutex; logging after its release lets a log listener call back
        // into this object.
        out.swap(done_);
    }
    for (const DownloadResult& r : out)
        if (!r.ok) Log::warning("picture download failed: " + printable(r.url) + ": " + r.error);
    return out;
}

bool PictureDownloader::waitUntilIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Both tests are needed, since a request leaves the queue before its fetch begins. A pending
    // prepare does not count as work.
    return idle_.wait_for(lock, limit, [this] { return queue_.empty() && !busy_; });
}

void PictureDownloader::prepare() {
    std::lock_guard lock(mutex_);
    prepare_ = true;
    wake_.notify_one();
}

void PictureDownloader::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // The condition is tested before sleeping, so work queued before the worker got here is
        // not missed.
        wake_.wait(lock, [this] { return stopping_ || prepare_ || !queue_.empty(); });
        if (stopping_) return;
        if (prepare_) {
            // Cleared before unlocking, so a prepare call made during the load is seen on the next
            // pass. The loop then starts over because the queue or the stop flag may have changed
            // meanwhile.
            prepare_ = false;
            lock.unlock();
            CurlLibrary::get();
            lock.lock();
            continue;
        }
        Request request = std::move(queue_.front());
        queue_.pop_front();
        // Set in the same locked stretch as the pop, so waitUntilIdle cannot see an empty queue
        // and an idle worker in between.
        busy_ = true;
        lock.unlock();
        DownloadResult result = fetch(request);
        lock.lock();
        busy_ = false;
        if (!stopping_) done_.push_back(std::move(result));
        idle_.notify_all();
    }
}

DownloadResult PictureDownloader::fetch(const Request& request) {
    DownloadResult result{request.id, request.tag, request.url, false, {}, {}};
    const CurlLibrary* api = CurlLibrary::get();
    std::unique_ptr<CURL, EasyFree> curl(api ? api->easy_init() : nullptr, EasyFree{api});
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.maxBytes = limits_.maxBytes;
    transfer.stopping = &stopping_;
    char curlError[CURL_ERROR_SIZE] = {};
    // Zero would mean no limit at all to curl.
    const long timeoutMs = std::max(1L, static_cast<long>(limits_.timeout.count()));
    const auto maxBytes = static_cast<curl_off_t>(limits_.maxBytes);

    CURL* c = curl.get();
    api->easy_setopt(c, CURLOPT_URL, request.url.c_str());
    // Checked again by curl, redirects included: a redirect to file:// or
    // any other scheme fails instead of being followed.
    api->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    api->easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    api->easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    api->easy_setopt(c, CURLOPT_NOSIGNAL, 1L); // no alarm signals in a threaded program
    api->easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    api->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, maxBytes); // refuses early on Content-Length
    api->easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    // Curl keeps these addresses of locals, which is fine because the transfer runs wholly inside
    // easy_perform below.
    api->easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    api->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    api->easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Curl leaves progress callbacks off by default; without this, onProgress would not run.
    api->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);

    const CURLcode code = api->easy_perform(c);
    if (code != CURLE_OK) {
        // When onBody refuses data curl reports a plain write error, so the flag is what tells an
        // oversized body apart.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            result.error = "larger than " + std::to_string(limits_.maxBytes) + " bytes";
        else if (code == CURLE_OPERATION_TIMEDOUT)
            result.error = "took longer than " + std::to_string(limits_.timeout.count()) + " ms";
        else if (code == CURLE_UNSUPPORTED_PROTOCOL)
            result.error = "redirected to an address that is not http or https";
        else
            result.error = curlError[0] ? curlError : api->easy_strerror(code);
        return result;
    }
    long status = 0;
    api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // FAILONERROR covers statuses from 400 up; this also turns away other answers without a
    // picture, such as 304.
    if (status < 200 || status >= 300) {
        result.error = "server answered " + std::to_string(status);
        return result;
    }

    DecodedPicture picture = decodePicture(transfer.body, limits_.maxSide);
    if (!picture.ok) {
        result.error = std::move(picture.error);
        return result;
    }
    result.ok = true;
    result.image = std::move(picture.image);
    return result;
}

} // namespace platform
