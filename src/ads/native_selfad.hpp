// The native self-ad panel: when enabled it asks the ad manager for an ad
// and stays hidden until one arrives. The host's answer is a description
// (SelfAdDescription): the call-to-action text goes into adtext, the logo
// and the main picture are downloaded into logo and bg. Only one self-ad
// is visible at a time. A refused or failed download keeps the picture the
// image had, and play goes on; an image may wait disabled for its first
// picture, which enables it.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/image.hpp"
#include "platform/render/text.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Engine;
struct DownloadResult;
} // namespace platform

namespace game {

class Native_Selfad : public platform::Behaviour {
public:
    platform::Ref<platform::Text> adtext;
    platform::Ref<platform::Image> logo;
    platform::Ref<platform::Image> bg; // its object is the visible ad
    bool isDelay = false;

    // Every panel that has been enabled, by its scene object.
    using Entry = std::pair<platform::Ref<platform::SceneObject>, platform::Ref<Native_Selfad>>;
    static inline std::vector<Entry> allAd;

    void onEnable() override;
    void flushAd();
    void onAdClick();
    void iv();
    // The host's answer: its description, or none when there is no ad.
    void showAnswer(const std::optional<std::string>& description);
    // Starts the download of url into image on the engine's downloader.
    void loadImg(platform::Ref<platform::Image> image, const std::string& url);

    // The download handler: takes the results of loadImg's downloads.
    static bool takeDownload(platform::Engine& engine, const platform::DownloadResult& result);

    static void describe(platform::ClassBuilder<Native_Selfad>& c);
};

} // namespace game
