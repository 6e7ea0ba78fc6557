/*
 * Builds a whole WAV file in memory, then writes it in one go. The helpers append to one buffer,
 * so the order of their calls is the file's layout. A scratch folder lives exactly as long as its
 * object.
 */
#include "silent_wav.hpp"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace sound_test {
namespace {

// Low byte first on any host: 8000 in 4 bytes becomes 40 1F 00 00.
void le(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void tag(std::vector<char>& out, std::string_view four) {
    out.insert(out.end(), four.begin(), four.end());
}

} // namespace

void writeSilentWav(const std::filesystem::path& folder, const std::string& name, double seconds) {
    constexpr std::uint32_t rate = 8000, channels = 1, bits = 16;
    constexpr std::uint32_t blockAlign = channels * bits / 8;
    const auto frames = static_cast<std::uint32_t>(seconds * rate + 0.5);
    const std::uint32_t dataBytes = frames * blockAlign;

    std::vector<char> b;
    tag(b, "RIFF");
    // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header,
    // then the samples. For 0.2 s that is 36 + 3200.
    le(b, 36 + dataBytes, 4);
    tag(b, "WAVE");
    tag(b, "fmt ");
    le(b, 16, 4);
    le(b, 1, 2); // PCM
    le(b, channels, 2);
    le(b, rate, 4);
    le(b, rate * blockAlign, 4);
    le(b, blockAlign, 2);
    le(b, bits, 2);
    tag(b, "data");
    le(b, dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);

    std::ofstream file(folder / (name + ".wav"), std::ios::binary);
    file.write(b.data(), static_cast<std::streamsize>(b.size()));
    if (!file) throw std::runtime_error("cannot write " + name + ".wav");
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sound-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace sound_test
