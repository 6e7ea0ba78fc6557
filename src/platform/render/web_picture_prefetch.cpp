// In the page there are no threads to decode on ahead of need: a picture is
// decoded when its texture first needs it, on the main thread. The picture
// library puts an expected scene's pictures on the GPU a few a frame while
// the curtain is closed, so the decoding is spread over those frames too.
#include "platform/render/picture_prefetch.hpp"

namespace platform::picture_prefetch {

void start(const std::vector<std::filesystem::path>&) {}

std::optional<PixelImage> take(const std::filesystem::path&) {
    return std::nullopt;
}

void startOne(const std::filesystem::path&) {}

bool started(const std::filesystem::path&) {
    return false;
}

bool threaded() {
    return false;
}

bool decoding(const std::filesystem::path&) {
    return false;
}

void discard(const std::filesystem::path&) {}

} // namespace platform::picture_prefetch
