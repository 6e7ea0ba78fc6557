// Where clips come from: <soundFolder>/<name>.wav or .ogg, read through
// SDL's file paths (so it works from an Android package too), cached by
// name. An engine service, set by installAudio. Clips are decoded for the
// device only when one is open; their length never depends on it.
#pragma once

#include "platform/audio/audio_clip.hpp"

#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class AudioLibrary {
  public:
    // decodeForDevice: also decode samples for the open sound device.
    explicit AudioLibrary(std::string soundFolder, bool decodeForDevice = false);

    // Throws FieldError "unknown sound 'x'" when there is no such file, and
    // a FieldError naming the sound when the file is not one we can read.
    std::shared_ptr<AudioClip> get(const std::string& name);

    const std::string& folder() const { return folder_; }

  private:
    std::shared_ptr<AudioClip> load(const std::string& name);
    std::string folder_;
    bool decode_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache_;
};

} // namespace platform
