// The simulated host's ad server: serves the PNG pictures of a folder on
// 127.0.0.1 at a free port, so the window's self-ads download their
// pictures the way a phone's would, without leaving the machine. One
// connection at a time; every wait is bounded; it stops when destroyed.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

namespace platform::app {

class LocalPictureServer {
public:
    // Throws std::runtime_error when no local port can be had.
    explicit LocalPictureServer(std::filesystem::path folder);
    ~LocalPictureServer();
    LocalPictureServer(const LocalPictureServer&) = delete;
    LocalPictureServer& operator=(const LocalPictureServer&) = delete;

    // "http://127.0.0.1:<port>" followed by the path ("/selfad/poster.png").
    std::string url(std::string_view path) const;

private:
    void run();
    void answer(int fd) const;

    std::filesystem::path folder_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// What the simulated host answers for a native self-ad: the picture
// addresses on the server, the call to action in the build's language.
std::string simulatedSelfAdDescription(const LocalPictureServer& server, bool domestic);

} // namespace platform::app
