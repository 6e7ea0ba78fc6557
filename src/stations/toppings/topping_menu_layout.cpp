/*
 * Computes the positions of a menu's buttons and the width and pivot of the content that holds
 * them. Both functions share one step, so the row and its content agree.
 */
#include "stations/toppings/topping_menu_layout.hpp"

#include <algorithm>

namespace game {

namespace {

constexpr float kGap = 30;
constexpr float kEdge = 20;

float buttonStep(const platform::SceneObject& button) {
    return (button.rect ? button.rect->sizeDelta.x : 250) + kGap;
}

} // namespace

void placeMenuButton(platform::SceneObject& button, std::size_t i) {
    if (!button.rect) return;
    button.rect->anchorMin = {0, 0.5f};
    button.rect->anchorMax = {0, 0.5f};
    // A button 250 wide gives a step of 280, so button 0 sits at x = 160 and button 1 at 440.
    button.rect->anchoredPosition = {kEdge + buttonStep(button) * (static_cast<float>(i) + 0.5f), 0};
}

void fitMenuContent(platform::SceneObject& content, std::size_t count) {
    platform::SceneObject* view = content.parent();
    if (!content.rect || !view || !view->rect) return;
    const float viewWidth = view->rectSize().x;
    const float viewLeft = -view->rect->pivot.x * viewWidth;
    const platform::SceneObject* first = content.child(0);
    const float step = first ? buttonStep(*first) : 0;
    const float width = std::max(viewWidth, step * static_cast<float>(count) + 2 * kEdge);
    content.rect->sizeDelta.x = width;
    // For a view and content 1000 wide with the view's pivot at 0.5, viewLeft is -500 and the
    // pivot becomes 0.845.
    content.rect->pivot.x = (kMenuStartX - viewLeft) / width;
    const platform::Vec3 p = content.localPosition();
    content.setLocalPosition({kMenuStartX, p.y, p.z});
}

} // namespace game
