#include "core/young/order_again.hpp"

#include "platform/core/engine.hpp"

#include <memory>

namespace game {
namespace {

// Orders are entries of the orders catalogue, which lives for the run.
struct OrderAgain {
    const Pizza* order = nullptr;
};

} // namespace

void askOrderAgain(platform::Engine& engine, const Pizza* order) {
    engine.setService<OrderAgain>(std::make_shared<OrderAgain>(OrderAgain{order}));
}

bool orderAgainPending(const platform::Engine& engine) {
    const OrderAgain* s = engine.service<OrderAgain>();
    return s && s->order;
}

const Pizza* takeOrderAgain(platform::Engine& engine) {
    OrderAgain* s = engine.service<OrderAgain>();
    if (!s) return nullptr;
    const Pizza* order = s->order;
    s->order = nullptr;
    return order;
}

} // namespace game
