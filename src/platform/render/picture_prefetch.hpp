// Pictures decoded ahead of need on three threads that stay: while the
// program is still opening its window, fonts and sound, so the start-up
// scene's pictures are ready, or nearly, when its first frame draws them;
// a coming scene's while the curtain closes; and the game's others as it
// plays.
// A picture library decoding a file that was started here takes these
// pixels instead of reading the file again.
#pragma once

#include "platform/base/pixels.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace platform::picture_prefetch {

// Starts decoding these files; ones already started are left alone.
void start(const std::vector<std::filesystem::path>& files);

// The pixels of a file started here, waiting for its thread, and forgets
// it; nothing when it was not started. A failed decode throws as reading
// the file would have.
std::optional<PixelImage> take(const std::filesystem::path& file);

// Starts decoding one file (the game's pictures decoded ahead while it
// plays); one already started is left alone.
void startOne(const std::filesystem::path& file);

// Whether a file was started here and its pixels not taken yet.
bool started(const std::filesystem::path& file);

// Whether decoding here runs on threads at all (not in the page).
bool threaded();

// Whether a file started here is still being decoded (false once it is
// done, taken, or was never started).
bool decoding(const std::filesystem::path& file);

// Forgets a file started here whose pixels nobody will take (a scene that
// did not come after all), waiting for its thread if it still runs.
void discard(const std::filesystem::path& file);

} // namespace platform::picture_prefetch
