/*
 * Holds a picture's pixels on the CPU and decides when they are decoded, let go and decoded again.
 * A pending decoder means the pixels were not read yet, the released flag means they were dropped
 * after an upload, and the reload function lasts until the pixels are written. Code here that
 * reads or edits existing pixels first makes sure they are present. Separately, a version number
 * and a small ring of rectangles tell the GPU side how much of the picture to send. Decoding takes
 * no lock on the texture, so a batch hands each picture to a single thread.
 */
#include "platform/render/texture.hpp"

#include "platform/base/log.hpp"
#include "platform/render/decode_threads.hpp"
#include "platform/render/texture_gpu.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace platform {
namespace {

// Clamped before rounding, so values outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
// 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Atomic, so textures made on different threads get different numbers; the first is 1.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

Texture::Texture(int width, int height) : serial_(nextSerial()), gpu_(std::make_unique<Gpu>()) {
    if (width < 0 || height < 0) throw std::invalid_argument("texture size cannot be negative");
    pixels_.width = width;
    pixels_.height = height;
    pixels_.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

Texture::Texture(PixelImage pixels)
    : pixels_(std::move(pixels)), serial_(nextSerial()), gpu_(std::make_unique<Gpu>()) {
    // A negative side counts as zero here, so such a picture is accepted only with an empty
    // buffer.
    if (pixels_.rgba.size() != static_cast<std::size_t>(std::max(pixels_.width, 0)) *
                                   static_cast<std::size_t>(std::max(pixels_.height, 0)) * 4)
        throw std::invalid_argument("pixel buffer does not match the picture size");
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::create(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

std::shared_ptr<Texture> Texture::fromPixels(PixelImage pixels) {
    return std::make_shared<Texture>(std::move(pixels));
}

std::shared_ptr<Texture> Texture::deferred(int width, int height, std::function<PixelImage()> decode) {
    // Made at 0 by 0 so that no buffer is allocated, then given its real size, which can be asked
    // for before decoding. The decoder is kept twice: one copy marks the pending first read and is
    // used up by it, the other serves later reads.
    auto t = std::make_shared<Texture>(0, 0);
    t->pixels_.width = std::max(width, 0);
    t->pixels_.height = std::max(height, 0);
    t->reload_ = decode;
    t->decode_ = std::move(decode);
    return t;
}

namespace {

// Whether every pixel of an RGBA row is opaque. Two pixels a word, all
// words of a stretch together: this runs over every picture decoded, on
// the frame that first shows it, so it must cost little more than reading
// the row.
bool opaqueRow(const std::uint8_t* row, std::size_t bytes) {
    // The alpha bytes (the 4th and 8th) of a word read from memory.
    constexpr std::uint64_t kAlpha =
        std::endian::native == std::endian::little ? 0xFF000000FF000000ull : 0x000000FF000000FFull;
    // Checking once per 256 bytes, or 64 pixels, keeps the inner loop free of branches yet leaves
    // a see-through row early.
    constexpr std::size_t kStretch = 256;
    std::size_t i = 0;
    while (i + 8 <= bytes) {
        const std::size_t end = std::min(bytes & ~std::size_t{7}, i + kStretch);
        std::uint64_t all = ~std::uint64_t{0};
        for (; i < end; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, row + i, 8);
            all &= v;
        }
        if ((all & kAlpha) != kAlpha) return false;
    }
    // At most one pixel remains, as words hold two: a row of 65 pixels has 260 bytes, of which the
    // words cover 256.
    for (; i < bytes; i += 4)
        if (row[i + 3] != 255) return false;
    return true;
}

} // namespace

void Texture::decodeNow() const {
    // Reached with a pending decoder or with released pixels. Pixels are released only while the
    // reload function is set, and writers restore them before clearing it, so there is a function
    // to call in both cases.
    auto decode = decode_ ? std::move(decode_) : reload_;
    // A moved-from function may still test as set, so it is cleared explicitly to end the pending
    // state.
    decode_ = nullptr;
    // Pixels read again after they went are read often (a shape used as a
    // mask in station after station): they stay from now on.
    if (released_) keepPixels_ = true;
    released_ = false;
    PixelImage px;
    try {
        px = decode();
    } catch (const std::exception& e) {
        Log::warning(std::string("picture ") + name_ + ": " + e.what());
    }
    // A decoder that threw leaves its result empty and is caught by this check too. The size
    // announced earlier is kept and a zeroed buffer of that size stands in, so indexing by width
    // and height stays in range.
    std::size_t size = static_cast<std::size_t>(pixels_.width) * static_cast<std::size_t>(pixels_.height) * 4;
    if (px.width != pixels_.width || px.height != pixels_.height || px.rgba.size() != size) {
        if (!px.empty()) Log::warning("picture " + name_ + " changed size on decoding");
        px = PixelImage{pixels_.width, pixels_.height, std::vector<std::uint8_t>(size, 0)};
    }
    pixels_ = std::move(px);
    // The longest run of rows with no see-through pixel: what the picture
    // hides of whatever is drawn under it.
    opaqueRows_ = {};
    // Solid rows 0 and 1, a see-through row 2 and solid rows 3 to 5 give a band at y 3 of height
    // 3. Of equally long runs the topmost is kept.
    int run = 0;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels_.width) * 4;
    for (int y = 0; y < pixels_.height; ++y) {
        const bool solid = opaqueRow(pixels_.rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        run = solid ? run + 1 : 0;
        if (run > opaqueRows_.h) opaqueRows_ = {0, y + 1 - run, pixels_.width, run};
    }
}

PixelRect Texture::opaqueRows() const {
    // The band outlives the release of the CPU copy, since the file's pixels are unchanged. A
    // write clears the reload function and so hides a band that may no longer hold.
    return reload_ && !decode_ ? opaqueRows_ : PixelRect{};
}

void Texture::uploaded() const {
    // Lets go only of pixels that can be read again, are present now and have not already been
    // read back once.
    if (!reload_ || decode_ || released_ || keepPixels_) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity, which
    // cpuBytes() reports.
    std::vector<std::uint8_t>().swap(pixels_.rgba);
    released_ = true;
}

void Texture::decodeTogether(const std::vector<const Texture*>& textures) {
    // Null entries and pictures already decoded are skipped, and duplicates removed, because two
    // threads decoding one texture would race on its fields.
    std::vector<const Texture*> pending;
    for (const Texture* t : textures)
        if (t && t->decodePending() && std::find(pending.begin(), pending.end(), t) == pending.end())
            pending.push_back(t);
    if (pending.size() < 2) {
        for (const Texture* t : pending)
            t->decode();
        return;
    }
#if defined(PIZZA_THREADS) && !PIZZA_THREADS
    for (const Texture* t : pending) // one thread only: the caller decodes them all
        t->decode();
#else
    // Each picture is decoded by exactly one thread, the caller's or a
    // decoding thread's; the caller waits for those the others took. A
    // decoding thread that comes to the batch late finds nothing left.
    struct Batch {
        std::vector<const Texture*> pictures;
        std::atomic<std::size_t> next{0};
        std::mutex lock;
        std::condition_variable finished;
        std::size_t done = 0;
    };
    // Shared with the jobs, because a decoding thread may start its job after this call has
    // returned and must still find the counters alive.
    auto batch = std::make_shared<Batch>();
    batch->pictures = std::move(pending);
    auto work = [batch] {
        const std::size_t n = batch->pictures.size();
        // Each increment hands out a different index, so no two threads take the same picture.
        for (std::size_t i = batch->next++; i < n; i = batch->next++) {
            batch->pictures[i]->decode();
            // Counted under the lock and only after decoding, so the waiting caller sees finished
            // pixels once the count is full.
            std::lock_guard guard(batch->lock);
            if (++batch->done == n) batch->finished.notify_all();
        }
    };
    // The caller works too, so three pictures need at most two helpers.
    const std::size_t helpers =
        std::min<std::size_t>(decode_threads::kThreads, batch->pictures.size() - 1);
    for (std::size_t i = 0; i < helpers; ++i)
        decode_threads::run(work);
    work();
    std::unique_lock guard(batch->lock);
    batch->finished.wait(guard, [&] { return batch->done == batch->pictures.size(); });
#endif
}

Color Texture::getPixel(int x, int y) const {
    decode();
    if (pixels_.empty()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, pixels_.width - 1);
    y = std::clamp(y, 0, pixels_.height - 1);
    const std::uint8_t* p = &pixels_.rgba[(static_cast<std::size_t>(y) * pixels_.width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, Color c) {
    // The pixels must be restored before the reload function is dropped; in the other order a
    // released picture would have nothing left to decode from.
    decode();
    reload_ = nullptr;
    if (x < 0 || y < 0 || x >= pixels_.width || y >= pixels_.height) return;
    std::uint8_t* p = &pixels_.rgba[(static_cast<std::size_t>(y) * pixels_.width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

void Texture::setPixels(PixelImage pixels) {
    if (pixels.rgba.size() != static_cast<std::size_t>(std::max(pixels.width, 0)) *
                                  static_cast<std::size_t>(std::max(pixels.height, 0)) * 4)
        throw std::invalid_argument("pixel buffer does not match the picture size");
    // The old pixels are replaced whole, so they need no decoding. Clearing all three states keeps
    // a later read from decoding over the new ones.
    decode_ = nullptr;
    reload_ = nullptr;
    released_ = false;
    pixels_ = std::move(pixels);
}

void Texture::apply() {
    ++version_;
    // An empty slot stands for the whole picture. It also overwrites the rectangle left there
    // eight versions ago.
    changes_[version_ % kRemembered].reset();
}

void Texture::apply(PixelRect changed) {
    ++version_;
    changes_[version_ % kRemembered] = changed.clipped(pixels_.width, pixels_.height);
}

std::optional<PixelRect> Texture::changedSince(unsigned version) const {
    // Version 0 marks a copy not yet completed. A copy at version 5 of a texture at 7 gets the
    // union of changes 6 and 7; one that is eight or more versions behind gets none, as its slots
    // may have been reused.
    if (version == 0 || version > version_ || version_ - version >= kRemembered) return std::nullopt;
    PixelRect all;
    for (unsigned v = version + 1; v <= version_; ++v) {
        const auto& c = changes_[v % kRemembered];
        if (!c) return std::nullopt;
        all = all.united(*c);
    }
    return all;
}

std::shared_ptr<Texture> Texture::copy() const {
    decode();
    // The new texture has no reload function, so its pixels stay on the CPU after an upload.
    auto t = std::make_shared<Texture>(pixels_);
    t->name_ = name_;
    return t;
}

} // namespace platform
