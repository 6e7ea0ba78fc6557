/*
 * Passes jobs through one locked queue to worker threads that start with the first job and are
 * joined at program exit.
 */
#include "platform/render/decode_threads.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::decode_threads {
namespace {

class Pool {
public:
    void add(std::function<void()> job) {
        {
            std::lock_guard guard(lock_);
            jobs_.push_back(std::move(job));
            // The first job starts all the threads, later ones none. New workers wait for the lock
            // until this block ends.
            while (threads_.size() < static_cast<std::size_t>(kThreads))
                threads_.emplace_back([this] { work(); });
        }
        ready_.notify_one();
    }

    ~Pool() {
        {
            std::lock_guard guard(lock_);
            // Set under the lock, so a worker about to sleep cannot miss the wake-up.
            stop_ = true;
            jobs_.clear(); // nobody waits on these at exit
        }
        ready_.notify_all();
        // Waits for jobs already running to finish.
        for (auto& t : threads_)
            t.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock guard(lock_);
                ready_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs unlocked, so other workers can take jobs meanwhile. An exception escaping here
            // would end the program.
            job();
        }
    }

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
};

Pool& pool() {
    static Pool p;
    return p;
}

} // namespace

void run(std::function<void()> job) {
    pool().add(std::move(job));
}

} // namespace platform::decode_threads
