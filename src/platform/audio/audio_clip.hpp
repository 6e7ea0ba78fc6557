// A sound clip: its name (the file stem under data/sound/), its length in
// seconds and, when a sound device is open, its samples decoded for that
// device. Clips are shared and never change once loaded; an AudioLibrary
// makes them. A clip field in data names the clip (null: none).
//
// Music is decoded on a thread of its own while the game goes on; the
// first play waits for it only if it is not done by then.
#pragma once

#include "platform/core/field_codec.hpp"

#include <future>
#include <memory>
#include <string>

namespace platform {

class AudioClip {
  public:
    // Decoded samples for the open device; defined inside the audio module
    // so that SDL types stay out of game code.
    struct Samples;

    // Samples being decoded elsewhere, and what to warn of when there are none.
    struct Decoded {
        std::shared_ptr<const Samples> samples;
        std::string warning;
    };

    AudioClip(std::string name, double duration, std::shared_ptr<const Samples> samples = nullptr)
        : name_(std::move(name)), duration_(duration), samples_(std::move(samples)) {}
    AudioClip(std::string name, double duration, std::shared_future<Decoded> decoding)
        : name_(std::move(name)), duration_(duration), decoding_(std::move(decoding)) {}

    const std::string& name() const { return name_; }
    double duration() const { return duration_; } // seconds
    // False when no device was open at load time, or the samples could not
    // be decoded: the clip plays silently.
    bool audible() const { return samples() != nullptr; }
    const std::shared_ptr<const Samples>& samples() const {
        if (decoding_.valid()) finishDecoding();
        return samples_;
    }

  private:
    void finishDecoding() const;
    std::string name_;
    double duration_;
    mutable std::shared_ptr<const Samples> samples_;
    mutable std::shared_future<Decoded> decoding_;
};

std::shared_ptr<AudioClip> readAudioClipField(const Value& j, LoadContext& ctx);

// A clip by name through the engine's AudioLibrary (null: none).
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void read(const Value& j, std::shared_ptr<AudioClip>& out, LoadContext& ctx) {
        out = readAudioClipField(j, ctx);
    }
    static Value write(const std::shared_ptr<AudioClip>& v) { return v ? Value(v->name()) : Value(nullptr); }
    static void copy(const std::shared_ptr<AudioClip>& from, std::shared_ptr<AudioClip>& to, const Remap&) {
        to = from;
    }
};

} // namespace platform
