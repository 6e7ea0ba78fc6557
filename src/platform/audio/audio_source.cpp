/*
 * Holds a source's playback state as a clock that runs with or without a device. Play, stop, pause
 * and unpause change the state first and then tell the engine's mixer, if there is one. The mixer
 * calls advance each frame and acts on the answer: keep going, sound another round or drop the
 * voice. With no mixer the state still changes, but nothing moves the position on.
 */
#include "platform/audio/audio_source.hpp"

#include "platform/audio/audio_mixer.hpp"
#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

#include <cmath>

namespace platform {
namespace {

// Frame times summed in floating point land a hair either side of a clip's
// end; within this, the end counts as reached.
constexpr double kEndSlack = 1e-6;

} // namespace

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake);
    c.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
    c.op("Pause", &AudioSource::pause).op("UnPause", &AudioSource::unPause);
    c.shown("isPlaying", [](const AudioSource& s) { return s.isPlaying(); });
    c.shown("time", [](const AudioSource& s) { return s.time(); });
}

AudioMixer* AudioSource::mixer() const {
    Engine* e = object().engine();
    return e ? e->service<AudioMixer>() : nullptr;
}

void AudioSource::play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::warning("AudioSource on " + object().path() + " cannot play while disabled or inactive");
        return;
    }
    playing_ = true;
    paused_ = false;
    position_ = 0;
    // Held apart from the public field, so advance can notice when that is reassigned during play.
    playingClip_ = clip;
    if (auto* m = mixer()) m->started(*this);
}

void AudioSource::stop() {
    // When a clip runs out, advance clears playing_ and the mixer drops the voice itself, so a
    // later stop has nothing to report.
    bool was = playing_;
    playing_ = false;
    paused_ = false;
    position_ = 0;
    playingClip_.reset();
    if (was)
        if (auto* m = mixer()) m->stopped(*this);
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (auto* m = mixer()) m->pausedChanged(*this);
}

void AudioSource::unPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    if (auto* m = mixer()) m->pausedChanged(*this);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
    if (c == clip) return;
    stop();
    clip = std::move(c);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
}

AudioSource::Advance AudioSource::advance(double seconds) {
    // A paused source also answers Going, so the mixer keeps its voice for unPause.
    if (!playing_ || paused_) return Advance::Going;
    if (clip != playingClip_) { // a new clip waits for the next play
        playing_ = false;
        position_ = 0;
        playingClip_.reset();
        return Advance::Ended;
    }
    double length = playingClip_ ? playingClip_->duration() : 0;
    position_ += seconds;
    if (position_ + kEndSlack < length) return Advance::Going;
    if (loop && length > 0) {
        // A 2 s clip at 1.9 moved on by 0.25 reaches 2.15 and wraps to 0.15; a step longer than
        // the clip loses all its whole rounds.
        position_ = std::fmod(position_, length);
        // At 1.9999995 of 2 s the end counts as reached, but fmod leaves the position there;
        // without this reset the next frame would wrap a second time.
        if (length - position_ <= kEndSlack) position_ = 0;
        return Advance::Wrapped;
    }
    if (loop) { // an empty clip loops in place
        position_ = 0;
        return Advance::Going;
    }
    playing_ = false;
    position_ = 0;
    playingClip_.reset();
    return Advance::Ended;
}

} // namespace platform
