/*
 * Registers the sound component class and wires up audio for one engine. The mixer is built first
 * because the library must know whether its device opened. The mixer is then added both as a
 * service, where sources look it up, and as a system.
 */
#include "platform/audio/audio_classes.hpp"

#include "platform/audio/audio_library.hpp"
#include "platform/audio/audio_mixer.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"

namespace platform {

void registerAudioClasses() {
    auto& r = ClassRegistry::global();
    // Calling this again, as for a second engine, changes nothing.
    if (r.find("AudioSource")) return;
    r.add<AudioSource>("AudioSource");
}

void installAudio(Engine& engine, std::string soundFolder, bool openDevice) {
    registerAudioClasses();
    // The device first, so clips loaded from now on are decoded for it.
    auto mixer = std::make_shared<AudioMixer>(openDevice);
    engine.setService<AudioLibrary>(
        std::make_shared<AudioLibrary>(std::move(soundFolder), mixer->deviceOpen()));
    engine.setService<AudioMixer>(mixer);
    engine.addSystem(mixer);
}

bool audioDeviceOpen(const Engine& engine) {
    auto* m = engine.service<AudioMixer>();
    return m && m->deviceOpen();
}

} // namespace platform
