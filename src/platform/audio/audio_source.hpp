// A sound player on a scene object. Its state (playing, position, the end
// of a clip, a loop's wrap) follows the engine clock, advanced by the audio
// system once per frame, so a headless run with no device behaves exactly
// like the window program; when a device is open the clip also sounds on a
// mixer channel. Audio runs on unscaled time: a time scale of 0 freezes the
// game, not its music.
//
// `mute` silences without stopping (the position goes on), `volume` is
// 0..1 (clamped where it is used). Disabling the source or deactivating its
// object stops it; with `playOnAwake` it plays from the start each time it
// becomes enabled.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/component.hpp"

#include <memory>

namespace platform {

class AudioMixer;

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = true;

    // From the start, also when already playing. Needs a clip and an enabled
    // source on an active object (otherwise a warning, nothing plays).
    void play();
    void stop();    // back to the start
    void pause();   // keeps the position
    void unPause(); // goes on from there
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Position in the clip, in seconds (0 when stopped). Hides
    // Component::time(); use engine().time() for the clock in here.
    float time() const { return static_cast<float>(position_); }
    void setClip(std::shared_ptr<AudioClip> c); // stops a playing source

    void onEnable() override;
    void onDisable() override;

    static void describe(ClassBuilder<AudioSource>& c);

  private:
    friend class AudioMixer;
    enum class Advance { Going, Wrapped, Ended };
    Advance advance(double seconds); // called by the mixer once per frame
    AudioMixer* mixer() const;

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    std::shared_ptr<AudioClip> playingClip_; // `clip` may be reassigned mid-play
};

} // namespace platform
