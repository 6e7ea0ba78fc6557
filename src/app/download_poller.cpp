/*
 * Offers each finished download to the handlers in the order they were added, until one takes it.
 */
#include "app/download_poller.hpp"

#include "platform/base/log.hpp"

namespace platform::app {

void DownloadPoller::deliver(Engine& engine) {
    // From 1, the first deliver only counts down to 0; the second calls prepare and leaves -1, so
    // it runs once.
    if (framesBeforePrepare_ >= 0 && framesBeforePrepare_-- == 0) downloader_.prepare();
    for (const DownloadResult& r : downloader_.poll()) {
        bool taken = false;
        for (auto& h : handlers_)
            if (h(engine, r)) {
                taken = true;
                break;
            }
        if (!taken) Log::warning("picture download of " + r.url + " finished with nobody to take it");
    }
}

} // namespace platform::app
