// The order book: a panel a scene lets the player open to read the order
// again. On its first frame (the first time it is shown) it writes the
// ordered pizza's order text into the label of its first child and asks for
// an interstitial. Its controls toggle it with Show and close it with Hide.
#pragma once

#include "platform/core/behaviour.hpp"
#include "platform/core/class_info.hpp"

namespace platform {
class Text;
}

namespace game {

class OrderBook : public platform::Behaviour {
public:
    platform::Ref<platform::Text> bookText;
    platform::Ref<platform::SceneObject> point; // where the book is shown

    void start() override;

    void Show();
    void Hide();
    void requestAnAdIfRecipeOpened();
    void hideNative();

    static void describe(platform::ClassBuilder<OrderBook>& c);
};

} // namespace game
