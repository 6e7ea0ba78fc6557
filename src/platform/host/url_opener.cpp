#include "platform/host/url_opener.hpp"

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

#include "platform/base/log.hpp"
#include "platform/host/departure.hpp"
#include "platform/host/url_rules.hpp"

extern char** environ;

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

bool spawnSystemOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::warning(std::string("could not start xdg-open: ") + std::strerror(err));
        return false;
    }
    // Reaped off the main thread so the game never waits for the browser.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the opener still runs, it is reaped at exit.
    }
    return true;
}

} // namespace platform
