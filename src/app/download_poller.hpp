// Hands finished picture downloads back to the game between frames (step 1).
// Game code starts downloads on the PictureDownloader service; the handlers
// that take the results are wired in game_modules.cpp. A result nobody takes
// is dropped with a warning.
#pragma once

#include "platform/core/engine_system.hpp"
#include "platform/host/picture_downloader.hpp"

#include <functional>
#include <vector>

namespace platform::app {

class DownloadPoller : public EngineSystem {
public:
    // Returns true when it took the result.
    using Handler = std::function<bool(Engine&, const DownloadResult&)>;

    explicit DownloadPoller(PictureDownloader& downloader) : downloader_(downloader) {}
    void addHandler(Handler h) { handlers_.push_back(std::move(h)); }
    // Has the downloader load its library once the first frame is out (a
    // run whose pictures download soon): not in the start, which it would
    // slow, nor in a later scene's frames.
    void prepareAfterFirstFrame() { framesBeforePrepare_ = 1; }
    void deliver(Engine& engine) override;

private:
    PictureDownloader& downloader_;
    int framesBeforePrepare_ = -1; // -1: not asked
    std::vector<Handler> handlers_;
};

} // namespace platform::app
