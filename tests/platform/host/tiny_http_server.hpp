// A small HTTP server on 127.0.0.1 for the download tests: one thread
// accepting, one per connection, each route a function that writes the
// whole answer. Every wait is bounded, and it stops when destroyed.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>

class TinyHttpServer {
  public:
    // Writes the answer to the connection; may watch `stopping` while it dawdles.
    using Handler = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    explicit TinyHttpServer(std::map<std::string, Handler> routes);
    ~TinyHttpServer();
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    std::string url(std::string_view path) const;
    int port() const { return port_; }
    int connections() const { return connections_; }

    static void sendAll(int fd, std::string_view data);
    static std::string head(int status, std::string_view extraHeaders);
    static Handler serve(std::string contentType, std::string body);

    // Waits until the client hangs up, the server stops, or `limitMs` passes.
    static void waitForHangUp(int fd, const std::atomic<bool>& stopping, int limitMs);

  private:
    void acceptLoop();
    void handle(int fd);

    std::map<std::string, Handler> routes_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
};
