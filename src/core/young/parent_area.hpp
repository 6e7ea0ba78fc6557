// The parent area of the title screen, behind the parent gate: the sound
// switch, the rating and a switch that asks the host for no interstitials
// (saved under "noInterstitials"). While it is shown the gate stays open,
// so what it offers goes out without asking again.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

#include <vector>

namespace game {

inline constexpr const char* kNoInterstitialsKey = "noInterstitials";

class ParentArea : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> noInterstitialsMark; // shown while interstitials are off
    // Sound-off overlays to bring up to date (the area's own and the title's).
    std::vector<platform::Ref<platform::SceneObject>> soundOffMarks;

    void Open();  // bound to the title's grown-up button: the gate, then the area
    void Close(); // bound to its close button
    void SwitchInterstitials();
    void ShowRating(); // the scene's rate pop-up, over the area

    void onEnable() override;
    void onDisable() override;

    static void describe(platform::ClassBuilder<ParentArea>& c);

private:
    void show();
    void release();
    void showMarks();

    bool holding_ = false;
};

} // namespace game
