#include "platform/render/decode_ahead.hpp"

#include "platform/render/picture_prefetch.hpp"

#include <algorithm>

namespace platform {

void DecodeAhead::queue(const std::shared_ptr<Texture>& texture, std::filesystem::path file) {
    if (!texture || !texture->decodePending() || !picture_prefetch::threaded()) return;
    // Pictures that went are forgotten now and then, so a long run that
    // never draws keeps this small too.
    if (known_.size() >= knownLimit_) {
        std::erase_if(known_, [](const auto& k) { return k.second.texture.expired(); });
        knownLimit_ = std::max<std::size_t>(kKnownAtLeast, 2 * known_.size());
    }
    known_[texture.get()] = {texture, file};
    enqueue(texture, file);
}

void DecodeAhead::again(const std::shared_ptr<Texture>& texture) {
    if (!texture || !texture->decodePending()) return;
    auto it = known_.find(texture.get());
    if (it == known_.end() || it->second.texture.lock() != texture) return;
    enqueue(texture, it->second.file);
}

void DecodeAhead::enqueue(const std::shared_ptr<Texture>& texture, const std::filesystem::path& file) {
    const auto bytes = static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()) * 4;
    // One that alone passes the budget is decoded when drawn.
    if (bytes > budgetBytes) return;
    for (Entry& e : started_)
        if (e.file == file) {
            // The same file loaded again (its first texture let go) takes
            // over what was started for the first; wanted again, it waits
            // longer.
            e.texture = texture;
            e.started = Clock::now();
            return;
        }
    for (Entry& e : queued_)
        if (e.file == file) {
            e.texture = texture;
            return;
        }
    queued_.push_back({texture, file, bytes, {}});
}

void DecodeAhead::handOver(const std::filesystem::path& file) {
    std::erase_if(queued_, [&](const Entry& e) { return e.file == file; });
    std::erase_if(started_, [&](const Entry& e) { return e.file == file; });
}

void DecodeAhead::pump(Clock::time_point now) {
    const auto wait = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(waitSeconds));
    std::erase_if(started_, [&](const Entry& e) {
        auto texture = e.texture.lock();
        if (texture && !texture->decodePending()) return true; // drawn: it took its pixels
        if (texture && now - e.started < wait) return false;
        if (picture_prefetch::decoding(e.file)) return false; // let go once done, without waiting
        // Gone before it was drawn, or waited too long: its pixels go. A
        // texture still here decodes its file when drawn.
        picture_prefetch::discard(e.file);
        return true;
    });
    std::size_t bytes = startedBytes();
    std::size_t running = static_cast<std::size_t>(std::count_if(
        started_.begin(), started_.end(), [](const Entry& e) { return picture_prefetch::decoding(e.file); }));
    while (!queued_.empty() && running < runningAtOnce) {
        Entry& next = queued_.front();
        auto texture = next.texture.lock();
        // Drawn already, gone, or decoding for another reason (a coming scene's).
        if (!texture || !texture->decodePending() || picture_prefetch::started(next.file)) {
            queued_.pop_front();
            continue;
        }
        if (bytes + next.bytes > budgetBytes) break;
        picture_prefetch::startOne(next.file);
        next.started = now;
        bytes += next.bytes;
        ++running;
        started_.push_back(std::move(next));
        queued_.pop_front();
    }
}

std::size_t DecodeAhead::startedBytes() const {
    std::size_t bytes = 0;
    for (const Entry& e : started_)
        bytes += e.bytes;
    return bytes;
}

DecodeAhead::~DecodeAhead() {
    // Pixels still being decoded are left to their thread rather than waited for.
    for (const Entry& e : started_)
        if (!picture_prefetch::decoding(e.file)) picture_prefetch::discard(e.file);
}

} // namespace platform
