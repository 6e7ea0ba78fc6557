/*
 * Hands an accepted address to depart as an action that picks the opener only when it runs. One
 * mutex-guarded slot holds the opener for the whole program, and an empty one falls back to
 * spawnSystemOpener.
 */
#include "platform/host/url_opener.hpp"

#include <memory>
#include <mutex>

#include "platform/base/log.hpp"
#include "platform/host/departure.hpp"
#include "platform/host/url_rules.hpp"

namespace platform {
namespace {

struct OpenerSlot {
    std::mutex mutex;
    UrlOpener opener;
};

OpenerSlot& slot() {
    static OpenerSlot s;
    return s;
}

} // namespace

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warning("refused to open an address that is not http, https or market");
        return false;
    }
    // Leaving the game may be held back; a held address counts as started.
    auto started = std::make_shared<bool>(true);
    depart({"address " + url, [url, started] {
                UrlOpener opener;
                {
                    // Copied out so the lock is released before the call; an opener that itself
                    // calls setUrlOpener would otherwise deadlock.
                    std::lock_guard lock(slot().mutex);
                    opener = slot().opener;
                }
                *started = opener ? opener(url) : spawnSystemOpener(url);
            }});
    return *started;
}

UrlOpener setUrlOpener(UrlOpener opener) {
    std::lock_guard lock(slot().mutex);
    std::swap(slot().opener, opener);
    return opener;
}

} // namespace platform
