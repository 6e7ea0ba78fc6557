#include "core/core_classes.hpp"

#include "core/game_menager.hpp"
#include "core/global_variables.hpp"
#include "core/order_book.hpp"
#include "core/pizza_display.hpp"
#include "core/menus/menu.hpp"
#include "core/menus/menu_manager.hpp"
#include "core/menus/video_offer.hpp"
#include "core/scene_flow/animator_controller.hpp"
#include "core/scene_flow/home_btn.hpp"
#include "core/scene_flow/intro_loading.hpp"
#include "core/scene_flow/loading_enable.hpp"
#include "core/scene_flow/placeholder_scene.hpp"
#include "core/scene_flow/splash_scene.hpp"
#include "core/scene_flow/transition_scene_controller.hpp"
#include "core/task_panel_pop_up.hpp"
#include "core/young/parent_area.hpp"
#include "core/young/parent_gate_pop_up.hpp"
#include "core/young/young_players_only.hpp"
#include "platform/core/class_info.hpp"

namespace game {

void registerCoreClasses() {
    auto& r = platform::ClassRegistry::global();
    r.ensure<GameMenager>("GameMenager");
    r.ensure<GlobalVariables>("GlobalVariables");
    r.ensure<OrderBook>("OrderBook");
    r.ensure<IntroLoading>("IntroLoading");
    r.ensure<SplashScene>("SplashScene");
    r.ensure<TransitionSceneController>("TransitionSceneController");
    r.ensure<animatorController>("animatorController");
    r.ensure<HomeBtn>("HomeBtn");
    r.ensure<loadingEnable>("loadingEnable");
    r.ensure<Menu>("Menu");
    r.ensure<MenuManager>("MenuManager");
    r.ensure<VideoUnlockOffer>("VideoUnlockOffer");
    r.ensure<PlaceholderScene>("PlaceholderScene");
    r.ensure<PizzaDisplay>("PizzaDisplay");
    r.ensure<ParentGatePopUp>("ParentGatePopUp");
    r.ensure<ParentArea>("ParentArea");
    r.ensure<YoungPlayersOnly>("YoungPlayersOnly");
    r.ensure<TaskPanelPopUp>("TaskPanelPopUp");
}

} // namespace game
