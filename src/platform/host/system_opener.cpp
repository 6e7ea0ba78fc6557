// The system opener: xdg-open with the address as its one argument.
#include "platform/host/url_opener.hpp"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

#include "platform/base/log.hpp"

extern char** environ;

namespace platform {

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
