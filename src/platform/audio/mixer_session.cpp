/*
 * Shares one open mixer device between its users and hands out its channels. The slot holds only a
 * weak reference, so the device closes when the last holder, such as a mixer or a decoded clip,
 * lets go, and a later open starts afresh. Until open has succeeded, current gives null. Channels
 * in use are marked in taken_, indexed by channel number.
 */
#include "platform/audio/mixer_session.hpp"

#include "platform/base/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace platform {
namespace {

std::weak_ptr<MixerSession>& slot() {
    static std::weak_ptr<MixerSession> s;
    return s;
}

constexpr int kRate = 44100;
constexpr int kChannelsOut = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 16;

} // namespace

std::shared_ptr<MixerSession> MixerSession::current() {
    return slot().lock();
}

std::shared_ptr<MixerSession> MixerSession::open() {
    // A second caller joins the running session and draws on the same channels.
    if (auto s = slot().lock()) return s;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("audio: no sound device, playing silently (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferFrames) != 0) {
        Log::warning(std::string("audio: no sound device, playing silently (") + Mix_GetError() + ")");
        // No session exists yet to undo the subsystem start in its destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG); // a build without Ogg still plays WAV
    // The mixer stamps a paused channel with the current tick, and a stamp of 0
    // reads as "not paused": a pause in the first millisecond would be lost.
    while (SDL_GetTicks64() == 0)
        SDL_Delay(1);
    std::shared_ptr<MixerSession> s(new MixerSession());
    s->taken_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), false);
    slot() = s;
    return s;
}

MixerSession::~MixerSession() {
    // Sound stops first, then the device closes, and the subsystem it ran on goes last.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerSession::takeChannel() {
    for (std::size_t i = 0; i < taken_.size(); ++i)
        if (!taken_[i]) {
            taken_[i] = true;
            return static_cast<int>(i);
        }
    std::size_t old = taken_.size();
    // With all 16 channels taken this asks for 32 and hands out channel 16, the first new one. If
    // the count does not grow, the caller gets -1.
    int now = Mix_AllocateChannels(static_cast<int>(old * 2));
    if (now <= static_cast<int>(old)) return -1;
    taken_.resize(static_cast<std::size_t>(now), false);
    taken_[old] = true;
    return static_cast<int>(old);
}

void MixerSession::releaseChannel(int channel) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= taken_.size()) return;
    // Halted before it is marked free, so the next taker does not inherit a sound.
    Mix_HaltChannel(channel);
    taken_[static_cast<std::size_t>(channel)] = false;
}

} // namespace platform
