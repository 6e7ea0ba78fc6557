// What AudioClip::Samples holds: a chunk decoded by the mixer for the open
// device. Private to the audio module; the only header here that names SDL.
#pragma once

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/mixer_session.hpp"

#include <SDL_mixer.h>

#include <memory>

namespace platform {

struct AudioClip::Samples {
    Mix_Chunk* chunk = nullptr;
    // Keeps the device open until the chunk is freed, whatever outlives what.
    std::shared_ptr<MixerSession> session;

    Samples(Mix_Chunk* c, std::shared_ptr<MixerSession> s) : chunk(c), session(std::move(s)) {}
    Samples(const Samples&) = delete;
    Samples& operator=(const Samples&) = delete;
    ~Samples() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

} // namespace platform
