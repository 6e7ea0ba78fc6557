// The one sound manager of the run: the two button clicks and the two
// musics live on the children of its scene object, and the class-wide
// switches soundOn / musicOn tell every scene whether it may make a noise.
// Its own sources are silenced through their mute flags, so a muted music
// goes on playing and is heard again from where it is when unmuted.
//
// The manager found first becomes `instance` on its first frame and its
// object survives scene loads; a copy arriving with a reloaded scene
// removes its own object. The player's choice is read back from the
// key-value store ("SoundOn", "MusicOn") at that first frame.
#pragma once

#include "platform/audio/audio_source.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

#include <cstdint>

namespace game {

class SoundManager : public platform::Behaviour {
public:
    // Set in the editor; each source sits on its own child of this object.
    platform::Ref<platform::AudioSource> buttonClick;
    platform::Ref<platform::AudioSource> buttonClick2;
    platform::Ref<platform::AudioSource> menuMusic;
    platform::Ref<platform::AudioSource> gameplayMusic;

    // 1 = allowed; anything else = not.
    static inline std::int32_t musicOn = 1;
    static inline std::int32_t soundOn = 1;
    static inline platform::Ref<SoundManager> instance;

    // `instance`, or else the first live manager of the loaded scenes
    // (remembered); null when there is none.
    static SoundManager* Instance();

    void start() override;

    void Play_ButtonClick();
    void Play_ButtonClick2();
    void Play_MenuMusic();
    void Stop_MenuMusic();
    void Play_GameplayMusic();
    // Fades the gameplay music out over frames, then stops it.
    void Stop_GameplayMusic();
    void MuteAllSounds();
    void UnmuteAllSounds();
    void stopMusic();
    void StartMusic();

    static void describe(platform::ClassBuilder<SoundManager>& c);

private:
    // Lowers the volume by `time` each frame; at 0 stops the source and puts
    // the volume back, so its next play is as loud as before.
    platform::Routine FadeOut(platform::Ref<platform::AudioSource> sound, float time);
    void setMuteOnChildren(bool mute);
};

} // namespace game
