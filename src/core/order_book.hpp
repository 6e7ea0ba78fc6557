// The order book: a panel a scene lets the player open to read the order
// again. On its first frame it writes the ordered pizza's order text into
// the label of its first child and asks for an interstitial.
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

    void start() override;

    static void describe(platform::ClassBuilder<OrderBook>& c);
};

} // namespace game
