// Downloads pictures off the main thread and hands them back between
// frames. Only http and https, bounded in size, time and picture size; a
// refused or failed download is a result with a reason (and a warning), so
// the caller simply keeps the picture it had.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/pixels.hpp"

namespace platform {

struct DownloadLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    std::chrono::milliseconds timeout{10'000}; // the whole transfer, redirects included
    int maxSide = 4096;                        // widest or tallest picture accepted
};

struct DownloadResult {
    int id = 0;  // what start returned
    int tag = 0; // what the caller passed to start
    std::string url;
    bool ok = false;
    PixelImage image;
    std::string error;
};

class PictureDownloader {
  public:
    explicit PictureDownloader(DownloadLimits limits = {});
    // Stops the transfer under way and drops the rest; nothing is delivered.
    ~PictureDownloader();
    PictureDownloader(const PictureDownloader&) = delete;
    PictureDownloader& operator=(const PictureDownloader&) = delete;

    // Queues a download and returns its id. A refused address fails at once:
    // its result is ready for the next poll and nothing is fetched.
    int start(const std::string& url, int tag = 0);

    // Main thread: the downloads finished since the last poll. Failures are
    // logged here, so log listeners hear them on the main thread.
    std::vector<DownloadResult> poll();

    // Blocks until nothing is queued or under way (results may still wait
    // for poll), or until the limit passes; true when idle.
    bool waitUntilIdle(std::chrono::milliseconds limit);

    // Loads the download library now, on the worker, for a run that will
    // download: loading it maps some forty libraries, and while they are
    // mapped every thread that touches new memory waits, the frame's too.
    // Otherwise it loads with the first download.
    void prepare();

  private:
    struct Request {
        int id = 0;
        int tag = 0;
        std::string url;
    };

    void run();
    DownloadResult fetch(const Request& request);

    DownloadLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_; // work queued, preparing, or stopping
    std::condition_variable idle_; // a request finished
    std::deque<Request> queue_;
    std::vector<DownloadResult> done_;
    int nextId_ = 1;
    bool busy_ = false;
    bool prepare_ = false;
    std::atomic<bool> stopping_{false}; // read by the transfer to abort early
    std::thread worker_;                // last, so it starts after everything it uses
};

} // namespace platform
