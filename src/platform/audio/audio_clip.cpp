#include "platform/audio/audio_clip.hpp"

#include "platform/audio/audio_library.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace platform {

// On the thread that plays: the decoding thread only hands its result over.
void AudioClip::finishDecoding() const {
    const Decoded& d = decoding_.get();
    samples_ = d.samples;
    if (!d.warning.empty()) Log::warning(d.warning);
    decoding_ = {};
}

std::shared_ptr<AudioClip> readAudioClipField(const Value& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError("a sound is named by its file name");
    auto* lib = ctx.engine() ? ctx.engine()->service<AudioLibrary>() : nullptr;
    if (!lib) throw FieldError("no sounds are available here");
    return lib->get(j.get<std::string>());
}

} // namespace platform
