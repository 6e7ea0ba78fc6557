// Sound files made by the tests: PCM WAV files of silence, a minimal Ogg
// Vorbis stream (headers only, enough to read its length) and a scratch
// folder to put them in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sound_files {

struct WavFormat {
    int rate = 22050;
    int channels = 1;
    int bits = 16;
};

std::vector<std::uint8_t> silentWav(double seconds, WavFormat format = {});

// An Ogg stream whose Vorbis header says `rate` and whose last page ends at
// `samples`; `trailing` adds a later page of another stream that must be
// ignored, and a last page with granule -1 that must be skipped.
std::vector<std::uint8_t> oggHeaders(std::uint32_t rate, std::int64_t samples, bool trailing = false);

void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

// A fresh folder under the system's temporary folder, removed at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace sound_files
