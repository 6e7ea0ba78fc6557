// The cheese-and-toppings station on a scene built in code: both panels,
// one circle pizza whose touch area is four units wide at the origin, three
// category menus, two cheese buttons and the video pop-up, over a small
// catalogue of its own (egg and ham of meat, a locked olive, squid of the
// sea; mozzarella and a locked blue cheese) whose pictures have the pixel
// sizes the size rule cares about.
#pragma once

#include "core/flow_rig.hpp"

#include "core/catalogues.hpp"
#include "platform/core/scene_object.hpp"

#include <memory>
#include <string>

namespace game {
class CheeseToppingSceneController;
}

namespace toppings_test {

class ToppingsRig : public flow_test::FlowTest {
protected:
    ToppingsRig();

    game::CheeseToppingSceneController& scene();
    platform::SceneObject& find(const std::string& path);
    // The scene as the player enters it from the painting station, first frame run.
    void open();
    // As from the bake scene: the recorded index is higher.
    void openFromBake();

    // Presses and releases over a world point, a frame each.
    void tapAt(platform::Vec2 world);
    void pressAt(platform::Vec2 world);
    void releaseAt(platform::Vec2 world);

    // Opens the category and taps its menu button i (its click).
    void chooseTopping(const std::string& category, std::size_t i);
    platform::SceneObject& menuContent(const std::string& category);

    std::shared_ptr<game::Toppings> toppings;
    std::shared_ptr<game::Cheeses> cheeses;

private:
    void build(Roots& roots);
};

} // namespace toppings_test
