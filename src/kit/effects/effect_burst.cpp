/*
 * Plays the object's audio sources if sound and music are both on, then waits out the lifetime and
 * deactivates or destroys the object, as keep decides.
 */
#include "kit/effects/effect_burst.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/field_codec.hpp"
#include "platform/render/particle_emitter.hpp"
#include "sound/sound_manager.hpp"

namespace game {

void EffectBurst::start() {
    // Sounds as the game's other effects do: only with sound and music on.
    if (SoundManager::musicOn == 1 && SoundManager::soundOn == 1)
        for (auto* s : object().getAll<platform::AudioSource>()) s->play();
    // Outside the sound check, so a muted burst still ends on time.
    startRoutine(&EffectBurst::fadeAway);
}

platform::Routine EffectBurst::fadeAway() {
    co_await platform::seconds(lifetime);
    if (keep)
        object().setActive(false);
    else
        engine().destroy(&object());
}

void EffectBurst::describe(platform::ClassBuilder<EffectBurst>& c) {
    // The lifetime is registered with the bounds for seconds, and fadeAway by name.
    c.field("lifetime", &EffectBurst::lifetime, platform::bounds::kSeconds).field("keep", &EffectBurst::keep).named("fadeAway", &EffectBurst::fadeAway);
}

} // namespace game
