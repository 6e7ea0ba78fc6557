/*
 * Keeps a table of picture decodes handed to the shared threads, one per file, from the start
 * until someone takes the result. take() removes an entry and waits for its pixels, while
 * decoding() looks without waiting. One mutex guards the table, and the wait itself happens
 * outside it.
 */
#include "platform/render/picture_prefetch.hpp"

#include "platform/render/decode_threads.hpp"
#include "platform/render/picture_library.hpp"

#include <SDL_image.h>

#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <string>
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
    // Makes "art/./logo.png" and "art/logo.png" one entry. Only the text is normalised, so links
    // on disk are not followed.
    return file.lexically_normal().string();
}

// A decode on the shared decoding threads, its pixels (or its error) for
// whoever takes them.
std::future<PixelImage> submit(std::filesystem::path file) {
    // A packaged_task cannot be copied, so the job holds it through a shared pointer, which also
    // keeps it alive until it has run.
    auto task = std::make_shared<std::packaged_task<PixelImage()>>(
        [file = std::move(file)] { return readPictureFile(file); });
    auto result = task->get_future();
    decode_threads::run([task] { (*task)(); });
    return result;
}

} // namespace

void startOne(const std::filesystem::path& file) {
    IMG_Init(IMG_INIT_PNG);
    Pending& p = pending();
    std::lock_guard guard(p.lock);
    std::string key = keyOf(file);
    if (p.decoding.count(key)) return;
    p.decoding.emplace(key, submit(file));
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
        p.decoding.emplace(key, submit(file));
    }
}

std::optional<PixelImage> take(const std::filesystem::path& file) {
    std::future<PixelImage> f;
    {
        Pending& p = pending();
        std::lock_guard guard(p.lock);
        auto it = p.decoding.find(keyOf(file));
        if (it == p.decoding.end()) return std::nullopt;
        // Moved out and erased under the lock, so a second take() of the file finds nothing.
        f = std::move(it->second);
        p.decoding.erase(it);
    }
    // Waits for a running decode and rethrows the error of a failed one.
    return f.get();
}

bool started(const std::filesystem::path& file) {
    Pending& p = pending();
    std::lock_guard guard(p.lock);
    // Stays true after the decode finishes, until the result is taken.
    return p.decoding.count(keyOf(file)) > 0;
}

bool threaded() {
    return true;
}

bool decoding(const std::filesystem::path& file) {
    Pending& p = pending();
    std::lock_guard guard(p.lock);
    auto it = p.decoding.find(keyOf(file));
    // A zero wait only polls. False covers unknown files and failed decodes too, whose error
    // appears on take().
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
