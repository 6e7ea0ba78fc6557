#include "sound/sound_settings.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/store/key_value_store.hpp"
#include "sound/sound_keys.hpp"
#include "sound/sound_manager.hpp"

namespace game {

using platform::Log;

void SoundSettings::start() {
    InitialiseSoundSettings();
    // Sound off alone is shown by the main scene itself; this covers the
    // case where both switches were saved off.
    if (SoundManager::musicOn == 0 && SoundManager::soundOn == 0 && soundOff) soundOff->setActive(true);
}

void SoundSettings::InitialiseSoundSettings() {
    auto* store = engine().service<platform::KeyValueStore>();
    // With neither key there are no settings yet to read.
    if (!store || (!store->hasKey(sound_keys::soundOn) && !store->hasKey(sound_keys::musicOn))) return;
    SoundManager::musicOn = sound_keys::saved(*store, sound_keys::musicOn);
    SoundManager::soundOn = sound_keys::saved(*store, sound_keys::soundOn);
}

void SoundSettings::SoundAndMusicOff() {
    auto* store = engine().service<platform::KeyValueStore>();
    auto* manager = SoundManager::Instance();
    // The store, not the switch, decides: it is what the player last chose.
    if (store && store->getInt(sound_keys::soundOn, 0) == 1) {
        Log::line("MUTE");
        if (manager) manager->MuteAllSounds();
        SoundManager::soundOn = 0;
        if (soundOff) soundOff->setActive(true);
    } else {
        Log::line("UNMUTE");
        if (manager) manager->UnmuteAllSounds();
        SoundManager::soundOn = 1;
        if (soundOff) soundOff->setActive(false);
    }
    if (store) store->setInt(sound_keys::soundOn, SoundManager::soundOn);
}

void SoundSettings::describe(platform::ClassBuilder<SoundSettings>& c) {
    c.field("soundOff", &SoundSettings::soundOff);
    c.op("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings)
        .op("SoundAndMusicOff", &SoundSettings::SoundAndMusicOff);
}

} // namespace game
