#include "core/global_variables.hpp"

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"

namespace game {

bool GlobalVariables::mainsceneloaded = false;
bool GlobalVariables::takeAnotherOrder = false;
bool GlobalVariables::canShowCrossPromoInterHome = false;
bool GlobalVariables::mainSceneToBeLoaded = false;
std::string GlobalVariables::applicationID;

void GlobalVariables::awake() {
    engine().keepAcrossLoads(&object());
    applicationID = "package.name";
}

void GlobalVariables::DisableLog() {
    platform::Log::setEnabled(false);
}

void GlobalVariables::describe(platform::ClassBuilder<GlobalVariables>& c) {
    c.op("DisableLog", &GlobalVariables::DisableLog);
    c.shown("mainsceneloaded", [](const GlobalVariables&) { return mainsceneloaded; });
    c.shown("takeAnotherOrder", [](const GlobalVariables&) { return takeAnotherOrder; });
    c.shown("mainSceneToBeLoaded", [](const GlobalVariables&) { return mainSceneToBeLoaded; });
    c.shown("canShowCrossPromoInterHome", [](const GlobalVariables&) { return canShowCrossPromoInterHome; });
    c.shown("applicationID", [](const GlobalVariables&) { return applicationID; });
}

} // namespace game
