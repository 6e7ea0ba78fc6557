/*
 * Keeps one voice per started source and, with a device open, tries to give it a mixer channel.
 * Sources report play, stop and pause here at once; afterUpdate then advances each source's clock
 * and brings its channel into line. The clock decides when a voice ends, not the channel, so the
 * same path runs without a device, where voices stay at channel -1.
 */
#include "platform/audio/audio_mixer.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_samples.hpp"
#include "platform/audio/mixer_session.hpp"
#include "platform/core/engine.hpp"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

int mixerVolume(const AudioSource& s) {
    if (s.mute) return 0;
    float v = s.volume;
    if (!(v > 0)) return 0; // also NaN
    // A volume of 0.5 gives 64 of the mixer's 128 steps; 3.0 is cut to 1 and gives 128.
    return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

AudioMixer::AudioMixer(bool openDevice) {
    if (openDevice) session_ = MixerSession::open();
}

AudioMixer::~AudioMixer() {
    for (auto& v : voices_)
        release(v);
}

AudioMixer::Voice* AudioMixer::voiceOf(const AudioSource& s) {
    for (auto& v : voices_)
        if (v.source.get() == &s) return &v;
    return nullptr;
}

int AudioMixer::channelOf(const AudioSource& s) const {
    for (auto& v : voices_)
        if (v.source.get() == &s) return v.channel;
    return -1;
}

void AudioMixer::started(AudioSource& s) {
    Voice* v = voiceOf(s);
    if (!v) {
        voices_.push_back(Voice{Ref<AudioSource>(s)});
        v = &voices_.back();
    }
    // A source played again keeps its voice and channel, so the clip restarts there instead of
    // sounding twice.
    startChannel(*v, s);
}

void AudioMixer::stopped(AudioSource& s) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source.get() == &s; });
    if (it == voices_.end()) return;
    release(*it);
    voices_.erase(it);
}

void AudioMixer::pausedChanged(AudioSource& s) {
    if (Voice* v = voiceOf(s)) syncChannel(*v, s);
}

void AudioMixer::startChannel(Voice& v, AudioSource& s) {
    if (!session_ || !s.playingClip_ || !s.playingClip_->audible()) {
        release(v); // a silent clip replacing an audible one
        return;
    }
    if (v.channel < 0) v.channel = session_->takeChannel();
    // With no channel to be had, the voice stays listed and the source's clock still runs,
    // silently until it is played again.
    if (v.channel < 0) return;
    v.channelVolume = mixerVolume(s);
    Mix_Volume(v.channel, v.channelVolume);
    v.channelLoops = s.loop;
    // Playing a channel also unpauses it, so the next syncChannel must see a difference to pause
    // it again.
    v.channelPaused = false;
    if (Mix_PlayChannel(v.channel, s.playingClip_->samples()->chunk, s.loop ? -1 : 0) < 0) release(v);
}

void AudioMixer::syncChannel(Voice& v, const AudioSource& s) {
    if (v.channel < 0) return;
    int level = mixerVolume(s);
    if (level != v.channelVolume) {
        Mix_Volume(v.channel, level);
        v.channelVolume = level;
    }
    // Either reason is enough: a source unpaused while the application is paused stays quiet until
    // both are over.
    bool pause = appPaused_ || s.isPaused();
    if (pause != v.channelPaused) {
        if (pause)
            Mix_Pause(v.channel);
        else
            Mix_Resume(v.channel);
        v.channelPaused = pause;
    }
}

void AudioMixer::release(Voice& v) {
    if (v.channel >= 0 && session_) session_->releaseChannel(v.channel);
    v.channel = -1;
}

void AudioMixer::afterUpdate(Engine& e) {
    appPaused_ = e.paused();
    double dt = appPaused_ ? 0.0 : e.time().unscaledDelta();
    // Nothing here calls game code, so the list stays put while we walk it.
    for (auto it = voices_.begin(); it != voices_.end();) {
        AudioSource* s = it->source.get();
        // A voice whose source is gone ends like a finished clip, which frees its channel.
        AudioSource::Advance step = s ? s->advance(dt) : AudioSource::Advance::Ended;
        if (step == AudioSource::Advance::Ended) {
            release(*it);
            it = voices_.erase(it);
            continue;
        }
        // A channel played once runs out at the wrap; sound the next round.
        if (step == AudioSource::Advance::Wrapped && it->channel >= 0 && !it->channelLoops)
            startChannel(*it, *s);
        syncChannel(*it, *s);
        ++it;
    }
}

} // namespace platform
