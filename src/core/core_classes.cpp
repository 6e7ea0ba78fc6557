#include "core/core_classes.hpp"

#include "core/game_menager.hpp"
#include "core/global_variables.hpp"
#include "core/order_book.hpp"
#include "core/menus/menu.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/scene_flow/animator_controller.hpp"
#include "core/scene_flow/home_btn.hpp"
#include "core/scene_flow/intro_loading.hpp"
#include "core/scene_flow/loading_enable.hpp"
#include "core/scene_flow/placeholder_scene.hpp"
#include "core/scene_flow/splash_scene.hpp"
#include "core/scene_flow/transition_scene_controller.hpp"
#include "platform/core/class_info.hpp"

namespace game {

namespace {

template <class T>
void addOnce(platform::ClassRegistry& r, const char* name) {
    if (!r.find(name)) r.add<T>(name);
}

} // namespace

void registerCoreClasses() {
    auto& r = platform::ClassRegistry::global();
    addOnce<GameMenager>(r, "GameMenager");
    addOnce<GlobalVariables>(r, "GlobalVariables");
    addOnce<OrderBook>(r, "OrderBook");
    addOnce<IntroLoading>(r, "IntroLoading");
    addOnce<SplashScene>(r, "SplashScene");
    addOnce<TransitionSceneController>(r, "TransitionSceneController");
    addOnce<animatorController>(r, "animatorController");
    addOnce<HomeBtn>(r, "HomeBtn");
    addOnce<loadingEnable>(r, "loadingEnable");
    addOnce<Menu>(r, "Menu");
    addOnce<MenuManager>(r, "MenuManager");
    addOnce<PlaceholderScene>(r, "PlaceholderScene");
}

} // namespace game
