#include "platform/audio/audio_clip.hpp"

#include "platform/audio/audio_library.hpp"
#include "platform/core/engine.hpp"

namespace platform {

std::shared_ptr<AudioClip> readAudioClipField(const Value& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) throw FieldError("a sound is named by its file name");
    auto* lib = ctx.engine() ? ctx.engine()->service<AudioLibrary>() : nullptr;
    if (!lib) throw FieldError("no sounds are available here");
    return lib->get(j.get<std::string>());
}

} // namespace platform
