// The game-centre entry of the phone maker's store: its button shows once a
// day. The day of the month of the last entry is saved; the button shows
// on any other day of the month (so an entry on the 5th hides it on the
// 5th of later months too). The entry itself is the host's; the game hears
// of a successful one through the ad manager.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/scene_object.hpp"

#include <string_view>

namespace game {

inline constexpr std::string_view kemraDayKey = "kemra_gamecenter_day";

class KemraScript : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> gamecenterLayer; // the dialog offering the game centre
    platform::Ref<platform::SceneObject> btn1;
    platform::Ref<platform::SceneObject> btn2;

    void start() override;
    void clickbtn();
    void open();
    // The host reported a successful entry.
    void entered();

    static void describe(platform::ClassBuilder<KemraScript>& c);

private:
    int today() const;
};

} // namespace game
