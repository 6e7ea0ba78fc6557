/*
 * Links a pop-up's watch button to the ad manager through two callbacks, one for success and one
 * for failure, that share a single flag. Without an ad manager nothing happens and the pop-up
 * stays open.
 */
#include "core/menus/video_offer.hpp"

#include "ads/ad_manager.hpp"
#include "core/game_menager.hpp"
#include "core/menus/menu_manager.hpp"
#include "platform/core/engine.hpp"

#include <memory>

namespace game {

void VideoUnlockOffer::closePopUp() {
    if (MenuManager* m = MenuManager::ofScene(engine())) m->ClosePopUpMenu(popUp ? popUp.get() : &object());
}

void VideoUnlockOffer::WatchVideo() {
    auto& ads = ADManager::instance;
    if (!ads) return;
    // Shared by both answers, so only the first one counts.
    auto open = std::make_shared<bool>(true);
    // The answer may arrive after this object is destroyed, so closing depends on the Ref; the
    // unlock does not and still takes place.
    platform::Ref<VideoUnlockOffer> self(this);
    ads->showVideo(
        [open, self] {
            if (!*open) return;
            *open = false;
            if (GameMenager::instance) GameMenager::instance->unlock();
            if (self) self->closePopUp();
        },
        [open, self] {
            if (!*open) return;
            *open = false;
            if (self) self->closePopUp();
        });
}

void VideoUnlockOffer::describe(platform::ClassBuilder<VideoUnlockOffer>& c) {
    c.field("popUp", &VideoUnlockOffer::popUp).op("WatchVideo", &VideoUnlockOffer::WatchVideo);
}

} // namespace game
