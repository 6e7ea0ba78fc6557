#include "front/front_classes.hpp"

#include "core/menus/rate.hpp"
#include "core/core_classes.hpp"
#include "front/char_controller.hpp"
#include "front/deliver_scene_controller.hpp"
#include "front/delivered_pizza_look.hpp"
#include "front/main_scene_controller.hpp"
#include "front/move_objects.hpp"
#include "platform/core/class_info.hpp"

namespace game {

namespace {

template <class T>
void addOnce(platform::ClassRegistry& r, const char* name) {
    if (!r.find(name)) r.add<T>(name);
}

} // namespace

void registerFrontClasses() {
    registerCoreClasses(); // the order book and menus the front's scenes hold
    auto& r = platform::ClassRegistry::global();
    addOnce<Rate>(r, "Rate");
    addOnce<CharController>(r, "CharController");
    addOnce<DeliverSceneController>(r, "DeliverSceneController");
    addOnce<DeliveredPizzaLook>(r, "DeliveredPizzaLook");
    addOnce<MainSceneController>(r, "MainSceneController");
    addOnce<OnMainSceneScriptForMoveObjects>(r, "OnMainSceneScriptForMoveObjects");
}

} // namespace game
