/*
 * A single thread polls the listening socket, accepts one connection, answers one request and
 * closes it before taking the next. The constructor has the port before it starts that thread, so
 * url() works as soon as the object exists. Both polling loops watch stopping_, which the
 * destructor sets before it waits for the thread.
 */
#include "app/local_picture_server.hpp"

#include <arpa/inet.h>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::app {
namespace {

// Checked before each read of up to 1024 bytes, so a request can end up at most 1023 bytes over
// this.
constexpr std::size_t maxRequest = 8 * 1024;
// A picture is read into memory whole before it is sent; a larger one is answered with 404.
constexpr std::uintmax_t maxPicture = 4 * 1024 * 1024;
constexpr int waitMs = 20;
constexpr int requestWaits = 100; // two seconds for a request head

void sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send may accept just part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the client into an error return, where SIGPIPE would end the program.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

void sendStatus(int fd, int status, std::string_view type, std::string_view body) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                       "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    if (!type.empty()) head += "Content-Type: " + std::string(type) + "\r\n";
    sendAll(fd, head + "\r\n");
    sendAll(fd, body);
}

// Only plain names below the folder: letters, digits, "_", "-", "/" and
// one ".png" at the end; nothing that climbs out.
bool servable(std::string_view path) {
    if (!path.starts_with('/') || !path.ends_with(".png") || path.find("..") != std::string_view::npos ||
        path.find("//") != std::string_view::npos)
        return false;
    // Leaves out the leading slash and the ending: "/a/b.png" has 8 characters, so the 3 from
    // index 1, "a/b", are checked. The tests above guarantee at least 5 characters, so the
    // subtraction cannot wrap.
    for (char c : path.substr(1, path.size() - 5))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '/'))
            return false;
    return true;
}

} // namespace

LocalPictureServer::LocalPictureServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("the picture server has no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0; // any free port
    socklen_t len = sizeof addr;
    // getsockname reads back the port the system picked for port 0. On failure the socket is
    // closed by hand, since the destructor does not run when a constructor throws.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 8) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("the picture server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

LocalPictureServer::~LocalPictureServer() {
    // The order matters: closing the socket before the join would leave the thread polling a
    // descriptor number the system may already have given to something else.
    stopping_ = true;
    thread_.join();
    ::close(listenFd_);
}

std::string LocalPictureServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalPictureServer::run() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        answer(fd);
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

void LocalPictureServer::answer(int fd) const {
    std::string request;
    char buffer[1024];
    // Rounds that bring data count as well, so a client sending a byte at a time uses up the same
    // 100 rounds.
    for (int i = 0; i < requestWaits && !stopping_ && request.find("\r\n\r\n") == std::string::npos &&
                    request.size() < maxRequest;
         ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::string path;
    if (request.starts_with("GET ")) {
        // "GET /selfad/logo.png HTTP/1.1" gives "/selfad/logo.png"; other methods leave the path
        // empty, which ends in a 404.
        const std::size_t end = request.find(' ', 4);
        if (end != std::string::npos) path = request.substr(4, end - 4);
    }
    std::error_code ec;
    // The slash has to go, because joining an absolute path would replace the folder instead of
    // extending it.
    const std::filesystem::path file = folder_ / std::filesystem::path(path.empty() ? "" : path.substr(1));
    // The name is tested first, so a refused one does not reach the disk. If the size cannot be
    // read, file_size returns the largest possible value and the request gets a 404 too.
    if (!servable(path) || !std::filesystem::is_regular_file(file, ec) ||
        std::filesystem::file_size(file, ec) > maxPicture) {
        sendStatus(fd, 404, {}, {});
        return;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sendStatus(fd, 200, "image/png", body);
}

std::string simulatedSelfAdDescription(const LocalPictureServer& server, bool domestic) {
    return std::string("clickBnText,") + (domestic ? "立即试玩" : "Play now") + ";logo," +
           server.url("/selfad/logo.png") + ";img," + server.url("/selfad/poster.png") + ";icon,";
}

} // namespace platform::app
