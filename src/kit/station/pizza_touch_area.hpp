// The touch area over the pizza, shared by the cheese-and-toppings and the
// bake scenes: its collider tells the scene's controller when the pointer
// enters or leaves the pizza. In any other scene it does nothing.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"
#include "platform/view/pointer.hpp"

#include <string_view>

namespace game {

class PizzaTouchTarget;

class puttingToppingsOrCheesesOnPizza : public platform::Behaviour, public platform::PointerHandler {
public:
    static constexpr std::string_view kToppingsScene = "CheesesAndToppings";
    static constexpr std::string_view kBakeScene = "BakeAndSeasonings";

    platform::Vec3 startPos{};

    void start() override;

    std::uint32_t pointerEvents() const override { return platform::PointerEnter | platform::PointerExit; }
    void onPointerEnter(platform::PointerEvent&) override;
    void onPointerExit(platform::PointerEvent&) override;

    static void describe(platform::ClassBuilder<puttingToppingsOrCheesesOnPizza>& c);

private:
    // The controller of this scene, looked up again while it is missing.
    PizzaTouchTarget* target();
    bool inStationScene() const;

    PizzaTouchTarget* ctsc_ = nullptr; // in the cheese-and-toppings scene
    PizzaTouchTarget* bscs_ = nullptr; // in the bake scene
};

} // namespace game
