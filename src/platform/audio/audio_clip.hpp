// A sound clip: its name (the file stem under data/sound/), its length in
// seconds and, when a sound device is open, its samples decoded for that
// device. Clips are shared and never change once loaded; an AudioLibrary
// makes them. A clip field in data names the clip (null: none).
#pragma once

#include "platform/core/field_codec.hpp"

#include <memory>
#include <string>

namespace platform {

class AudioClip {
  public:
    // Decoded samples for the open device; defined inside the audio module
    // so that SDL types stay out of game code.
    struct Samples;

    AudioClip(std::string name, double duration, std::shared_ptr<const Samples> samples = nullptr)
        : name_(std::move(name)), duration_(duration), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    double duration() const { return duration_; } // seconds
    // False when no device was open at load time: the clip plays silently.
    bool audible() const { return samples_ != nullptr; }
    const std::shared_ptr<const Samples>& samples() const { return samples_; }

  private:
    std::string name_;
    double duration_;
    std::shared_ptr<const Samples> samples_;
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
