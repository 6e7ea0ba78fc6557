/*
 * Works out a sound file's length from its bytes, picking the reader by the opening magic and not
 * by the file name. For WAV, SDL loads the data and its byte count is divided down to seconds. For
 * Ogg, the first page gives the stream's serial and rate, and a search back from the end finds the
 * final position. Failures are thrown as std::runtime_error with the reason.
 */
#include "platform/audio/clip_length.hpp"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Least significant byte first, whatever the host's byte order or the pointer's alignment: 44 AC
// 00 00 in hex gives 44100.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::int64_t le64(const std::uint8_t* p) {
    return static_cast<std::int64_t>(std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32);
}

bool startsWith(std::span<const std::uint8_t> b, std::size_t at, const char* magic) {
    std::size_t n = std::strlen(magic);
    // The size is tested first, so the comparison cannot run past the end.
    return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

double wavSeconds(std::span<const std::uint8_t> bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw std::runtime_error(SDL_GetError());
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &format, &buf, &len)) throw std::runtime_error(SDL_GetError());
    SDL_FreeWAV(buf);
    // For 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz last 1 second.
    double frameBytes = double(SDL_AUDIO_BITSIZE(format.format) / 8) * format.channels;
    if (format.freq <= 0 || frameBytes <= 0) throw std::runtime_error("WAV file without a sample format");
    return len / frameBytes / format.freq;
}

constexpr std::size_t kPageHeader = 27;

double oggSeconds(std::span<const std::uint8_t> b) {
    // First page: the Vorbis identification packet.
    if (b.size() < kPageHeader) throw std::runtime_error("Ogg file too short");
    std::size_t segments = b[26];
    // The header is followed by one length byte per segment: with 1 segment the packet starts at
    // byte 28.
    std::size_t packet = kPageHeader + segments;
    if (!startsWith(b, packet, "\x01vorbis") || b.size() < packet + 16)
        throw std::runtime_error("Ogg file without a Vorbis stream");
    std::uint32_t serial = le32(b.data() + 14);
    std::uint32_t rate = le32(b.data() + packet + 12);
    if (rate == 0) throw std::runtime_error("Vorbis stream with no sample rate");
    // The last page of the stream that ends a packet carries the total
    // sample count as its granule position (-1 means "no packet ends here").
    for (std::size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        // The search starts at the last place where a whole page header fits, so the fixed offsets
        // below stay inside the data. Pages with another serial belong to other streams.
        if (!startsWith(b, at, "OggS") || le32(b.data() + at + 14) != serial) continue;
        std::int64_t granule = le64(b.data() + at + 6);
        if (granule >= 0) return double(granule) / rate;
    }
    throw std::runtime_error("Ogg file without an end position");
}

} // namespace

double soundFileSeconds(std::span<const std::uint8_t> bytes) {
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return wavSeconds(bytes);
    if (startsWith(bytes, 0, "OggS")) return oggSeconds(bytes);
    throw std::runtime_error("not a WAV or Ogg Vorbis file");
}

} // namespace platform
