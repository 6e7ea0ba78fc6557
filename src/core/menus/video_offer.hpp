// The offer of a locked item's video pop-up: its watch button asks the ad
// manager for a rewarded video; a video watched to the end unlocks the item
// the menu prepared in the game manager (`unlock`), and either way the
// pop-up closes. A video closed early or failed unlocks nothing. Each
// request is answered once: a later stray answer of the host does nothing.
// The pop-up is the offer's own object unless `popUp` names another.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

namespace game {

class VideoUnlockOffer : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> popUp;

    void WatchVideo();

    static void describe(platform::ClassBuilder<VideoUnlockOffer>& c);

private:
    void closePopUp();
};

} // namespace game
