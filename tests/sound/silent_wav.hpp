// Tiny sound files for the sound tests: PCM WAV files of silence written
// into a scratch folder that goes away with the test.
#pragma once

#include <filesystem>
#include <string>

namespace sound_test {

// <folder>/<name>.wav holding `seconds` of 8 kHz mono 16-bit silence.
void writeSilentWav(const std::filesystem::path& folder, const std::string& name, double seconds);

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

} // namespace sound_test
