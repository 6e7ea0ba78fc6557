/*
 * Serves canned answers over loopback from real sockets. The constructor listens and starts one
 * accepting thread, which gives each connection its own worker; the worker reads the request head,
 * looks the path up and lets the route write the answer. Threads share the routes, which don't
 * change after construction, and atomic counters and flags. Loops that wait poll in steps of 20
 * ms, so a stop is noticed soon.
 */
#include "tiny_http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

TinyHttpServer::TinyHttpServer(std::map<std::string, Handler> routes) : routes_(std::move(routes)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0; // any free port
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("bind");
    // The system picked the port, so it has to be asked which one before url() can work.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, as the loop uses the listening socket and the routes at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TinyHttpServer::~TinyHttpServer() {
    // The flag must be set before the join, or the loop would never end. The socket is closed only
    // after the loop has stopped polling it.
    stopping_ = true;
    acceptor_.join();
    ::close(listenFd_);
}

std::string TinyHttpServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void TinyHttpServer::acceptLoop() {
    std::vector<std::thread> workers;
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        ++connections_;
        workers.emplace_back([this, fd] { handle(fd); });
    }
    // Handlers use the routes and the stop flag, so all must finish before the destructor goes on.
    for (std::thread& w : workers)
        w.join();
}

void TinyHttpServer::handle(int fd) {
    std::string request;
    char buffer[2048];
    // At most 100 waits of 20 ms for the request head.
    for (int i = 0; i < 100 && request.find("\r\n\r\n") == std::string::npos && request.size() < 16384; ++i) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    std::string path;
    // For "GET /a HTTP/1.1" the second space is at 6, so the path is the 2 characters "/a". A
    // query string stays part of the path, and other methods leave it empty.
    if (request.starts_with("GET ")) path = request.substr(4, request.find(' ', 4) - 4);
    auto it = routes_.find(path);
    if (it != routes_.end())
        it->second(fd, stopping_);
    else
        sendAll(fd, head(404, "Content-Length: 0\r\n"));
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

void TinyHttpServer::sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a signal that would end the process.
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return; // the client hung up
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Each extra header must bring its own line end, since only the closing blank line is added here.
std::string TinyHttpServer::head(int status, std::string_view extraHeaders) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n" + std::string(extraHeaders) +
           "\r\n";
}

TinyHttpServer::Handler TinyHttpServer::serve(std::string contentType, std::string body) {
    // Captures copies, so the handler outlives the arguments.
    return [contentType, body](int fd, const std::atomic<bool>&) {
        sendAll(fd, head(200, "Content-Type: " + contentType +
                                  "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n"));
        sendAll(fd, body);
    };
}

void TinyHttpServer::waitForHangUp(int fd, const std::atomic<bool>& stopping, int limitMs) {
    char buffer[256];
    for (int waited = 0; waited < limitMs && !stopping; waited += 20) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        // Bytes that still arrive are thrown away; only an end or an error counts as hanging up.
        if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
    }
}
