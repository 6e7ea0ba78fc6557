// The scenes of the build list by name and by the build indices the code
// relies on, and the transition curtain every making scene carries.
#pragma once

#include <string_view>

namespace game::scenes {

inline constexpr std::string_view Splash = "Splash";
inline constexpr std::string_view MainScene = "MainScene";
inline constexpr std::string_view MakeDough = "MakeDough";
inline constexpr std::string_view DeliveryScene = "checkOrderAndDeliverPizza";
inline constexpr std::string_view TransitionScene = "TransitionScene";

// The five making stations are consecutive in the build list; the delivery
// scene follows them and ends an order.
inline constexpr int firstStationIndex = 3;
inline constexpr int lastStationIndex = 7;
inline constexpr int deliveryIndex = 8;

inline constexpr std::string_view curtainPath = "TransitionScreenHolder/AnimationHolder";
inline constexpr std::string_view curtainShow = "TransitionShow"; // closes over the screen
inline constexpr std::string_view curtainHide = "TransitionHide"; // opens

} // namespace game::scenes
