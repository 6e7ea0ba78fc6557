// The sound switch button of the main scene: a press turns all sound off
// or back on and saves the choice under "SoundOn"; the soundOff overlay is
// drawn over the button while sound is off. The music switch is never
// changed here, only read back from the store.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

namespace game {

class SoundSettings : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> soundOff;

    void start() override;

    // Takes the switches from the store when settings have been saved.
    void InitialiseSoundSettings();
    // Bound to the button's click.
    void SoundAndMusicOff();

    static void describe(platform::ClassBuilder<SoundSettings>& c);
};

} // namespace game
