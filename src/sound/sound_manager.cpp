/*
 * Plays clicks and music through audio sources, gated by two class-wide switches that start()
 * loads from the key-value store. start() also settles which manager survives scene loads and
 * mutes or unmutes the child sources to match soundOn. A play or stop call does nothing when its
 * source or clip is missing or its switch is not 1. Menu music stops at once, while gameplay music
 * goes through a routine that fades it over frames.
 */
#include "sound/sound_manager.hpp"

#include "platform/core/engine.hpp"
#include "platform/host/device.hpp"
#include "platform/store/key_value_store.hpp"
#include "sound/sound_keys.hpp"

namespace game {

using platform::AudioSource;
using platform::Ref;

namespace {

bool hasClip(const Ref<AudioSource>& source) {
    return source && source->clip;
}

// Float steps summed two hundred times drift by a few millionths; a
// remainder that close to the step is the step, so a full-volume fade takes
// exactly 1 / step frames rather than one more.
constexpr float kStepSlack = 1e-3f;

} // namespace

SoundManager* SoundManager::Instance() {
    if (instance) return instance.get();
    SoundManager* found = nullptr;
    if (auto* e = platform::Engine::current()) {
        // The walk visits every component, so after the first hit the rest are skipped. A failed
        // cast leaves found null and the search goes on.
        e->forEachComponent([&found](platform::Component& c) {
            if (found || !c.isActiveAndEnabled()) return;
            found = dynamic_cast<SoundManager*>(&c);
        });
    }
    // A null result is stored as well, so the next call searches again.
    instance = found;
    return found;
}

void SoundManager::start() {
    // A manager already made the instance by a lookup is still the one to
    // keep: it must outlive the scene like one that claimed it here.
    if (!instance || instance == this) {
        instance = this;
        engine().keepAcrossLoads(&object());
    } else {
        // There is no return after this: the copy still runs the rest of start() and reloads the
        // shared switches.
        engine().destroy(&object());
    }

    if (auto* store = engine().service<platform::KeyValueStore>()) {
        // First start is decided key by key: a missing one is written with
        // its first-start value, music first, and the other is kept.
        for (const char* key : {sound_keys::musicOn, sound_keys::soundOn})
            if (!store->hasKey(key)) store->setInt(key, sound_keys::firstStart);
        musicOn = store->getInt(sound_keys::musicOn);
        soundOn = store->getInt(sound_keys::soundOn);
    }

    // Only soundOn decides the muting; musicOn is looked at when music is asked to play or stop.
    if (soundOn == 0)
        MuteAllSounds();
    else
        UnmuteAllSounds();

    if (auto* device = engine().service<platform::Device>())
        device->setScreenSleepTimeout(platform::neverSleep);
}

void SoundManager::Play_ButtonClick() {
    if (hasClip(buttonClick) && soundOn == 1) buttonClick->play();
}

void SoundManager::Play_ButtonClick2() {
    if (hasClip(buttonClick2) && soundOn == 1) buttonClick2->play();
}

void SoundManager::Play_MenuMusic() {
    if (hasClip(menuMusic) && musicOn == 1) menuMusic->play();
}

void SoundManager::Stop_MenuMusic() {
    if (hasClip(menuMusic) && musicOn == 1) menuMusic->stop();
}

void SoundManager::Play_GameplayMusic() {
    if (hasClip(gameplayMusic) && musicOn == 1) gameplayMusic->play();
}

void SoundManager::Stop_GameplayMusic() {
    // From volume 1, steps of 0.005 reach 0 after 200 frames, so the length of the fade follows
    // the frame rate.
    if (hasClip(gameplayMusic) && musicOn == 1) startRoutine(&SoundManager::FadeOut, gameplayMusic, 0.005f);
}

platform::Routine SoundManager::FadeOut(Ref<AudioSource> sound, float time) {
    if (!sound) co_return;
    const float startVolume = sound->volume;
    // Tested again after each frame, so a reference that has become empty in the meantime ends the
    // fade.
    while (sound) {
        if (sound->volume == 0) {
            sound->stop();
            sound->volume = startVolume;
            co_return;
        }
        // The last step lands on exactly 0, which the test above relies on. With a step of 0.005,
        // a remainder of up to 0.005005 becomes 0.
        sound->volume = sound->volume <= time * (1 + kStepSlack) ? 0.0f : sound->volume - time;
        co_await platform::nextFrame();
    }
}

void SoundManager::setMuteOnChildren(bool mute) {
    // Only direct children are visited; a source on this object itself or deeper down keeps its
    // flag.
    for (auto& child : object().children())
        if (auto* source = child->get<AudioSource>()) source->mute = mute;
}

void SoundManager::MuteAllSounds() {
    setMuteOnChildren(true);
}

void SoundManager::UnmuteAllSounds() {
    setMuteOnChildren(false);
}

void SoundManager::stopMusic() {
    Stop_GameplayMusic();
    Stop_MenuMusic();
}

void SoundManager::StartMusic() {
    Play_MenuMusic();
}

void SoundManager::describe(platform::ClassBuilder<SoundManager>& c) {
    c.field("buttonClick", &SoundManager::buttonClick)
        .field("buttonClick2", &SoundManager::buttonClick2)
        .field("menuMusic", &SoundManager::menuMusic)
        .field("gameplayMusic", &SoundManager::gameplayMusic)
        .shown("musicOn", [](const SoundManager&) { return musicOn; })
        .shown("soundOn", [](const SoundManager&) { return soundOn; })
        .shown("instance", [](const SoundManager& m) { return instance == &m; });
    c.op("Play_ButtonClick", &SoundManager::Play_ButtonClick)
        .op("Play_ButtonClick2", &SoundManager::Play_ButtonClick2)
        .op("Play_MenuMusic", &SoundManager::Play_MenuMusic)
        .op("Stop_MenuMusic", &SoundManager::Stop_MenuMusic)
        .op("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
        .op("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic)
        .op("MuteAllSounds", &SoundManager::MuteAllSounds)
        .op("UnmuteAllSounds", &SoundManager::UnmuteAllSounds)
        .op("stopMusic", &SoundManager::stopMusic)
        .op("StartMusic", &SoundManager::StartMusic)
        .named("FadeOut", &SoundManager::FadeOut);
}

} // namespace game
