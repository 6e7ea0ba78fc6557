/*
 * Builds small audio files in memory, byte by byte, and saves them to disk. The put helpers append
 * integers low byte first, as both RIFF and Ogg want, and the two builders call them strictly in
 * file order. Nothing is patched afterwards, so each size is worked out before the header that
 * holds it.
 */
#include "support/sound_files.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace sound_files {
namespace {

void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

void put64(std::vector<std::uint8_t>& b, std::int64_t v) {
    put32(b, std::uint32_t(std::uint64_t(v)));
    put32(b, std::uint32_t(std::uint64_t(v) >> 32));
}

void text(std::vector<std::uint8_t>& b, const char* s) {
    for (; *s; ++s)
        b.push_back(std::uint8_t(*s));
}

// The packet gets a single entry in the page's segment table, so it must stay under 255 bytes: 255
// would mean that the packet goes on.
void oggPage(std::vector<std::uint8_t>& b, std::uint8_t flags, std::int64_t granule, std::uint32_t serial,
             std::uint32_t seq, const std::vector<std::uint8_t>& packet) {
    text(b, "OggS");
    b.push_back(0);
    b.push_back(flags);
    put64(b, granule);
    put32(b, serial);
    put32(b, seq);
    put32(b, 0); // checksum: not checked when reading the length
    b.push_back(1);
    b.push_back(std::uint8_t(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

} // namespace

std::vector<std::uint8_t> silentWav(double seconds, WavFormat f) {
    std::uint32_t frameBytes = std::uint32_t(f.channels * f.bits / 8);
    // Rounds to the nearest whole frame: 0.5 s at 22050 Hz gives 11025 frames, or 22050 bytes in
    // 16-bit mono.
    std::uint32_t frames = std::uint32_t(seconds * f.rate + 0.5);
    std::uint32_t dataBytes = frames * frameBytes;
    std::vector<std::uint8_t> b;
    text(b, "RIFF");
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the fmt chunk, 8 for the data
    // chunk's header, then the samples.
    put32(b, 36 + dataBytes);
    text(b, "WAVE");
    text(b, "fmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, std::uint32_t(f.channels));
    put32(b, std::uint32_t(f.rate));
    put32(b, std::uint32_t(f.rate) * frameBytes);
    put16(b, frameBytes);
    put16(b, std::uint32_t(f.bits));
    text(b, "data");
    put32(b, dataBytes);
    // 8-bit WAV samples are unsigned, so their silence is the midpoint 128, not 0.
    b.resize(b.size() + dataBytes, f.bits == 8 ? 128 : 0);
    return b;
}

std::vector<std::uint8_t> oggHeaders(std::uint32_t rate, std::int64_t samples, bool trailing) {
    constexpr std::uint32_t kSerial = 1234;
    std::vector<std::uint8_t> id;
    id.push_back(1);
    text(id, "vorbis");
    put32(id, 0);    // version
    id.push_back(1); // channels
    put32(id, rate);
    put32(id, 0);
    put32(id, 0);
    put32(id, 0);
    id.push_back(0xb8); // block sizes
    id.push_back(1);    // framing
    std::vector<std::uint8_t> b;
    // Flag 2 marks the first page of a stream.
    oggPage(b, 2, 0, kSerial, 0, id);
    oggPage(b, 0, samples, kSerial, 1, {0});
    if (trailing) {
        oggPage(b, 0, -1, kSerial, 2, {0});
        // Ten times the samples under another serial, so a reader that mixes up the streams gets a
        // plainly wrong length.
        oggPage(b, 2, samples * 10, kSerial + 1, 0, {0});
    }
    return b;
}

void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pizza-audio-XXXXXX").string();
    // Fills in the X's in place, so the pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace sound_files
