/*
 * Starts a video and hands over a callback that unlocks through the game manager.
 */
#include "kit/station/video_unlock_offer.hpp"

#include "ads/ad_manager.hpp"
#include "core/game_menager.hpp"

namespace game {

void VideoUnlockOffer::watch() {
    if (!ADManager::instance) return;
    ADManager::instance->showVideo(
        [] {
            // The manager is fetched when the callback runs, so one gone by then is skipped.
            if (GameMenager* gm = GameMenager::instance.get()) gm->unlock();
        },
        nullptr);
}

void VideoUnlockOffer::describe(platform::ClassBuilder<VideoUnlockOffer>& c) {
    c.op("watch", &VideoUnlockOffer::watch);
}

} // namespace game
