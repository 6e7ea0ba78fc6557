#include "core/order_book.hpp"

#include "ads/ad_manager.hpp"
#include "core/game_menager.hpp"
#include "core/order_text.hpp"
#include "platform/render/text.hpp"

namespace game {

void OrderBook::start() {
    const Pizza* ordered = GameMenager::instance ? GameMenager::instance->orderedPizza : nullptr;
    if (auto* label = object().child(0)) bookText = platform::Ref<platform::Text>(label->get<platform::Text>());
    if (!ordered) return;
    std::string text = buildOrderText(*ordered);
    if (ADManager::instance) ADManager::instance->showInsert();
    if (bookText) bookText->text = text;
}

void OrderBook::describe(platform::ClassBuilder<OrderBook>& c) { c.field("bookText", &OrderBook::bookText); }

} // namespace game
