// Pictures decoded on threads ahead of their first draw. A scene often
// learns its pictures long before it shows them (a station reads every
// dough's bowls, the customers and their moods), and decoding one on the
// frame that first shows it costs that frame several milliseconds. The
// picture library queues each picture it loads from a file here; a few at a
// time are decoded on threads, and the texture takes the pixels when it is
// first drawn.
//
// Decoded pixels wait in memory, so what waits is bounded in bytes and in
// time: pixels nobody drew within `waitSeconds` go, and that picture is
// decoded when drawn, as it would have been.
#pragma once

#include "platform/render/texture.hpp"

#include <chrono>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class DecodeAhead {
public:
    using Clock = std::chrono::steady_clock;

    // Decoded pixels waiting for their first draw, at most.
    std::size_t budgetBytes = std::size_t{24} << 20;
    // Decodes running on threads at once, so the frame keeps its cores.
    std::size_t runningAtOnce = 2;
    // How long decoded pixels wait for their first draw.
    double waitSeconds = 15;

    // A picture that is not decoded yet, read from this file.
    void queue(const std::shared_ptr<Texture>& texture, std::filesystem::path file);
    // The picture is looked up again (a template made again, a scene built
    // again): if it is still not decoded, it is queued again, or waits
    // longer if it was decoded ahead already.
    void again(const std::shared_ptr<Texture>& texture);
    // Another part takes this file's decoding over (a coming scene's
    // pictures): it is neither started nor let go here any more.
    void handOver(const std::filesystem::path& file);
    // Once a frame: lets go of what was drawn, went or waited too long, and
    // starts what the budget allows.
    void pump(Clock::time_point now = Clock::now());
    // The bytes of the pictures started and not drawn yet.
    std::size_t startedBytes() const;
    std::size_t queued() const { return queued_.size(); }

    DecodeAhead() = default;
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;
    ~DecodeAhead();

private:
    struct Entry {
        std::weak_ptr<Texture> texture;
        std::filesystem::path file;
        std::size_t bytes = 0;
        Clock::time_point started;
    };
    void enqueue(const std::shared_ptr<Texture>& texture, const std::filesystem::path& file);

    std::deque<Entry> queued_;
    std::vector<Entry> started_;
    // The file of every picture queued once, for looking it up again.
    struct Known {
        std::weak_ptr<Texture> texture;
        std::filesystem::path file;
    };
    std::unordered_map<const Texture*, Known> known_;
    static constexpr std::size_t kKnownAtLeast = 256;
    std::size_t knownLimit_ = kKnownAtLeast;
};

} // namespace platform
