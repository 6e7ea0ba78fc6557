// The audio system of one engine: once per frame (after the per-frame calls
// and routines) it moves every playing source on by the frame's unscaled
// time, ends the ones that reach the end of a non-looping clip and wraps the
// looping ones. With a device open it keeps one mixer channel per sounding
// source in step with that: started with the source, halted when it ends or
// stops, its volume following volume and mute. While the application is
// paused nothing advances and the channels are paused.
// Private to the audio module; installAudio sets it up.
#pragma once

#include "platform/core/engine_system.hpp"
#include "platform/core/ref.hpp"

#include <memory>
#include <vector>

namespace platform {

class AudioSource;
class MixerSession;

class AudioMixer : public EngineSystem {
  public:
    explicit AudioMixer(bool openDevice);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool deviceOpen() const { return session_ != nullptr; }

    // Called by AudioSource.
    void started(AudioSource& s);
    void stopped(AudioSource& s);
    void pausedChanged(AudioSource& s);

    void afterUpdate(Engine& e) override;

    // The mixer channel a source sounds on, -1 if none (for tests).
    int channelOf(const AudioSource& s) const;

  private:
    struct Voice {
        Ref<AudioSource> source;
        int channel = -1;
        bool channelLoops = false;
        bool channelPaused = false;
        int channelVolume = -1;
    };
    Voice* voiceOf(const AudioSource& s);
    void startChannel(Voice& v, AudioSource& s);
    void syncChannel(Voice& v, const AudioSource& s);
    void release(Voice& v);

    std::shared_ptr<MixerSession> session_;
    std::vector<Voice> voices_;
    bool appPaused_ = false;
};

} // namespace platform
