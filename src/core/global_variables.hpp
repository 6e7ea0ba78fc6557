// Facts carried between the main scene, the delivery scene and the
// transition scene for the whole run.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

#include <string>

namespace game {

class GlobalVariables : public platform::Behaviour {
public:
    static bool mainsceneloaded;
    static bool takeAnotherOrder;
    static bool canShowCrossPromoInterHome;
    static bool mainSceneToBeLoaded;
    static std::string applicationID;

    void awake() override;
    // Switches the debug log off.
    void DisableLog();

    static void describe(platform::ClassBuilder<GlobalVariables>& c);
};

} // namespace game
