// The length of a sound file, read from its bytes without a sound device,
// so a clip is just as long headless as in the window program. WAV files
// are read by SDL; for Ogg Vorbis the sample rate comes from the first
// header and the sample count from the last page, with no decoding.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Seconds of sound; throws std::runtime_error with the reason when the
// bytes are not a WAV or Ogg Vorbis file we can read.
double soundFileSeconds(std::span<const std::uint8_t> bytes);

} // namespace platform
