/*
 * Adds both sound classes to the global registry; finding SoundManager there means the pair is
 * already in.
 */
#include "sound/sound_classes.hpp"

#include "platform/core/class_info.hpp"
#include "sound/sound_manager.hpp"
#include "sound/sound_settings.hpp"

namespace game {

void registerSoundClasses() {
    auto& r = platform::ClassRegistry::global();
    if (r.find("SoundManager")) return;
    r.add<SoundManager>("SoundManager");
    r.add<SoundSettings>("SoundSettings");
}

} // namespace game
