#include "platform/audio/audio_library.hpp"

#include "platform/audio/clip_length.hpp"
#include "platform/audio/clip_samples.hpp"
#include "platform/base/log.hpp"
#include "platform/core/load_context.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <mutex>
#include <string_view>
#include <optional>
#include <vector>

namespace platform {
namespace {

// Sounds are short effects and music loops; anything bigger is not ours.
constexpr Sint64 kMaxFileBytes = 64ll << 20;

// Music decodes on a thread of its own; with no threads (the page) it
// decodes on its first play.
#if defined(PIZZA_THREADS) && !PIZZA_THREADS
constexpr auto kDecodeAside = std::launch::deferred;
#else
constexpr auto kDecodeAside = std::launch::async;
#endif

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

// Its length is known, so a clip that cannot be decoded leaves the game
// going on exactly as it would, silently.
AudioClip::Decoded decode(const std::string& name, const std::vector<std::uint8_t>& bytes,
                          std::shared_ptr<MixerSession> session) {
    // The mixer's decoders are not safe to run side by side (two music files
    // decoded at once could each find the other's decoder half set up), so
    // one decode runs at a time, on whichever thread asks.
    static std::mutex decoding;
    std::lock_guard<std::mutex> one(decoding);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        return {nullptr, "audio: sound '" + name + "' cannot be decoded, it plays silently (" + Mix_GetError() + ")"};
    return {std::make_shared<const AudioClip::Samples>(chunk, std::move(session)), {}};
}

// Compressed music takes long to decode whole; short effects are done at once.
bool decodedAside(const char* ext) {
    return std::string_view(ext) == ".ogg";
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
        auto session = decode_ ? MixerSession::current() : nullptr;
        if (!session) return std::make_shared<AudioClip>(name, seconds);
        if (decodedAside(ext))
            return std::make_shared<AudioClip>(
                name, seconds,
                std::async(kDecodeAside, [name, data = std::move(*bytes), session] {
                    return decode(name, data, session);
                }).share());
        AudioClip::Decoded d = decode(name, *bytes, std::move(session));
        if (!d.warning.empty()) Log::warning(d.warning);
        return std::make_shared<AudioClip>(name, seconds, std::move(d.samples));
    }
    throw FieldError("unknown sound '" + name + "'");
}

} // namespace platform
