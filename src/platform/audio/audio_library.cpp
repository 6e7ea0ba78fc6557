#include "platform/audio/audio_library.hpp"

#include "platform/audio/clip_length.hpp"
#include "platform/audio/clip_samples.hpp"
#include "platform/base/log.hpp"
#include "platform/core/load_context.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
namespace {

// Sounds are short effects and music loops; anything bigger is not ours.
constexpr Sint64 kMaxFileBytes = 64ll << 20;

// A clip name is a plain file stem: data cannot reach outside the folder.
bool plainName(const std::string& n) {
    if (n.empty() || n.front() == '.') return false;
    for (char ch : n)
        if (ch == '/' || ch == '\\' || ch == '\0' || ch == ':') return false;
    return true;
}

// Nothing when there is no such file; throws when it cannot be read whole.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    Sint64 size = SDL_RWsize(rw);
    std::vector<std::uint8_t> bytes;
    bool whole = size >= 0 && size <= kMaxFileBytes;
    if (whole) {
        bytes.resize(static_cast<std::size_t>(size));
        whole = SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(rw);
    if (!whole)
        throw FieldError("sound '" + name + "' cannot be read: " + path + " is too big or unreadable");
    return bytes;
}

std::shared_ptr<const AudioClip::Samples> decode(const std::string& name,
                                                 const std::vector<std::uint8_t>& bytes) {
    auto session = MixerSession::current();
    if (!session) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        // Its length is known, so the game goes on exactly as it would.
        Log::warning("audio: sound '" + name + "' cannot be decoded, it plays silently (" + Mix_GetError() +
                     ")");
        return nullptr;
    }
    return std::make_shared<const AudioClip::Samples>(chunk, std::move(session));
}

} // namespace

AudioLibrary::AudioLibrary(std::string soundFolder, bool decodeForDevice)
    : folder_(std::move(soundFolder)), decode_(decodeForDevice) {}

std::shared_ptr<AudioClip> AudioLibrary::get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto clip = load(name);
    cache_.emplace(name, clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioLibrary::load(const std::string& name) {
    if (!plainName(name)) throw FieldError("unknown sound '" + name + "'");
    for (const char* ext : {".wav", ".ogg"}) {
        auto bytes = readFile(folder_ + "/" + name + ext, name);
        if (!bytes) continue;
        double seconds = 0;
        try {
            seconds = soundFileSeconds(*bytes);
        } catch (const std::exception& e) {
            throw FieldError("sound '" + name + "' cannot be read: " + e.what());
        }
        return std::make_shared<AudioClip>(name, seconds, decode_ ? decode(name, *bytes) : nullptr);
    }
    throw FieldError("unknown sound '" + name + "'");
}

} // namespace platform
