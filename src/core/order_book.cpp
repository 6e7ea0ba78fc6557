#include "core/order_book.hpp"

#include "ads/ad_manager.hpp"
#include "core/game_menager.hpp"
#include "core/order_text.hpp"
#include "platform/base/log.hpp"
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

void OrderBook::Show() {
    if (ADManager::instance) {
        ADManager::instance->insertdelay1 = 1;
        ADManager::instance->insertdelay3 = 1;
    }
    platform::SceneObject& book = object();
    if (!book.activeSelf()) {
        if (point) book.setPosition(point->position());
        book.setActive(true);
    } else {
        book.setActive(false);
    }
}

void OrderBook::Hide() { object().setActive(false); }

void OrderBook::requestAnAdIfRecipeOpened() {
    if (!object().activeSelf()) platform::Log::line("Not Opened for request");
}

void OrderBook::hideNative() {}

void OrderBook::describe(platform::ClassBuilder<OrderBook>& c) {
    c.field("bookText", &OrderBook::bookText)
        .field("point", &OrderBook::point)
        .op("Show", &OrderBook::Show)
        .op("Hide", &OrderBook::Hide)
        .op("requestAnAdIfRecipeOpened", &OrderBook::requestAnAdIfRecipeOpened)
        .op("hideNative", &OrderBook::hideNative);
}

} // namespace game
