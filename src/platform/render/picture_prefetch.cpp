#include "platform/render/picture_prefetch.hpp"

#include "platform/render/picture_library.hpp"

#include <SDL_image.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::picture_prefetch {
namespace {

struct Pending {
    std::mutex lock;
    std::map<std::string, std::future<PixelImage>> decoding;
};

Pending& pending() {
    static Pending p;
    return p;
}

std::string keyOf(const std::filesystem::path& file) {
    return file.lexically_normal().string();
}

// Two threads that stay, for pictures decoded one by one while the game
// plays: a thread made for each would map its stack while the frame's own
// threads are busy with memory, and that can hold the frame up.
class Workers {
public:
    static constexpr int kThreads = 2;

    std::future<PixelImage> submit(std::filesystem::path file) {
        std::packaged_task<PixelImage()> task([file = std::move(file)] { return readPictureFile(file); });
        auto result = task.get_future();
        {
            std::lock_guard guard(lock_);
            tasks_.push_back(std::move(task));
            while (threads_.size() < kThreads)
                threads_.emplace_back([this] { run(); });
        }
        ready_.notify_one();
        return result;
    }

    ~Workers() {
        {
            std::lock_guard guard(lock_);
            stop_ = true;
            tasks_.clear(); // their futures report a broken promise; nobody waits on them at exit
        }
        ready_.notify_all();
        for (auto& t : threads_)
            t.join();
    }

private:
    void run() {
        for (;;) {
            std::packaged_task<PixelImage()> task;
            {
                std::unique_lock guard(lock_);
                ready_.wait(guard, [this] { return stop_ || !tasks_.empty(); });
                if (stop_) return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::packaged_task<PixelImage()>> tasks_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

Workers& workers() {
    static Workers w;
    return w;
}

} // namespace

void startOne(const std::filesystem::path& file) {
    IMG_Init(IMG_INIT_PNG);
    Pending& p = pending();
    std::lock_guard guard(p.lock);
    std::string key = keyOf(file);
    if (p.decoding.count(key)) return;
    p.decoding.emplace(key, workers().submit(file));
}

void start(const std::vector<std::filesystem::path>& files) {
    if (files.empty()) return;
    // Once here, so the decoding threads only read the library's state.
    IMG_Init(IMG_INIT_PNG);
    Pending& p = pending();
    std::lock_guard guard(p.lock);
    for (const auto& file : files) {
        std::string key = keyOf(file);
        if (p.decoding.count(key)) continue;
        p.decoding.emplace(key, std::async(std::launch::async, [file] { return readPictureFile(file); }));
    }
}

std::optional<PixelImage> take(const std::filesystem::path& file) {
    std::future<PixelImage> f;
    {
        Pending& p = pending();
        std::lock_guard guard(p.lock);
        auto it = p.decoding.find(keyOf(file));
        if (it == p.decoding.end()) return std::nullopt;
        f = std::move(it->second);
        p.decoding.erase(it);
    }
    return f.get();
}

bool started(const std::filesystem::path& file) {
    Pending& p = pending();
    std::lock_guard guard(p.lock);
    return p.decoding.count(keyOf(file)) > 0;
}

bool threaded() {
    return true;
}

bool decoding(const std::filesystem::path& file) {
    Pending& p = pending();
    std::lock_guard guard(p.lock);
    auto it = p.decoding.find(keyOf(file));
    return it != p.decoding.end() &&
           it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void discard(const std::filesystem::path& file) {
    try {
        take(file);
    } catch (const std::exception&) {
        // Nobody wanted these pixels; a file that failed to decode fails again when needed.
    }
}

} // namespace platform::picture_prefetch
